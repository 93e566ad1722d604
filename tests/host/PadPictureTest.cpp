// The Drawing Pad of the BSpline Creation dialog, opened from the panel, after a preview of the
// defaults: every pixel as this backend shows it, against the picture committed for it (made
// with tests/pictures/make_pictures.sh). The label "3D" is in its font, so each backend has its
// own picture.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/panel/Panel.h"
#include "host/pictures/Stb.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "tests/host/HostFixture.h"
#include "Olvenar/resources/resource.h"

namespace {

using platform::WindowHandle;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row from the top
};

bool readPng(const char* path, Picture& out) {
    int channels = 0;
    unsigned char* rgb = stbi_load(path, &out.width, &out.height, &channels, 3);
    if (rgb == nullptr) return false;
    const size_t n = static_cast<size_t>(out.width) * static_cast<size_t>(out.height);
    out.pixels.resize(n);
    for (size_t i = 0; i < n; ++i)
        out.pixels[i] = (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    stbi_image_free(rgb);
    return true;
}

class PadPicture : public LoadedPlugin {};

TEST_F(PadPicture, TheDefaultPreviewShowsExactlyTheCommittedPicture) {
    Picture expected;
    ASSERT_TRUE(readPng(OLVENAR_PAD_PICTURE, expected)) << "cannot read " << OLVENAR_PAD_PICTURE;

    host::Panel panel(host);
    panel.show(makeObject());
    Picture shown;
    bool read = false;
    platform::input::whenNextModalLoopRuns([&](WindowHandle dialog) {
        WindowHandle pad = platform::findChildWindow(dialog, nullptr, "Drawing Pad");
        ASSERT_NE(pad, nullptr);
        platform::input::clickButton(platform::getDialogItem(dialog, IDC_PREVIEW));
        platform::processPendingPaints();
        read = platform::readWindowPixels(pad, &shown.pixels, &shown.width, &shown.height);
    });
    panel.click(IDC_CONSTRUCT);
    ASSERT_TRUE(read);

    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    int differing = 0;
    std::string first;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(shown.width) + static_cast<size_t>(x);
            if (shown.pixels[i] == expected.pixels[i]) continue;
            if (++differing <= 10) {
                char line[64];
                std::snprintf(line, sizeof line, " (%d,%d) %06X not %06X", x, y, shown.pixels[i], expected.pixels[i]);
                first += line;
            }
        }
    EXPECT_EQ(differing, 0) << "pixels differ, the first:" << first;
}

}  // namespace
