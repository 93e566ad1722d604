// Running an operation with its n-th allocation failing, for n = 1, 2, ... until it completes
// without reaching the failing one, and checking that each round frees what it allocated.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/Platform.h"
#include "tests/alloc/FailingAllocator.h"

namespace allocation {

// Runs `operation` with its n-th allocation failing; false once it ran without reaching that
// allocation. An exception that comes out of the plug-in fails the test.
inline bool failing(int64_t n, const std::function<void()>& operation) {
    bool escaped = false;
    arm(n);
    try {
        operation();
    } catch (...) {
        escaped = true;
    }
    const int64_t seen = disarm();
    EXPECT_FALSE(escaped) << "an exception reached the host at allocation " << n;
    return seen >= n;
}

// Calls round(n) for n = 1, 2, ... while the n-th allocation is reached, after one warm-up
// round with no failure (lasting buffers such as the trace's are made there). Every round must
// free what it allocated.
inline void everyFailure(const std::function<bool(int64_t)>& round) {
    round(INT64_MAX);
    platform::takeTraceLines();
    for (int64_t n = 1;; ++n) {
        const int64_t before = live();
        const bool reached = round(n);
        platform::takeTraceLines();
        EXPECT_EQ(live(), before) << "blocks left behind at allocation " << n;
        if (!reached || ::testing::Test::HasFailure()) break;
        ASSERT_LT(n, 100000) << "the operation never completes";
    }
}

}  // namespace allocation
