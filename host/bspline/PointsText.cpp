#include "host/bspline/PointsText.h"

#include <charconv>
#include <cmath>
#include <istream>

#include "host/bspline/Description.h"

namespace host {
namespace {

bool isSeparator(int c) { return c == ' ' || c == '\t' || c == '\r' || c == ','; }

// A finite decimal number written in full, read the same in every locale.
bool readNumber(const std::string& text, double& value) {
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(begin, end, value);
    return read.ec == std::errc() && read.ptr == end && std::isfinite(value);
}

bool isCount(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The longest field worth keeping: no number is written longer.
constexpr size_t kLongestField = 400;
// How much of a bad line the message shows.
constexpr size_t kShown = 60;

// Reads the text one line at a time, field by field, keeping at most the first four fields of
// a line and its first characters: a line of millions of fields is refused at its fourth.
class LineReader {
public:
    explicit LineReader(std::istream& in) : buffer(*in.rdbuf()) {}

    // The next line's fields (at most four kept); false at the end of the text.
    bool next() {
        fields.clear();
        shown.clear();
        tooMany = false;
        longField = false;
        hasNul = false;
        int c = buffer.sbumpc();
        if (c == std::char_traits<char>::eof()) return false;
        std::string field;
        bool inComment = false;
        for (; c != std::char_traits<char>::eof() && c != '\n'; c = buffer.sbumpc()) {
            if (c == '\0') {  // not text: the rest is not read
                hasNul = true;
                return true;
            }
            if (tooMany) {  // refused: the rest of the text is not read
                shown += "...";
                return true;
            }
            if (shown.size() <= kShown && c != '\r') shown += static_cast<char>(c);
            if (inComment) continue;
            if (c == '#') {
                inComment = true;
            } else if (isSeparator(c)) {
                endField(field);
            } else if (!tooMany) {
                if (field.size() < kLongestField) field += static_cast<char>(c);
                else longField = true;
            }
        }
        endField(field);
        return true;
    }

    std::vector<std::string> fields;
    std::string shown;  // the line's first characters
    bool tooMany = false, longField = false, hasNul = false;

private:
    void endField(std::string& field) {
        if (field.empty()) return;
        if (fields.size() < 4) fields.push_back(field);
        else tooMany = true;
        if (fields.size() == 4) tooMany = true;
        field.clear();
    }

    std::streambuf& buffer;
};

}  // namespace

std::optional<PointList> readPointsText(std::istream& in, const std::string& name, std::string& error) {
    PointList points;
    LineReader reader(in);
    bool first = true;
    for (long number = 1; reader.next(); ++number) {
        if (reader.hasNul) {
            error = name + ":" + std::to_string(number) + ": a NUL byte, so this is not a text of points";
            return std::nullopt;
        }
        const std::vector<std::string>& fields = reader.fields;
        if (fields.empty()) continue;
        const bool countLine = first && fields[0] == "count";
        first = false;
        if (countLine) {
            if (fields.size() == 2 && isCount(fields[1])) continue;
            error = name + ":" + std::to_string(number) + ": expected \"count N\" with a whole number N";
            return std::nullopt;
        }
        std::array<double, 3> p{};
        bool good = fields.size() == 3 && !reader.tooMany && !reader.longField;
        for (size_t i = 0; good && i < 3; ++i) good = readNumber(fields[i], p[i]);
        if (!good) {
            std::string shown = reader.shown;
            if (shown.size() > kShown) shown = shown.substr(0, kShown - 3) + "...";
            while (shown.size() > 3 && shown.compare(shown.size() - 4, 4, " ...") == 0) shown.erase(shown.size() - 4, 1);
            error = name + ":" + std::to_string(number) + ": expected three numbers x y z, not \"" + shown + "\"";
            return std::nullopt;
        }
        if (static_cast<int64_t>(points.size()) == mostStoredPoints()) {
            error = name + ":" + std::to_string(number) + ": more than " + std::to_string(points.size()) +
                    " points, the most the plug-in stores";
            return std::nullopt;
        }
        points.push_back(p);
    }
    if (in.bad()) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    if (points.empty()) {
        error = name + ": no control points (expected lines of three numbers x y z)";
        return std::nullopt;
    }
    return points;
}

std::optional<PointList> readPointsFile(const std::string& path, std::string& error, InputFault* fault) {
    InputFile file(path);
    InputFault why = InputFault::Unreadable;
    std::optional<PointList> points;
    if (file.open(error)) {
        std::istream in(&file);
        points = readPointsText(in, file.name(), error);
        std::string readError;
        why = file.fault(readError);
        if (why != InputFault::None) {
            error = readError;
            points.reset();
        } else if (!points) {
            why = InputFault::Refused;
        }
    }
    if (fault != nullptr) *fault = points ? InputFault::None : why;
    return points;
}

}  // namespace host
