// The resources of a plug-in module on Windows, compiled into it from its resource script, and
// the dialogs made from its templates.
#include <windows.h>

#include "platform/Platform.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/Win32Handles.h"

namespace platform {

using win32::asHwnd;
using win32::thisModule;

std::string moduleString(int id) {
    char text[512];
    int n = LoadStringA(thisModule(), static_cast<UINT>(id), text, static_cast<int>(sizeof text));
    return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

void* moduleIcon(int id) { return LoadIconA(thisModule(), MAKEINTRESOURCEA(id)); }

WindowHandle createDialog(int templateId, WindowHandle parent, DialogProc procedure, LParam initParam) {
    if (procedure == nullptr) return nullptr;
    return CreateDialogParamA(thisModule(), MAKEINTRESOURCEA(templateId), asHwnd(parent),
                              reinterpret_cast<DLGPROC>(procedure), initParam);
}

namespace {

// What a modal dialog starts with: the caller's procedure and initialisation parameter.
struct ModalStart {
    DialogProc procedure;
    LParam initParam;
};

// The dialog procedure of a modal dialog until it initialises: it marks the dialog as modal,
// hands the dialog over to the caller's procedure and tells a waiting script that the loop
// runs.
INT_PTR CALLBACK startModalDialog(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    if (message != WM_INITDIALOG) return FALSE;
    const ModalStart* start = reinterpret_cast<const ModalStart*>(l);
    win32::setModalState(dialog, win32::ModalRunning);
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(start->procedure));
    if (HWND script = win32::waitingModalScript())
        PostMessageA(script, win32::modalLoopRunsMessage(), 0, reinterpret_cast<LPARAM>(dialog));
    return start->procedure(dialog, message, w, start->initParam);
}

}  // namespace

intptr_t dialogBox(int templateId, WindowHandle parent, DialogProc procedure, LParam initParam) {
    if (procedure == nullptr) return -1;
    ModalStart start{procedure, initParam};
    return DialogBoxParamA(thisModule(), MAKEINTRESOURCEA(templateId), asHwnd(parent), startModalDialog,
                           reinterpret_cast<LPARAM>(&start));
}

}  // namespace platform
