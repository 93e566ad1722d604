// Compares two pictures of the same size pixel by pixel: how many pixels differ and by how much
// (the largest difference of any colour channel, in levels of 255).
// Usage: olvenar_pixel_diff A.png B.png   prints "differing D of N pixels (P%), largest difference L"
#include <cstdio>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: olvenar_pixel_diff A.png B.png\n");
        return 2;
    }
    int wa = 0, ha = 0, wb = 0, hb = 0, channels = 0;
    unsigned char* a = stbi_load(argv[1], &wa, &ha, &channels, 3);
    unsigned char* b = stbi_load(argv[2], &wb, &hb, &channels, 3);
    if (a == nullptr || b == nullptr) {
        std::fprintf(stderr, "olvenar_pixel_diff: cannot read %s\n", a == nullptr ? argv[1] : argv[2]);
        return 2;
    }
    if (wa != wb || ha != hb) {
        std::fprintf(stderr, "olvenar_pixel_diff: sizes differ: %dx%d and %dx%d\n", wa, ha, wb, hb);
        return 2;
    }
    long differing = 0;
    int largest = 0;
    const long pixels = static_cast<long>(wa) * ha;
    for (long i = 0; i < pixels; ++i) {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(a[3 * i + c]) - static_cast<int>(b[3 * i + c]));
            if (d > most) most = d;
        }
        if (most > 0) ++differing;
        if (most > largest) largest = most;
    }
    std::printf("differing %ld of %ld pixels (%.3f%%), largest difference %d\n", differing, pixels,
                100.0 * static_cast<double>(differing) / static_cast<double>(pixels), largest);
    stbi_image_free(a);
    stbi_image_free(b);
    return 0;
}
