// A recording TextSink: what the plug-in handed over, piece by piece.
//
// `keepPieces` off keeps only counts, the longest piece and the start of the last one, in room
// of its own: for tests that make allocation fail while text is written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "MFCInterface.h"

namespace testsupport {

struct TextRecord {
    explicit TextRecord(bool keepPieces = true) : keepPieces(keepPieces) {}

    // The TextFn; context is the TextRecord.
    static void OLV_CALL take(void* context, const char* piece);

    // All pieces joined, and cut after each line feed (a last line may lack one).
    std::string text() const;
    std::vector<std::string> lines() const;

    bool keepPieces;
    std::vector<std::string> pieces;
    size_t count = 0;    // pieces taken
    size_t longest = 0;  // characters of the longest piece
    bool nonFinite = false;  // a piece held "nan" or "inf"
    char last[64] = {};  // the start of the last piece
};

}  // namespace testsupport
