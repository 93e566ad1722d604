// olvenar_pixel_diff A.png B.png [--outside X,Y,W,H]: counts the pixels in which two pictures
// of the same size differ, leaving out the rectangle given (X, Y from the top left; a negative
// Y counts from the bottom). Prints "size WxH", "differ N", "largest L" (the largest difference
// of any colour channel, in levels of 255), "over2pct N" (the pixels that differ by more than 2 %,
// above 5 levels, in some channel) and, for each differing pixel up to 20,
// "at X Y AAAAAA BBBBBB". Exit 0 when they agree, 1 when they differ, 2 on bad input.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "host/pictures/Stb.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    unsigned char* rgb = nullptr;
    ~Picture() { stbi_image_free(rgb); }
    unsigned pixel(int x, int y) const {
        const unsigned char* p = rgb + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return (unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | unsigned{p[2]};
    }
};

bool load(const char* path, Picture& picture) {
    int channels = 0;
    picture.rgb = stbi_load(path, &picture.width, &picture.height, &channels, 3);
    if (picture.rgb == nullptr) std::fprintf(stderr, "olvenar_pixel_diff: cannot read %s\n", path);
    return picture.rgb != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--outside") == 0)) {
        std::fprintf(stderr, "usage: olvenar_pixel_diff A.png B.png [--outside X,Y,W,H]\n");
        return 2;
    }
    Picture a, b;
    if (!load(argv[1], a) || !load(argv[2], b)) return 2;
    if (a.width != b.width || a.height != b.height) {
        std::printf("size %dx%d and %dx%d\n", a.width, a.height, b.width, b.height);
        return 1;
    }
    int lx = 0, ly = 0, lw = 0, lh = 0;
    if (argc == 5 && std::sscanf(argv[4], "%d,%d,%d,%d", &lx, &ly, &lw, &lh) != 4) {
        std::fprintf(stderr, "olvenar_pixel_diff: --outside wants X,Y,W,H\n");
        return 2;
    }
    if (ly < 0) ly += a.height;
    long differ = 0, over2pct = 0;
    int largest = 0;
    std::string shown;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (x >= lx && x < lx + lw && y >= ly && y < ly + lh) continue;
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            int here = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const int ca = static_cast<int>((a.pixel(x, y) >> shift) & 0xFFu);
                const int cb = static_cast<int>((b.pixel(x, y) >> shift) & 0xFFu);
                here = std::max(here, std::abs(ca - cb));
            }
            largest = std::max(largest, here);
            if (here * 50 > 255) ++over2pct;
            if (++differ <= 20) {
                char line[64];
                std::snprintf(line, sizeof line, "at %d %d %06X %06X\n", x, y, a.pixel(x, y), b.pixel(x, y));
                shown += line;
            }
        }
    std::printf("size %dx%d\ndiffer %ld\nlargest %d\nover2pct %ld\n%s", a.width, a.height, differ, largest, over2pct,
                shown.c_str());
    return differ == 0 ? 0 : 1;
}
