/*
 * Measures each piece as it arrives and copies it only when asked; with keepPieces off, take()
 * leaves nothing for text() and lines() to join.
 */
#include "tests/support/TextRecord.h"

#include <cstring>

namespace testsupport {

void OLV_CALL TextRecord::take(void* context, const char* piece) {
    auto* t = static_cast<TextRecord*>(context);
    ++t->count;
    const size_t length = std::strlen(piece);
    if (length > t->longest) t->longest = length;
    if (std::strstr(piece, "nan") != nullptr || std::strstr(piece, "inf") != nullptr) t->nonFinite = true;
    // Copies at most 63 characters, so the zero in the final byte stays; strncpy also pads with
    // zeros, clearing a longer earlier piece.
    std::strncpy(t->last, piece, sizeof t->last - 1);
    if (t->keepPieces) t->pieces.emplace_back(piece);
}

std::string TextRecord::text() const {
    std::string all;
    for (const std::string& piece : pieces) all += piece;
    return all;
}

std::vector<std::string> TextRecord::lines() const {
    std::vector<std::string> result;
    const std::string all = text();
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size() - 1;
        result.push_back(all.substr(start, end - start + 1));
        start = end + 1;
    }
    return result;
}

}  // namespace testsupport
