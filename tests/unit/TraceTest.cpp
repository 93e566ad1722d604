// The debug-output sink: lines read back in order, and a bounded record.
#include <gtest/gtest.h>

#include <string>

#include "platform/Platform.h"

namespace {

TEST(Trace, LinesComeBackSplitAfterEachLineFeed) {
    if (!platform::traceIsRecorded()) GTEST_SKIP() << "this backend does not keep its trace";
    // Taking the lines also empties the record, so this first call drops whatever text the process
    // wrote before.
    platform::takeTraceLines();
    platform::debugOutput("Event code:");
    platform::debugOutput("7\nDeleting object\n");
    platform::debugOutput("no line feed yet");
    const auto lines = platform::takeTraceLines();
    // The first two calls make one line, because a line ends at its line feed and not at the end
    // of a call.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Event code:7\n");
    EXPECT_EQ(lines[1], "Deleting object\n");
    EXPECT_EQ(lines[2], "no line feed yet");
    EXPECT_TRUE(platform::takeTraceLines().empty());
}

TEST(Trace, AProcessThatNeverReadsKeepsOnlyTheNewestText) {
    if (!platform::traceIsRecorded()) GTEST_SKIP() << "this backend does not keep its trace";
    platform::takeTraceLines();
    const std::string line = std::string(99, 'x') + "\n";
    for (int i = 0; i < 100000; ++i) platform::debugOutput(line.c_str());  // 10 MB
    platform::debugOutput("newest\n");
    const auto lines = platform::takeTraceLines();
    ASSERT_FALSE(lines.empty());
    // Each kept line is counted as 100 bytes here, so at most 52428 of the 100001 lines written
    // may still be there.
    EXPECT_LT(lines.size() * line.size(), size_t{5} << 20);
    EXPECT_EQ(lines.back(), "newest\n");
    EXPECT_EQ(lines.front(), line);  // cut at a line boundary
}

}  // namespace
