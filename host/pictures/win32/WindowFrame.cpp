// A real window with the frame and title bar the system painted: copied from the window's
// own surface (a printed copy of the window would leave its child controls out).
#include <windows.h>

#include "host/pictures/WindowFrame.h"

namespace host {

bool windowsAreReal() { return true; }

bool readWholeWindowPixels(platform::WindowHandle window, std::vector<uint32_t>* pixels, int* width, int* height) {
    HWND hwnd = static_cast<HWND>(window);
    RECT outer;
    if (pixels == nullptr || width == nullptr || height == nullptr || !IsWindow(hwnd) || !GetWindowRect(hwnd, &outer))
        return false;
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    if (w <= 0 || h <= 0) return false;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC source = GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_CACHE);  // not a class surface
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(source);
    bool copied = false;
    if (bitmap != nullptr && bits != nullptr && memory != nullptr) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        copied = BitBlt(memory, 0, 0, w, h, source, 0, 0, SRCCOPY) != FALSE;
        GdiFlush();
        if (copied) {
            const uint32_t* from = static_cast<const uint32_t*>(bits);
            pixels->assign(from, from + static_cast<size_t>(w) * static_cast<size_t>(h));
            for (uint32_t& p : *pixels) p &= 0x00FFFFFFu;
            *width = w;
            *height = h;
        }
        SelectObject(memory, previous);
    }
    if (memory != nullptr) DeleteDC(memory);
    if (bitmap != nullptr) DeleteObject(bitmap);
    ReleaseDC(hwnd, source);
    return copied;
}

}  // namespace host
