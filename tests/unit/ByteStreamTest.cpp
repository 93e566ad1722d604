// The tests' in-memory host stream: what reads and writes move and answer in each host's way.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ByteStream.h"

namespace {

using testsupport::ByteStream;
using Answer = ByteStream::Answer;
using Writes = ByteStream::Writes;

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// What a host answers to a read or write. `full` answers a move that went through whole, `partial`
// one that fell short. With `partial` empty, `full` answers both, so bytesMoved() then reports the
// smaller count and code(-7) stays -7.
struct Convention {
    const char* name;
    Answer full;
    std::optional<int32_t> partial;
};

TEST(ByteStream, ReadsAnswerInTheHostsConvention) {
    // Six bytes read as four, then four of which two are left, then four of none or two; a
    // whole-reads host delivers nothing of a read that does not fit.
    const struct {
        Convention convention;
        bool wholeReads;
        // The answer expected from each of the three reads, in order.
        int32_t answers[3];
        // What the second buffer must hold: "ef" where the last two bytes are handed over, empty
        // where the host insists on whole reads.
        const char* second;
    } cases[] = {
        {{"bytes moved", Answer::bytesMoved(), std::nullopt}, false, {4, 2, 0}, "ef"},
        {{"bytes moved", Answer::bytesMoved(), std::nullopt}, true, {4, 0, 0}, ""},
        {{"bytes moved, -1 when short", Answer::bytesMoved(), -1}, false, {4, -1, -1}, "ef"},
        {{"1 for success", Answer::code(1), 0}, false, {1, 0, 0}, "ef"},
        {{"1 for success", Answer::code(1), 0}, true, {1, 0, 0}, ""},
        {{"0 for success", Answer::code(0), -1}, false, {0, -1, -1}, "ef"},
        {{"always -7", Answer::code(-7), std::nullopt}, false, {-7, -7, -7}, "ef"},
        {{"always INT32_MIN", Answer::code(INT32_MIN), std::nullopt}, true, {INT32_MIN, INT32_MIN, INT32_MIN}, ""},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.convention.name) + (c.wholeReads ? ", whole reads" : "");
        ByteStream in(reinterpret_cast<const uint8_t*>("abcdef"), 6);
        in.answer = c.convention.full;
        in.shortAnswer = c.convention.partial;
        in.wholeReads = c.wholeReads;
        // Each buffer is zeroed and one byte longer than a read, so what arrives is always a
        // terminated string and an untouched buffer compares equal to "".
        char buffer[3][5] = {};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ByteStream::read(&in, buffer[i], 4), c.answers[i]) << name << ", read " << i;
        EXPECT_STREQ(buffer[0], "abcd") << name;
        EXPECT_STREQ(buffer[1], c.second) << name;
        EXPECT_STREQ(buffer[2], "") << name;
        // A refused read does not move the position: with whole reads it stays at 4 after "abcd",
        // though two bytes are left.
        EXPECT_EQ(in.position(), c.wholeReads ? 4u : 6u) << name;
        // The second and third reads count as short in each case, even where the answer is the
        // same as for a full read, such as -7.
        EXPECT_EQ(in.shortReads, 2) << name;
    }
}

TEST(ByteStream, WritesKeepWhatTheHostsHabitKeeps) {
    // "abc", "defg" and "hi" written one after the other.
    const Convention bytesMoved{"bytes moved", Answer::bytesMoved(), std::nullopt};
    const Convention oneForSuccess{"1 for success", Answer::code(1), 0};
    const Convention zeroForSuccess{"0 for success", Answer::code(0), -1};
    const Convention always{"always -5", Answer::code(-5), std::nullopt};
    const struct {
        const char* habit;
        Writes writes;
        // `part` depends on the habit: for PartOfEach it limits each single write, for UntilPart
        // the total over all writes. `room` is the capacity. With room 5, "abc" leaves two bytes,
        // so "defg" is dropped whole and "hi" still fits, giving "abchi". With part 2 and room 3,
        // "ab" leaves one byte, and the two bytes due from "defg" are dropped rather than split.
        size_t part, room;
        Convention convention;
        const char* kept;
        // Success is judged by the whole piece: with two of each, "hi" is kept in full and answers
        // 1, while "abc" and "defg" are cut and answer 0.
        int32_t answers[3];
    } cases[] = {
        {"all", Writes::AllOrNothing, 0, 64, bytesMoved, "abcdefghi", {3, 4, 2}},
        {"all, the second does not fit", Writes::AllOrNothing, 0, 5, bytesMoved, "abchi", {3, 0, 2}},
        {"all, the second does not fit", Writes::AllOrNothing, 0, 5, oneForSuccess, "abchi", {1, 0, 1}},
        {"two of each", Writes::PartOfEach, 2, 64, bytesMoved, "abdehi", {2, 2, 2}},
        {"two of each", Writes::PartOfEach, 2, 64, oneForSuccess, "abdehi", {0, 0, 1}},
        {"none of each", Writes::PartOfEach, 0, 64, zeroForSuccess, "", {-1, -1, -1}},
        {"two of each, room for three", Writes::PartOfEach, 2, 3, bytesMoved, "ab", {2, 0, 0}},
        {"until five", Writes::UntilPart, 5, 64, bytesMoved, "abcde", {3, 2, 0}},
        {"until five", Writes::UntilPart, 5, 64, zeroForSuccess, "abcde", {0, -1, -1}},
        {"until five", Writes::UntilPart, 5, 64, always, "abcde", {-5, -5, -5}},
        {"until nine", Writes::UntilPart, 9, 64, oneForSuccess, "abcdefghi", {1, 1, 1}},
        {"until none", Writes::UntilPart, 0, 64, bytesMoved, "", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Each case runs with and without recording, with the same expectations for answers and
        // kept bytes, so recording must not change what the stream does.
        for (bool recordsAsked : {false, true}) {
            const std::string name = std::string(c.habit) + ", " + c.convention.name;
            ByteStream out(c.room);
            out.writes = c.writes;
            out.part = c.part;
            out.answer = c.convention.full;
            out.shortAnswer = c.convention.partial;
            out.recordsAsked = recordsAsked;
            char pieces[3][5] = {"abc", "defg", "hi"};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(ByteStream::write(&out, pieces[i], static_cast<int32_t>(std::strlen(pieces[i]))), c.answers[i])
                    << name << ", write " << i;
            EXPECT_EQ(text(out.bytes()), c.kept) << name;
            // All it was handed, whatever it kept; nothing unless asked to.
            EXPECT_EQ(text(out.asked()), recordsAsked ? "abcdefghi" : "") << name;
            // Clearing must empty both the kept bytes and the record of what was asked, so it
            // comes after both have been compared.
            out.clear();
            EXPECT_TRUE(out.bytes().empty() && out.asked().empty()) << name;
        }
    }
}

}  // namespace
