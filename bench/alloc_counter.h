// Counts heap allocations: the program's global operator new is replaced (alloc_counter.cpp),
// so every allocation of any kind, the standard library's included, goes through one counter.
// A benchmark reads the counter around the work it measures:
//   const uint64_t before = bench::AllocationCount();
//   ... one frame ...
//   allocations += bench::AllocationCount() - before;
#pragma once

#include <cstdint>

namespace bench {

// Allocations made by this program so far (operator new in all its forms).
uint64_t AllocationCount();

}  // namespace bench
