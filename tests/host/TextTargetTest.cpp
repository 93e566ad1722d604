// The file target of the reference host: text gathered in blocks and written to the file's
// descriptor, in order, with the first write error kept.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/scene/TextTarget.h"

namespace {

constexpr size_t kBlock = host::FileTarget::BlockBytes;

// A text of `length` characters that differs from its neighbours: a misplaced or lost byte shows.
std::string pieceOf(size_t length, size_t seed) {
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + (seed * 7 + i) % 26);
    return text;
}

std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
    return text;
}

long sizeOf(std::FILE* file) {
    std::fseek(file, 0, SEEK_END);
    return std::ftell(file);
}

// Pieces of the lengths given, written one after another: the file holds exactly their text, in
// order, wherever the blocks' edges fall.
TEST(FileTarget, WritesEveryPieceInOrderAcrossBlocks) {
    const struct {
        const char* what;
        std::vector<size_t> lengths;
    } cases[] = {
        {"short pieces over several blocks", std::vector<size_t>(7000, 37)},
        {"a piece that fills the block exactly", {kBlock}},
        {"a piece one longer than the room left", {100, kBlock - 99}},
        {"a piece longer than two blocks after a partial block", {10, 2 * kBlock + 5, 3}},
        {"empty pieces between others", {0, 5, 0, 0, kBlock, 0, 1}},
        {"nothing at all", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::string expected;
        {
            host::FileTarget target(file);
            for (size_t i = 0; i < c.lengths.size(); ++i) {
                const std::string piece = pieceOf(c.lengths[i], i);
                target.write(piece);
                expected += piece;
            }
            EXPECT_TRUE(target.finish());
            EXPECT_FALSE(target.failed());
        }
        EXPECT_EQ(contents(file), expected);
        std::fclose(file);
    }
}

// The text goes out as it comes, a block at a time: a long export is never held whole.
TEST(FileTarget, StreamsWholeBlocksBeforeFinish) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    host::FileTarget target(file);
    const std::string piece = pieceOf(1000, 1);
    for (int i = 0; i < 200; ++i) target.write(piece);  // about three blocks
    const long before = sizeOf(file);
    EXPECT_GE(before, static_cast<long>(kBlock));
    EXPECT_LT(before, 200 * 1000);
    EXPECT_TRUE(target.finish());
    EXPECT_EQ(sizeOf(file), 200 * 1000);
    std::fclose(file);
}

// What stdio held for the file before comes first; what the target holds when it goes still
// reaches the file.
TEST(FileTarget, KeepsEarlierStdioTextAndWritesOnDestruction) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("before\n", file);
    {
        host::FileTarget target(file);
        target.write("piece one\n");
        target.write(std::string(kBlock, 'x'));
        target.write("last piece, never finished\n");
    }
    std::fflush(file);
    EXPECT_EQ(contents(file), "before\npiece one\n" + std::string(kBlock, 'x') + "last piece, never finished\n");
    std::fclose(file);
}

// A file that refuses writes: finish reports the first failure, and nothing is tried after it.
TEST(FileTarget, KeepsTheFirstWriteError) {
    // A folder of this run's own: no other test or run writes there.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("olvenar-text-target-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "read-only.txt").string();
    std::ofstream(path) << "kept\n";
    std::FILE* file = std::fopen(path.c_str(), "rb");  // open for reading only: every write fails
    ASSERT_NE(file, nullptr);
    {
        host::FileTarget target(file);
        target.write(std::string(kBlock + 10, 'y'));  // fills a block, which is written and fails
        EXPECT_TRUE(target.failed());
        const std::string first = target.error();
        EXPECT_FALSE(first.empty());
        target.write("more text\n");
        EXPECT_FALSE(target.finish());
        EXPECT_EQ(target.error(), first);
    }
    std::fclose(file);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "kept\n");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The text function hands each zero-terminated piece to its target whole.
TEST(FileTarget, TextFunctionPassesPiecesOn) {
    host::StringTarget text;
    host::writeToTarget(&text, "smooth_triangle { ");
    host::writeToTarget(&text, "");
    host::writeToTarget(&text, nullptr);
    host::writeToTarget(nullptr, "ignored");
    host::writeToTarget(&text, "<1.0000>}\n");
    EXPECT_EQ(text.text(), "smooth_triangle { <1.0000>}\n");
}

}  // namespace
