// The host unloads the plug-in on another thread than the one that made its panel. No thread
// may destroy another's window, so the panel stays, but with nothing of the plug-in in it: its
// messages, its controls' messages and its destruction run the system's code alone, never the
// code that left with the module.
#include <windows.h>

#include <gtest/gtest.h>

#include "host/plugin/ReferenceHost.h"
#include "tests/host/HostFixture.h"

namespace {

LRESULT CALLBACK hostWindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcA(window, message, w, l);
}

struct PanelThread {
    host::ReferenceHost* host = nullptr;
    HANDLE made = nullptr, unloaded = nullptr;
    HWND hostWindow = nullptr, panel = nullptr;
    bool panelStayed = false, panelDestroyed = false;
    LONG_PTR dialogProcedure = -1;

    // Runs the thread's messages until `event` is set.
    static void pumpUntil(HANDLE event) {
        while (MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        }
    }

    static DWORD WINAPI run(void* self) {
        auto* s = static_cast<PanelThread*>(self);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = hostWindowProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OlvenarOtherThreadHost";
        RegisterClassA(&windowClass);
        s->hostWindow = CreateWindowExA(0, windowClass.lpszClassName, "Properties", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        0, 0, 240, 480, nullptr, nullptr, windowClass.hInstance, nullptr);
        if (s->hostWindow != nullptr && s->host->objectType().createPanel != nullptr)
            s->host->objectType().createPanel(s->hostWindow);
        s->panel = s->hostWindow != nullptr ? FindWindowExA(s->hostWindow, nullptr, nullptr, nullptr) : nullptr;
        SetEvent(s->made);
        pumpUntil(s->unloaded);
        if (s->panel == nullptr) return 0;
        s->panelStayed = IsWindow(s->panel) != FALSE;
        s->dialogProcedure = GetWindowLongPtrA(s->panel, DWLP_DLGPROC);
        SendMessageA(s->panel, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
        SendMessageA(s->panel, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        for (HWND control = GetWindow(s->panel, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT))
            SendMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        RedrawWindow(s->hostWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        DestroyWindow(s->hostWindow);
        s->panelDestroyed = IsWindow(s->panel) == FALSE;
        UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
        return 0;
    }
};

class UnloadFromAnotherThread : public LoadedPlugin {};

TEST_F(UnloadFromAnotherThread, ThePanelKeepsOnlyTheSystemsCode) {
    PanelThread state;
    state.host = &host;
    state.made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    state.unloaded = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, PanelThread::run, &state, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(state.made, INFINITE);
    const bool panelMade = state.panel != nullptr;

    host.unload();  // on this thread, with the other thread's panel up
    SetEvent(state.unloaded);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(state.made);
    CloseHandle(state.unloaded);

    ASSERT_TRUE(panelMade);
    EXPECT_TRUE(state.panelStayed) << "not this thread's to destroy";
    EXPECT_EQ(state.dialogProcedure, 0) << "the panel's dialog procedure lay in the module";
    EXPECT_TRUE(state.panelDestroyed);
}

}  // namespace
