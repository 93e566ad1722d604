// A base for classes whose objects own what a copy would own twice: a window, a loaded module,
// an open file, the host's side of a record.
#pragma once

namespace platform {

class NonCopyable {
public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;

protected:
    NonCopyable() = default;
    ~NonCopyable() = default;
};

}  // namespace platform
