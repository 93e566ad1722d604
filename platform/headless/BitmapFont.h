// The headless backend's text face: a fixed 5 x 7 bitmap font of printable ASCII in cells of
// 6 x 8 pixels (one column and one row of spacing).
#pragma once

#include <cstdint>

namespace platform {
namespace headless {

constexpr int kGlyphCellWidth = 6;
constexpr int kGlyphCellHeight = 8;

// Column `column` (0..4) of the glyph for `c`: bit r set means row r (0 = top) is inked.
// Characters outside printable ASCII show as '?'.
uint8_t glyphColumn(char c, int column);

}  // namespace headless
}  // namespace platform
