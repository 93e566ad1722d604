/*
 * Routes the process's new and delete through malloc with a size header, so that blocks and bytes
 * can be counted and requests made to fail. The replaced operators at the end all lead to
 * allocate() and release(), which share the atomic counters below; arm() and cap() set the limits
 * allocate() checks before it calls malloc.
 */
#include "tests/alloc/FailingAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocation {
namespace {
std::atomic<int64_t> failingAt{0};
std::atomic<int64_t> requests{0};
std::atomic<int64_t> blocks{0};
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> byteLimit{INT64_MAX};  // the most bytes live while capped

// Each block carries its size in front, in a header that keeps the block's alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t size) noexcept {
    // Requests count only while armed, and the test is for equality, so one request fails per
    // stretch: after arm(3) the third returns null and the fourth goes on.
    if (failingAt.load() > 0 && ++requests == failingAt.load()) return nullptr;
    const int64_t wanted = static_cast<int64_t>(size);
    // Subtracting keeps the sum from overflowing when the limit is INT64_MAX.
    if (wanted > byteLimit.load() - liveBytes.load()) return nullptr;
    // A request of zero bytes still gets one, so the pointer returned lies inside its block.
    auto* p = static_cast<unsigned char*>(std::malloc(kHeader + (size == 0 ? 1 : size)));
    if (p == nullptr) return nullptr;
    *reinterpret_cast<std::size_t*>(p) = size;
    ++blocks;
    liveBytes += wanted;
    return p + kHeader;
}

void release(void* block) noexcept {
    if (block == nullptr) return;
    unsigned char* p = static_cast<unsigned char*>(block) - kHeader;
    --blocks;
    liveBytes -= static_cast<int64_t>(*reinterpret_cast<std::size_t*>(p));
    std::free(p);
}
}  // namespace

void arm(int64_t failingRequest) {
    requests = 0;
    failingAt = failingRequest;
}

int64_t disarm() {
    failingAt = 0;
    // The count stays readable here because allocate() stops counting once failingAt is 0.
    return requests.load();
}

int64_t live() { return blocks.load(); }

// With 1000 bytes live, cap(200) sets the limit to 1200.
void cap(int64_t bytes) { byteLimit = liveBytes.load() + bytes; }

void uncap() { byteLimit = INT64_MAX; }

}  // namespace allocation

void* operator new(std::size_t size) {
    void* p = allocation::allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size) {
    void* p = allocation::allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocation::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocation::allocate(size); }
void operator delete(void* p) noexcept { allocation::release(p); }
void operator delete[](void* p) noexcept { allocation::release(p); }
void operator delete(void* p, std::size_t) noexcept { allocation::release(p); }
void operator delete[](void* p, std::size_t) noexcept { allocation::release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { allocation::release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { allocation::release(p); }
