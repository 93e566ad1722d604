// The Drawing Pad: a small child window that shows a list of points as a connected green line
// in a perspective view, with three white axes and the label "3D", on black. Dragging with the
// left button turns the view, one degree per pixel. The pad draws its creator's array and
// never changes or owns it.
#pragma once

#include <cstdint>
#include <vector>

#include "Olvenar/VectorMath.h"
#include "platform/Drawing.h"
#include "platform/Window.h"

namespace olvenar {

class DrawPad : public platform::Window {
public:
    DrawPad() = default;
    // Destroys the window if it still exists; the points are not released.
    ~DrawPad() override;

    // Remembers the caller's array; the next paint draws it. Nothing is copied or repainted.
    void setPoints(int32_t count, const Vec3* array);

    // What a paint of a width × height client area draws, in drawing coordinates (the origin
    // at the centre of the client area, y downwards). An axis whose ends have no pixel position
    // is not drawn; the line leaves out points without one, and is left out whole when there is
    // no memory for it.
    struct Axis {
        bool drawn = false;
        platform::Point from, to;
    };
    struct Picture {
        int32_t cx = 0, cy = 0;  // the client point of the drawing origin
        Axis axes[3];            // x, y, z
        std::vector<platform::Point> line;  // the positions the line visits, in order
    };
    Picture picture(int32_t width, int32_t height) const;

    const Vec3* points = nullptr;  // not owned
    int32_t pointCount = 0;
    bool rotating = false;  // a left-button drag is in progress
    platform::Point lastMouse;
    Vec3 eyePoint;
    Vec3 viewVector{0.0, 10.0, 50.0};

    static constexpr const char* kLabel = "3D";

protected:
    // The pad keeps neither the plain nor the sizing border.
    bool preCreateWindow(CreateParams& params) override;
    platform::LResult windowProc(uint32_t message, platform::WParam w, platform::LParam l) override;

private:
    void paint();
    void dragStep(int32_t x, int32_t y);
};

// The pixel position of a projected coordinate, truncated towards zero; false when it has none
// (not a finite number, or outside the 32-bit range).
bool pixelPosition(double x, double y, platform::Point* out);

}  // namespace olvenar
