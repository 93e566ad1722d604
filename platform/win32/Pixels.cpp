// Reading a window back as it shows: its client area, or the whole window with its frame,
// copied into a 32-bit top-down bitmap of our own.
#include <windows.h>

#include "platform/Platform.h"
#include "platform/win32/Win32Handles.h"

namespace platform {

using win32::asHwnd;

namespace {

// Copies width x height pixels from (x, y) of `source` into `pixels` as 0x00RRGGBB.
bool copyPixels(HDC source, int x, int y, int width, int height, std::vector<uint32_t>* pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) return false;
    HDC memory = CreateCompatibleDC(source);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BOOL copied = BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    GdiFlush();
    if (copied) {
        // A 32-bit DIB holds 0x00RRGGBB in each pixel's little-endian word already.
        const uint32_t* from = static_cast<const uint32_t*>(bits);
        pixels->assign(from, from + static_cast<size_t>(width) * static_cast<size_t>(height));
        for (uint32_t& p : *pixels) p &= 0x00FFFFFFu;
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return copied != FALSE;
}

}  // namespace

bool readWindowPixels(WindowHandle window, std::vector<uint32_t>* pixels, int* width, int* height) {
    if (pixels == nullptr || width == nullptr || height == nullptr || !isWindow(window)) return false;
    HWND hwnd = asHwnd(window);
    RECT client;
    if (!GetClientRect(hwnd, &client) || client.right <= 0 || client.bottom <= 0) return false;
    // As it shows now (pending paints are the caller's to deliver first), from the window's own
    // surface, which holds what its children painted too (a printed copy
    // of the window would leave the child controls out). A surface from the cache: a window of
    // a class with its own or a class surface would hand out that one, with whatever origin
    // its last paint left set.
    HDC dc = GetDCEx(hwnd, nullptr, DCX_CACHE);
    const bool copied = copyPixels(dc, 0, 0, client.right, client.bottom, pixels);
    ReleaseDC(hwnd, dc);
    if (!copied) return false;
    *width = client.right;
    *height = client.bottom;
    return true;
}

bool readWholeWindowPixels(WindowHandle window, std::vector<uint32_t>* pixels, int* width, int* height) {
    if (pixels == nullptr || width == nullptr || height == nullptr || !isWindow(window)) return false;
    HWND hwnd = asHwnd(window);
    RECT outer;
    if (!GetWindowRect(hwnd, &outer)) return false;
    const int w = outer.right - outer.left, h = outer.bottom - outer.top;
    if (w <= 0 || h <= 0) return false;
    // The frame is painted apart from the client area's pending paints.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    HDC dc = GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_CACHE);
    const bool copied = copyPixels(dc, 0, 0, w, h, pixels);
    ReleaseDC(hwnd, dc);
    if (!copied) return false;
    *width = w;
    *height = h;
    return true;
}

bool windowsAreReal() { return true; }

}  // namespace platform
