#include "tests/alloc/FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation {
namespace {
std::atomic<int64_t> failingAt{0};
std::atomic<int64_t> requests{0};
std::atomic<int64_t> blocks{0};

void* allocate(std::size_t size) noexcept {
    if (failingAt.load() > 0 && ++requests == failingAt.load()) return nullptr;
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) ++blocks;
    return p;
}

void release(void* p) noexcept {
    if (p == nullptr) return;
    --blocks;
    std::free(p);
}
}  // namespace

void arm(int64_t failingRequest) {
    requests = 0;
    failingAt = failingRequest;
}

int64_t disarm() {
    failingAt = 0;
    return requests.load();
}

int64_t live() { return blocks.load(); }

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
