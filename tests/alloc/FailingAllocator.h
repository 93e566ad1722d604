// The test program's own operator new and delete: every allocation of the process, the plug-in
// library's included, goes through them. Armed with n, the n-th request from then on fails (a
// throwing new throws std::bad_alloc, a nothrow new answers null); live() counts the blocks not
// yet freed. Capped with b bytes, a request that would bring the bytes live to more than b above
// what was live at the cap fails the same way, until uncap().
#pragma once

#include <cstdint>

namespace allocation {

void arm(int64_t failingRequest);
// Ends the armed stretch; the number of requests seen in it.
int64_t disarm();
int64_t live();
void cap(int64_t bytes);
void uncap();

}  // namespace allocation
