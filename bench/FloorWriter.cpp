/*
 * Formats a tube of ring points as triangle text, recovers such a tube from that text, and keeps
 * it in a binary file. tubeFromText or loadTube fills the Tube; writeTube formats it into a
 * FloorBlock, which passes its blocks to a BlockOut, and writeTubeTo supplies one that writes to a
 * descriptor. Writer and text reader share one layout, a header line, two lines per division of
 * each band and a trailer line, so a change to the line or corner order has to reach both.
 */
#include "bench/FloorWriter.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "bench/FloorBlock.h"
#include "bench/FloorDigits.h"

namespace floorwriter {
namespace {

// ---- the writer ------------------------------------------------------------------------------------

template <size_t N>
inline char* put(char* out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + N - 1;
}

inline char* putTriple(char* out, const double* p) {
    out = putNumber(out, p[0]);
    out = put(out, ", ");
    out = putNumber(out, p[1]);
    out = put(out, ", ");
    return putNumber(out, p[2]);
}

// "<p>" of a triangle's corner, or "<p>, <n>" of a smooth triangle's.
inline char* putCorner(char* out, const Tube& tube, size_t at, bool smooth) {
    out = put(out, "<");
    out = putTriple(out, &tube.points[at]);
    if (!smooth) return put(out, ">");
    out = put(out, ">, <");
    out = putTriple(out, &tube.normals[at]);
    return put(out, ">");
}

// Longest line: two words, six points of numbers below 10^12, the separators.
constexpr size_t kLineRoom = 1024;

}  // namespace

// Each division k of a band is a quad split into two triangles, (old k, old m, mid k) and (old m,
// mid k, mid m), where old and mid are the offsets of the band's two rings.
void writeTube(const Tube& tube, const BlockOut& out) {
    FloorBlock block(out);
    block.text(tube.header.data(), tube.header.size());
    const size_t d = tube.divisions;
    for (size_t band = 0; band < tube.bands; ++band) {
        const size_t old = band * d * 3, mid = (band + 1) * d * 3;
        for (size_t k = 0; k < d; ++k) {
            // The last division wraps to the ring's first point. With d = 4, band = 1 and k = 3,
            // old is 12 and mid is 24, so the quad's corners start at 21, 12, 33 and 24.
            const size_t m = k + 1 == d ? 0 : k + 1;
            // One check covers both lines, as the put calls below never look at the block's end.
            // It may flush and move block.at back to the start, so it has to come before at is
            // copied.
            block.room(2 * kLineRoom);
            const bool smooth = tube.smooth;
            char* at = block.at;
            at = smooth ? put(at, "smooth_triangle { ") : put(at, "triangle { ");
            at = putCorner(at, tube, old + 3 * k, smooth);
            at = put(at, ", ");
            at = putCorner(at, tube, old + 3 * m, smooth);
            at = put(at, ", ");
            at = putCorner(at, tube, mid + 3 * k, smooth);
            at = smooth ? put(at, "}\nsmooth_triangle { ") : put(at, "}\ntriangle { ");
            at = putCorner(at, tube, old + 3 * m, smooth);
            at = smooth ? put(at, ",") : put(at, ", ");  // the export's own spacing
            at = putCorner(at, tube, mid + 3 * k, smooth);
            at = put(at, ", ");
            at = putCorner(at, tube, mid + 3 * m, smooth);
            block.at = put(at, "}\n");
        }
    }
    block.text(tube.trailer.data(), tube.trailer.size());
    // FloorBlock does not flush when destroyed, so the last, partly filled block would be lost
    // without this.
    block.flush();
}

bool writeTubeTo(const Tube& tube, int descriptor) {
    bool written = true;
    writeTube(tube, [&](const char* block, size_t length) {
        // write may take fewer bytes than asked, so the rest is offered again from where it
        // stopped. After a failure written stays false and later blocks are dropped here, since
        // writeTube cannot be stopped early.
        while (written && length > 0) {
            const ssize_t done = ::write(descriptor, block, length);
            if (done <= 0) {
                written = false;
                break;
            }
            block += done;
            length -= static_cast<size_t>(done);
        }
    });
    return written;
}

// ---- reading the tube back from the export's text ---------------------------------------------

namespace {

// The numbers of one line, in order.
size_t lineNumbers(const char* line, const char* end, double* numbers, size_t most) {
    size_t count = 0;
    for (const char* c = line; c < end && count < most;) {
        if (*c == '-' || (*c >= '0' && *c <= '9')) {
            char* after = nullptr;
            numbers[count++] = std::strtod(c, &after);
            c = after;
        } else {
            ++c;
        }
    }
    return count;
}

}  // namespace

bool tubeFromText(const std::string& text, bool smooth, uint32_t divisions, Tube& tube) {
    std::vector<std::pair<size_t, size_t>> lines;  // start, length with the line feed
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back({at, next - at});
        at = next;
    }
    const size_t d = divisions;
    // Without header and trailer the line count must be a multiple of 2 * d: for d = 4, 26 lines
    // give 24 / 8 = 3 bands. A refusal here leaves tube as it was; one further down leaves it
    // partly filled.
    if (d == 0 || lines.size() < 2 || (lines.size() - 2) % (2 * d) != 0) return false;
    tube = Tube();
    tube.smooth = smooth;
    tube.divisions = divisions;
    tube.bands = static_cast<uint32_t>((lines.size() - 2) / (2 * d));
    tube.header = text.substr(lines.front().first, lines.front().second);
    tube.trailer = text.substr(lines.back().first, lines.back().second);
    tube.points.assign((tube.bands + 1) * d * 3, 0.0);
    if (smooth) tube.normals.assign(tube.points.size(), 0.0);
    const size_t wanted = smooth ? 18 : 9;
    // The first line of band b, corner k holds ring b's point k first and ring b + 1's last.
    for (size_t band = 0; band < tube.bands; ++band) {
        for (size_t k = 0; k < d; ++k) {
            // Skips the header and the second line of each quad, which brings no new point. For d
            // = 4, band = 1 and k = 2 this is lines[13].
            const auto& line = lines[1 + 2 * (band * d + k)];
            double numbers[18];
            const char* start = text.data() + line.first;
            if (lineNumbers(start, start + line.second, numbers, wanted) != wanted) return false;
            const size_t old = (band * d + k) * 3, mid = ((band + 1) * d + k) * 3;
            const size_t last = smooth ? 12 : 6;
            // An inner ring is stored twice, first as mid of one band and then as old of the next,
            // whose values stay. The last ring comes from mid alone.
            for (size_t c = 0; c < 3; ++c) {
                tube.points[old + c] = numbers[c];
                tube.points[mid + c] = numbers[last + c];
                if (smooth) {
                    tube.normals[old + c] = numbers[3 + c];
                    tube.normals[mid + c] = numbers[last + 3 + c];
                }
            }
        }
    }
    return true;
}

// ---- the tube as a file -------------------------------------------------------------------------

namespace {

void putWord(std::ofstream& out, uint64_t value) { out.write(reinterpret_cast<const char*>(&value), sizeof value); }
bool getWord(std::ifstream& in, uint64_t& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}
void putBytes(std::ofstream& out, const void* data, size_t length) {
    putWord(out, length);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(length));
}
template <typename T>
bool getBytes(std::ifstream& in, std::vector<T>& out) {
    uint64_t length = 0;
    if (!getWord(in, length) || length % sizeof(T) != 0) return false;
    out.resize(length / sizeof(T));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(length)));
}

}  // namespace

// The order of these writes is the file format: three words, then four runs of bytes, each after
// its length. loadTube has to read in the same order.
bool saveTube(const Tube& tube, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    putWord(out, tube.smooth ? 1 : 0);
    putWord(out, tube.divisions);
    putWord(out, tube.bands);
    putBytes(out, tube.header.data(), tube.header.size());
    putBytes(out, tube.trailer.data(), tube.trailer.size());
    putBytes(out, tube.points.data(), tube.points.size() * sizeof(double));
    putBytes(out, tube.normals.data(), tube.normals.size() * sizeof(double));
    // Stream errors stick, so a failed open or an earlier failed write also shows in this one
    // test.
    return static_cast<bool>(out.flush());
}

bool loadTube(const std::string& path, Tube& tube) {
    std::ifstream in(path, std::ios::binary);
    uint64_t smooth = 0, divisions = 0, bands = 0;
    std::vector<char> header, trailer;
    // Reading stops at the first field that fails. points and normals go straight into tube, so a
    // false return can leave it changed.
    if (!getWord(in, smooth) || !getWord(in, divisions) || !getWord(in, bands) || !getBytes(in, header) ||
        !getBytes(in, trailer) || !getBytes(in, tube.points) || !getBytes(in, tube.normals))
        return false;
    tube.smooth = smooth != 0;
    tube.divisions = static_cast<uint32_t>(divisions);
    tube.bands = static_cast<uint32_t>(bands);
    tube.header.assign(header.begin(), header.end());
    tube.trailer.assign(trailer.begin(), trailer.end());
    // writeTube works out its indices from bands and divisions, so the array has to match them: 3
    // bands of 4 divisions need 4 * 4 * 3 = 48 doubles.
    const size_t expected = (static_cast<size_t>(bands) + 1) * divisions * 3;
    return tube.points.size() == expected && (tube.normals.empty() || tube.normals.size() == expected);
}

}  // namespace floorwriter
