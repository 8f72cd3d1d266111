#include "base/Blocks.h"

#include <sys/mman.h>

#include <cstdint>

#include "base/Parallel.h"

namespace base {

void advise_huge_pages(void* p, std::size_t bytes) {
    // A large block of uninitialised_array starts on a boundary and ends on one.
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
    if (p == nullptr || bytes < LARGE_SHELLS || start % HUGE_PAGE != 0) return;
    ::madvise(p, (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE, MADV_HUGEPAGE);
}

void touch_pages(void* p, std::size_t bytes) {
    constexpr std::size_t PAGE = 4096;
    // A piece of fewer pages is not worth a thread's wake-up: a short stretch is touched by
    // the caller alone, as its fill would.
    constexpr std::size_t PIECE = 64;
    if (p == nullptr || bytes < 2 * PIECE * PAGE) return;
    unsigned char* const first = static_cast<unsigned char*>(p);
    const std::size_t pages = bytes / PAGE;
    run_pieces(pages, PIECE, [first](std::size_t a, std::size_t b) {
        // Written through a volatile pointer: the stores touch memory that nothing reads
        // before it is filled, which the compiler could otherwise leave out.
        volatile unsigned char* const at = first;
        for (std::size_t i = a; i < b; ++i) at[i * PAGE] = 0;
    });
}

}  // namespace base
