// The object record: defaults, copy, stored form and the damaged forms it must survive.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "Olvenar/OlvenarObject.h"
#include "tests/support/AccurateMath.h"
#include "tests/support/ByteStream.h"

namespace {

using olvenar::OlvenarObject;
using olvenar::Vec3;

std::vector<uint8_t> storedForm(OlvenarObject& object) {
    testsupport::ByteStream out(1 << 20);
    object.enterStreamOperation(testsupport::ByteStream::write, &out, 0);
    object.writeData();
    return out.bytes();
}

int32_t load(OlvenarObject& object, const std::vector<uint8_t>& bytes) {
    testsupport::ByteStream in(bytes);
    object.enterStreamOperation(testsupport::ByteStream::read, &in, 0);
    return object.readData();
}

template <typename T>
void put(std::vector<uint8_t>& out, T value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

std::vector<uint8_t> defaultForm() {
    std::vector<uint8_t> form;
    put<uint8_t>(form, 1);
    put<int32_t>(form, 5);
    for (int i = 0; i < 5; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / 5 + 3.141592653589793 / 2.0;
        // Correctly rounded, whatever the C library's sin and cos give on this target.
        put(form, 15.0 * testsupport::accurateSin(a));
        put(form, 15.0 * testsupport::accurateCos(a));
        put(form, 2.0 * i);
    }
    put(form, 2.0);
    put(form, 2.0);
    for (int32_t v : {6, 0, 2, 0, 0, 3}) put(form, v);
    return form;
}

// Every field of two objects, compared bit for bit through their stored forms.
void expectSameRecord(OlvenarObject& a, OlvenarObject& b) { EXPECT_EQ(storedForm(a), storedForm(b)); }

TEST(ObjectRecord, DefaultStoredFormIsThe165BytesOfTheDefaults) {
    OlvenarObject object(nullptr);
    object.setDefaults();
    const std::vector<uint8_t> form = storedForm(object);
    ASSERT_EQ(form.size(), 165u);
    EXPECT_EQ(form, defaultForm());
    EXPECT_EQ(object.getPoint(0).x, 15.0);
    EXPECT_NEAR(object.getPoint(1).y, -14.265848, 1e-6);
    EXPECT_NEAR(object.getPoint(3).x, -12.135255, 1e-6);
}

TEST(ObjectRecord, CountOnlyPassCountsWithoutCallingTheStream) {
    for (int points : {0, 1, 5, 9}) {
        OlvenarObject object(nullptr);
        object.setDefaults();
        std::vector<uint8_t> form = defaultForm();
        if (points != 5) {
            std::vector<uint8_t> other;
            put<uint8_t>(other, 1);
            put<int32_t>(other, points);
            for (int i = 0; i < points * 3; ++i) put(other, i * 0.5);
            other.insert(other.end(), form.end() - 40, form.end());
            ASSERT_GE(load(object, other), 0);
        }
        testsupport::ByteStream never;
        object.enterStreamOperation(testsupport::ByteStream::write, &never, 0);
        const int32_t size = object.storedSize();
        EXPECT_EQ(size, 45 + 24 * points);
        EXPECT_EQ(never.calls, 0);
        EXPECT_FALSE(object.countOnly);
        EXPECT_EQ(storedForm(object).size(), static_cast<size_t>(size));
    }
}

TEST(ObjectRecord, WriteThenReadReproducesEveryFieldBitForBit) {
    OlvenarObject source(nullptr);
    source.setDefaults();
    source.setPoint(-0.0, 1e-300, std::nan(""), 2);
    source.setRadiusX(0.1);
    source.setRadiusY(9.75);
    source.setRadialDivisions(25);
    source.setPrimitive(3);
    source.setWireFrameMode(1);
    source.setShowControlPoints(1);
    source.setCrossSectionRotation(-90);
    source.setResolution(10);
    OlvenarObject target(nullptr);
    const int32_t result = load(target, storedForm(source));
    EXPECT_EQ(result, 4);  // the last read4, of resolution
    expectSameRecord(source, target);
    EXPECT_EQ(target.getResolution(), 10);
    EXPECT_TRUE(std::signbit(target.getPoint(2).x));
}

TEST(ObjectRecord, AnyVersionByteLoadsLikeVersionOne) {
    for (uint8_t version : {0, 2, 255}) {
        std::vector<uint8_t> form = defaultForm();
        form[0] = version;
        OlvenarObject object(nullptr);
        load(object, form);
        EXPECT_EQ(storedForm(object), defaultForm()) << int(version);
    }
}

TEST(ObjectRecord, PointCountZeroLoadsAnObjectWithoutPoints) {
    std::vector<uint8_t> form;
    put<uint8_t>(form, 1);
    put<int32_t>(form, 0);
    const std::vector<uint8_t> full = defaultForm();
    const std::vector<uint8_t> tail(full.end() - 40, full.end());
    form.insert(form.end(), tail.begin(), tail.end());
    OlvenarObject object(nullptr);
    object.setDefaults();
    load(object, form);
    EXPECT_EQ(object.getPointCount(), 0);
    EXPECT_EQ(object.sampleCount(), 0);
    EXPECT_EQ(storedForm(object), form);
}

// A host read function with its own answer for a transfer: the bytes moved, or a fixed
// success code. A read that runs past the end of its data delivers what is left and answers
// `failure`, or, unless one is given, the bytes moved or its success code (a host that does
// not tell).
using Answer = testsupport::ByteStream::Answer;
const std::optional<int32_t> kAnswersAsOnSuccess;

int32_t loadAnswering(OlvenarObject& object, const std::vector<uint8_t>& bytes, Answer success,
                      std::optional<int32_t> failure = kAnswersAsOnSuccess, int* reads = nullptr,
                      int* shortReads = nullptr) {
    testsupport::ByteStream in(bytes);
    in.answer = success;
    in.shortAnswer = failure;
    object.enterStreamOperation(testsupport::ByteStream::read, &in, 0);
    const int32_t result = object.readData();
    if (reads != nullptr) *reads = in.calls;
    if (shortReads != nullptr) *shortReads = in.shortReads;
    return result;
}

// A host that answers 1 for the version byte and then `later` for every read, delivered or
// not: its answers fit no convention.
struct FirstOneThenFixed {
    explicit FirstOneThenFixed(const std::vector<uint8_t>& bytes, int32_t later) : stream(bytes), later(later) {}
    static int32_t OLV_CALL read(void* context, void* buffer, int32_t byteCount) {
        auto* self = static_cast<FirstOneThenFixed*>(context);
        testsupport::ByteStream::read(&self->stream, buffer, byteCount);
        return self->stream.calls == 1 ? 1 : self->later;
    }
    testsupport::ByteStream stream;
    int32_t later;
};

int32_t loadFirstOneThen(OlvenarObject& object, const std::vector<uint8_t>& bytes, int32_t later, int* reads = nullptr) {
    FirstOneThenFixed in(bytes, later);
    object.enterStreamOperation(FirstOneThenFixed::read, &in, 0);
    const int32_t result = object.readData();
    if (reads != nullptr) *reads = in.stream.calls;
    return result;
}

// Hosts answer a read in their own way; the ones that fit no convention known to the reader
// (2 or 7 for success, or 1 and then 2 or 3) load every whole form too.
TEST(ObjectRecord, LoadsWhateverTheHostsReadFunctionAnswers) {
    OlvenarObject source(nullptr);
    source.setDefaults();
    source.setPoint(-1.5, 2.25, 1e-3, 3);
    source.setRadiusY(7.5);
    source.setResolution(4);
    source.setCrossSectionRotation(30);
    const std::vector<uint8_t> form = storedForm(source);
    const struct {
        const char* convention;
        Answer success;
        int32_t expected;
    } cases[] = {{"byte count", Answer::bytesMoved(), 4}, {"1 for success", Answer::code(1), 1},
                 {"0 for success", Answer::code(0), 0},   {"2 for success", Answer::code(2), 2},
                 {"7 for success", Answer::code(7), 7}};
    const std::optional<int32_t> failures[] = {kAnswersAsOnSuccess, -1, 0, 1};
    for (const auto& c : cases) {
        for (const std::optional<int32_t>& failure : failures) {
            OlvenarObject object(nullptr);
            object.setDefaults();
            EXPECT_EQ(loadAnswering(object, form, c.success, failure), c.expected) << c.convention;
            EXPECT_EQ(storedForm(object), form) << c.convention;
        }
    }
    for (int32_t later : {2, 3}) {
        OlvenarObject object(nullptr);
        object.setDefaults();
        EXPECT_EQ(loadFirstOneThen(object, form, later), later);
        EXPECT_EQ(storedForm(object), form) << "1, then " << later;
    }
}

// A form cut anywhere, from no byte at all to one byte short, is refused and the object keeps
// its values, whatever the host answers, with one exception: a host that answers success past
// its data and whose answers fit a convention cannot tell the end, and its form cut after the
// count loads, the bytes it did not deliver reading as zero. Nothing is read after the read
// that showed the end, however many points the form declares.
TEST(ObjectRecord, AFormCutShortIsRefusedWhateverTheHostAnswers) {
    const std::vector<uint8_t> full = defaultForm();
    // 45 bytes that declare the most points a form can hold.
    std::vector<uint8_t> huge;
    put<uint8_t>(huge, 1);
    put<int32_t>(huge, olvenar::kMaxStoredPoints);
    huge.insert(huge.end(), full.end() - 40, full.end());
    // How the host shows the end of its data: by its answers, by leaving the bytes it was given
    // as they were (its answers fit no convention), or not at all once the count has arrived.
    enum class End { Answers, Untouched, Untold };
    const struct {
        const char* convention;
        Answer success;
        std::optional<int32_t> failure;
        End end;
    } hosts[] = {
        {"byte count", Answer::bytesMoved(), kAnswersAsOnSuccess, End::Answers},
        {"byte count, negative on failure", Answer::bytesMoved(), -1, End::Answers},
        {"1 for success", Answer::code(1), 0, End::Answers},
        {"0 for success", Answer::code(0), -1, End::Answers},
        {"0 for success, 1 on failure", Answer::code(0), 1, End::Answers},
        {"7 for success", Answer::code(7), 0, End::Untouched},
        {"2 for success", Answer::code(2), 0, End::Untouched},
        {"2 for success, always", Answer::code(2), kAnswersAsOnSuccess, End::Untouched},
        {"1 for success, always", Answer::code(1), kAnswersAsOnSuccess, End::Untold},
        {"0 for success, always", Answer::code(0), kAnswersAsOnSuccess, End::Untold},
    };
    for (const auto& h : hosts) {
        for (size_t length = 0; length < full.size(); ++length) {
            const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(length));
            OlvenarObject object(nullptr);
            object.setDefaults();
            object.setPoint(1, 2, 3, 4);
            object.setResolution(7);
            const std::vector<uint8_t> before = storedForm(object);
            int reads = 0, shortReads = 0;
            const int32_t result = loadAnswering(object, cut, h.success, h.failure, &reads, &shortReads);
            if (h.end == End::Untold && length >= 5) {
                std::vector<uint8_t> zeroed(full.size(), 0);
                std::memcpy(zeroed.data(), full.data(), length);
                const std::vector<uint8_t> after = storedForm(object);
                ASSERT_EQ(after.size(), full.size()) << h.convention << ", cut to " << length;
                EXPECT_TRUE(std::equal(after.begin() + 1, after.end(), zeroed.begin() + 1))
                    << h.convention << ", cut to " << length;
                continue;
            }
            EXPECT_EQ(result, ErrDamagedData) << h.convention << ", cut to " << length;
            EXPECT_EQ(storedForm(object), before) << h.convention << ", cut to " << length;
            if (length < 5)
                EXPECT_EQ(reads, 2) << "the version and the count only: " << h.convention << ", cut to " << length;
            else if (h.end == End::Answers)
                EXPECT_EQ(shortReads, 1) << "no read after the one that failed: " << h.convention << ", cut to " << length;
            else  // the read that came short, and at most the one after it that delivered nothing
                EXPECT_LE(shortReads, 2) << h.convention << ", cut to " << length;
        }
        if (h.end == End::Untold) continue;
        OlvenarObject object(nullptr);
        object.setDefaults();
        const std::vector<uint8_t> before = storedForm(object);
        int reads = 0;
        EXPECT_EQ(loadAnswering(object, huge, h.success, h.failure, &reads), ErrDamagedData) << h.convention;
        EXPECT_EQ(storedForm(object), before) << h.convention;
        // The version, the count, the five doubles that the 40 bytes hold, and the one that failed.
        EXPECT_EQ(reads, 2 + 5 + 1) << h.convention;
    }
    // The host that answers 1 and then the same code for every read, delivered or not.
    for (int32_t later : {2, 3}) {
        for (size_t length = 0; length < full.size(); ++length) {
            const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(length));
            OlvenarObject object(nullptr);
            object.setDefaults();
            const std::vector<uint8_t> before = storedForm(object);
            EXPECT_EQ(loadFirstOneThen(object, cut, later), ErrDamagedData) << "1, then " << later << ", cut to " << length;
            EXPECT_EQ(storedForm(object), before) << "1, then " << later << ", cut to " << length;
        }
        OlvenarObject object(nullptr);
        int reads = 0;
        EXPECT_EQ(loadFirstOneThen(object, huge, later, &reads), ErrDamagedData);
        EXPECT_EQ(reads, 2 + 5 + 1) << "1, then " << later;
    }
}

// Through a host whose answers fit no convention a field that reads as unread is the end of the
// data: such a form is refused and the object kept. Hosts of a convention load it as it is.
TEST(ObjectRecord, AFieldThatReadsAsUnreadEndsTheDataOnlyForAHostOfNoConvention) {
    const std::vector<uint8_t> good = defaultForm();
    std::vector<uint8_t> withNaN = good, withInteger = good;
    const uint64_t nanBits = 0x7FFC0BAD5EEDF00DULL;
    std::memcpy(&withNaN[5 + 8], &nanBits, 8);  // y of the first point
    const int32_t farOut = static_cast<int32_t>(0x8B000005U);
    std::memcpy(&withInteger[161], &farOut, 4);  // resolution, the last field
    for (const auto& form : {withNaN, withInteger}) {
        double y;
        std::memcpy(&y, &form[13], 8);
        int32_t resolution;
        std::memcpy(&resolution, &form[161], 4);
        EXPECT_TRUE(olvenar::readsAsUnread(y) || olvenar::readsAsUnread(resolution));
        OlvenarObject kept(nullptr);
        kept.setDefaults();
        EXPECT_EQ(loadAnswering(kept, form, Answer::code(2)), ErrDamagedData);
        EXPECT_EQ(storedForm(kept), good);
        OlvenarObject loaded(nullptr);
        EXPECT_EQ(loadAnswering(loaded, form, Answer::bytesMoved()), 4);
        EXPECT_EQ(storedForm(loaded), form);
    }
    EXPECT_FALSE(olvenar::readsAsUnread(std::nan("")));
    EXPECT_FALSE(olvenar::readsAsUnread(INT32_MIN));
    EXPECT_FALSE(olvenar::readsAsUnread(int32_t{3}));
}

// The most points a form may declare: on a 32-bit build a host could not hold more, elsewhere
// the most whose size fits the host's 32-bit count. One more is refused before any point is read.
TEST(ObjectRecord, TheLargestDeclaredCountFitsTheBuild) {
    if (sizeof(void*) == 4)
        EXPECT_EQ(olvenar::kMaxStoredPoints, 1 << 23);
    else {
        const int64_t largestForm = 45 + 24 * static_cast<int64_t>(olvenar::kMaxStoredPoints);
        EXPECT_LE(largestForm, INT32_MAX);
        EXPECT_GT(largestForm + 24, INT32_MAX);
    }
    std::vector<uint8_t> form = defaultForm();
    const int32_t tooMany = olvenar::kMaxStoredPoints + 1;
    std::memcpy(&form[1], &tooMany, 4);
    OlvenarObject object(nullptr);
    object.setDefaults();
    int reads = 0;
    EXPECT_EQ(loadAnswering(object, form, Answer::bytesMoved(), kAnswersAsOnSuccess, &reads), ErrDamagedData);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(storedForm(object), defaultForm());
}

TEST(ObjectRecord, DamagedFormsLeaveThePreviousObjectExactly) {
    const std::vector<uint8_t> good = defaultForm();
    std::vector<std::pair<const char*, std::vector<uint8_t>>> damaged;
    for (int32_t count : {-3, -1, INT32_MIN, INT32_MAX, olvenar::kMaxStoredPoints + 1}) {
        std::vector<uint8_t> f = good;
        std::memcpy(&f[1], &count, 4);
        damaged.push_back({"count", f});
    }
    const struct {
        const char* name;
        Answer answer;
    } successes[] = {{"byte count", Answer::bytesMoved()}, {"1", Answer::code(1)}, {"0", Answer::code(0)}};
    for (const auto& [what, form] : damaged) {
        for (const auto& [successName, success] : successes) {
            OlvenarObject object(nullptr);
            object.setDefaults();
            object.setPoint(1, 2, 3, 4);
            object.setResolution(7);
            const std::vector<uint8_t> before = storedForm(object);
            int32_t count = 0;
            std::memcpy(&count, &form[1], 4);
            // A refused form never answers 0, which tells the host the load succeeded.
            EXPECT_EQ(loadAnswering(object, form, success), ErrDamagedData) << what << " " << count;
            EXPECT_EQ(storedForm(object), before) << what << " " << count << " success " << successName;
        }
    }
}

TEST(ObjectRecord, CopyFromTakesPointsAndLooksButKeepsTheTubeSampling) {
    OlvenarObject source(nullptr);
    std::vector<uint8_t> form;
    put<uint8_t>(form, 1);
    put<int32_t>(form, 9);
    for (int i = 0; i < 27; ++i) put(form, 0.25 * i);
    put(form, 3.5);
    put(form, 4.5);
    for (int32_t v : {11, 2, 1, 1, 45, 7}) put(form, v);
    load(source, form);

    OlvenarObject target(nullptr);
    target.setDefaults();
    target.copyFrom(source);
    ASSERT_EQ(target.getPointCount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(target.getPoint(i).x, source.getPoint(i).x);
        EXPECT_EQ(target.getPoint(i).z, source.getPoint(i).z);
    }
    EXPECT_EQ(target.getRadiusX(), 3.5);
    EXPECT_EQ(target.getRadiusY(), 4.5);
    EXPECT_EQ(target.getPrimitive(), 2);
    EXPECT_EQ(target.getWireFrameMode(), 1);
    EXPECT_EQ(target.getShowControlPoints(), 1);
    EXPECT_EQ(target.getRadialDivisions(), 6);
    EXPECT_EQ(target.getResolution(), 3);
    EXPECT_EQ(target.getCrossSectionRotation(), 0);
}

TEST(ObjectRecord, FixedAnswersOfTheHostsQueries) {
    OlvenarObject object(nullptr);
    object.setDefaults();
    int32_t out[3] = {7, 7, 7};
    object.queryValue(1, 2, 3, &out[1], 4);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 7);
    int a = 5, b = 6;
    object.queryPair(&a, &b);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    EXPECT_EQ(object.exportHookB(99), 0);
    EXPECT_EQ(object.flags, 0u);
    object.exportHookA();
    EXPECT_EQ(object.flags, 8u);
    object.flags = 1;
    object.exportHookC();
    EXPECT_EQ(object.flags, 9u);
    EXPECT_EQ(object.reservedOperation3(1, 2), ErrNotSupported);
    EXPECT_EQ(object.objectQuery(3), 0);
    EXPECT_TRUE(object.isValid());
    EXPECT_EQ(object.applyField(1001, 2.0), 0);
    NumericFieldInfo info{};
    info.header = 42;
    EXPECT_FALSE(object.describeField(1001, &info));
    EXPECT_EQ(info.header, 42);
}

}  // namespace
