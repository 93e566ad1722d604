// The views' drawing of a wire-frame: pixels kept for the next redraw and pixels worked out anew
// while the edges are drawn give the same pictures.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/host/SceneFixture.h"

namespace {

// A coil of `count` points with rings, as large frames come: the line along the tube first, then
// ring after ring, so that its edges join vectors near each other and far apart in call order.
std::string coilJson(int count) {
    std::string json = R"({"radiusX": 1.5, "radiusY": 0.75, "radialDivisions": 25, "resolution": 10, )"
                       R"("crossSectionRotation": 15, "wireFrameMode": 2, "points": [)";
    for (int i = 0; i < count; ++i) {
        const double a = 0.07 * i, r = 30.0 + 6.0 * std::sin(0.013 * i);
        json += (i > 0 ? ", [" : "[") + std::to_string(r * std::cos(a)) + ", " + std::to_string(r * std::sin(a)) +
                ", " + std::to_string(0.25 * i) + "]";
    }
    return json + "]}";
}

std::array<std::vector<uint8_t>, host::Views::kCount> picturesOf(const host::Views& views) {
    std::array<std::vector<uint8_t>, host::Views::kCount> pictures;
    for (int32_t v = 0; v < host::Views::kCount; ++v) pictures[static_cast<size_t>(v)] = views.view(v).picture.rgb();
    return pictures;
}

TEST_F(SceneViews, PixelsWorkedOutWhileDrawingGiveThePicturesOfKeptPixels) {
    host::HostObject* object = selectedObject(coilJson(40));
    ASSERT_NE(object, nullptr);
    object->transform.rotation[0] = 20;
    object->transform.rotation[2] = -35;
    views->fitToScene();
    struct Eye {
        const char* name;
        double distance;  // times the fitted one
    };
    // The near eye stands inside the coil: part of it lies behind the eye.
    for (const Eye eye : {Eye{"fitted eye", 1.0}, Eye{"eye inside the coil", 0.02}}) {
        SCOPED_TRACE(eye.name);
        host::ViewMapping& perspective = views->view(3).mapping;
        const double fitted = perspective.eyeDistance;
        perspective.eyeDistance = fitted * eye.distance;
        size_t behind = 0;
        const host::WireFrame frame = host::collectWireFrame(host, *object);
        for (const auto& vector : frame.vectors) {
            double px = 0.0, py = 0.0;
            if (!perspective.toPixel(host::placePoint(object->transform, vector), px, py)) ++behind;
        }
        EXPECT_EQ(behind > 0, eye.distance < 1.0) << behind << " of " << frame.vectors.size();
        ASSERT_LT(behind, frame.vectors.size());
        views->keptPixelBytes = uint64_t{128} << 20;
        views->render();
        views->render();  // from the kept pixels
        const auto kept = picturesOf(*views);
        views->keptPixelBytes = 0;
        views->render();
        const auto anew = picturesOf(*views);
        for (size_t v = 0; v < kept.size(); ++v) EXPECT_TRUE(kept[v] == anew[v]) << "view " << v;
        perspective.eyeDistance = fitted;
    }
}

}  // namespace
