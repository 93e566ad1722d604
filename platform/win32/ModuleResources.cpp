// The resources of a plug-in module on Windows, compiled into it from its resource script.
#include <windows.h>

#include "platform/Platform.h"

namespace platform {
namespace {
// The module that holds this code, found from an address inside it.
HMODULE thisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&thisModule), &module);
    return module;
}
}  // namespace

std::string moduleString(int id) {
    char text[512];
    int n = LoadStringA(thisModule(), static_cast<UINT>(id), text, static_cast<int>(sizeof text));
    return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

void* moduleIcon(int id) { return LoadIconA(thisModule(), MAKEINTRESOURCEA(id)); }

}  // namespace platform
