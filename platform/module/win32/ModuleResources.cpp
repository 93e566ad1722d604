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

namespace {

// Win16 numbers of the list messages, which dialog initialisation data keeps.
constexpr WORD kInitComboAddString = 0x0403, kInitListAddString = 0x0401;
constexpr WORD kDialogInitType = 240;  // RT_DLGINIT

// Adds the items of the module's dialog initialisation data for the template to the dialog's
// lists, as MFC does before the dialog initialises. Records: control id (16 bits), message
// (16 bits), length (32 bits), that many bytes of text; a zero id ends them.
void addDialogInitItems(HWND dialog, int templateId) {
    HRSRC found = FindResourceA(thisModule(), MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(kDialogInitType));
    HGLOBAL loaded = found != nullptr ? LoadResource(thisModule(), found) : nullptr;
    const BYTE* data = loaded != nullptr ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (data == nullptr) return;
    const DWORD size = SizeofResource(thisModule(), found);
    DWORD at = 0;
    while (at + 8 <= size) {
        WORD id, message;
        DWORD length;
        CopyMemory(&id, data + at, 2);
        CopyMemory(&message, data + at + 2, 2);
        CopyMemory(&length, data + at + 4, 4);
        if (id == 0 || length > size - at - 8) break;
        const std::string text(reinterpret_cast<const char*>(data + at + 8), length);
        const UINT add = message == kInitComboAddString ? CB_ADDSTRING
                         : message == kInitListAddString ? LB_ADDSTRING
                                                         : message;
        if (HWND control = GetDlgItem(dialog, id))
            SendMessageA(control, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
        at += 8 + length;
    }
}

// What a dialog starts with: the caller's procedure and initialisation parameter, its template
// and whether it runs its own modal loop.
struct DialogStart {
    DialogProc procedure;
    LParam initParam;
    int templateId;
    bool modal;
};

// The dialog procedure of every dialog until it initialises: it fills the lists, marks a modal
// dialog, hands the dialog over to the caller's procedure and tells a waiting script that a
// modal loop runs.
INT_PTR CALLBACK startDialog(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    if (message != WM_INITDIALOG) return FALSE;
    const DialogStart* start = reinterpret_cast<const DialogStart*>(l);
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(start->procedure));
    addDialogInitItems(dialog, start->templateId);
    if (start->modal) {
        win32::setModalState(dialog, win32::ModalRunning);
        if (HWND script = win32::waitingModalScript())
            PostMessageA(script, win32::modalLoopRunsMessage(), 0, reinterpret_cast<LPARAM>(dialog));
    }
    return start->procedure(dialog, message, w, start->initParam);
}

}  // namespace

WindowHandle createDialog(int templateId, WindowHandle parent, DialogProc procedure, LParam initParam) {
    if (procedure == nullptr) return nullptr;
    DialogStart start{procedure, initParam, templateId, false};
    return CreateDialogParamA(thisModule(), MAKEINTRESOURCEA(templateId), asHwnd(parent), startDialog,
                              reinterpret_cast<LPARAM>(&start));
}

intptr_t dialogBox(int templateId, WindowHandle parent, DialogProc procedure, LParam initParam) {
    if (procedure == nullptr) return -1;
    DialogStart start{procedure, initParam, templateId, true};
    return DialogBoxParamA(thisModule(), MAKEINTRESOURCEA(templateId), asHwnd(parent), startDialog,
                           reinterpret_cast<LPARAM>(&start));
}

}  // namespace platform
