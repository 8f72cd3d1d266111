#include "base/Blocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace base {

void advise_huge_pages(void* p, std::size_t bytes) {
    // A large block of uninitialised_array starts on a boundary and ends on one.
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
    if (p == nullptr || bytes < LARGE_BLOCK || start % HUGE_PAGE != 0) return;
    ::madvise(p, (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE, MADV_HUGEPAGE);
}

}  // namespace base
