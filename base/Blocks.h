// Uninitialised storage for long runs of plain values, laid out for huge pages.
//
// Uninitialised storage for long runs of plain values, laid out for huge pages
// (`uninitialised_array`, `advise_huge_pages`; the one-byte shell columns of a long list from
// `LARGE_SHELLS` on); fresh pages of a long block or vector given their first touch on the shared
// threads (`touch_pages`, `resize_touched`).
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace base {

// A large block (a reflection column of a full-size list, the entries of a long sort) starts
// on a 2 MB boundary and spans whole 2 MB, so that the system may back all of it with huge
// pages when asked to (advise_huge_pages): the first touch of a long list then costs one
// fault per 2 MB instead of one per 4 KB page.
inline constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
inline constexpr std::size_t LARGE_BLOCK = 2 * HUGE_PAGE;
// A column of one-byte shell numbers of a reflection list is laid out so from half a huge page
// on (a list of a million reflections): the shell tables after a read write it whole on one
// thread, and on huge pages its first writes cost a fault per 2 MB instead of one per 4 KB
// page.
inline constexpr std::size_t LARGE_SHELLS = HUGE_PAGE / 2;

// Gives a block back as it was obtained.
struct BlockDelete {
    bool aligned = false;
    template <class T>
    void operator()(T* p) const {
        if (aligned) ::operator delete[](static_cast<void*>(p), std::align_val_t{HUGE_PAGE});
        else delete[] p;
    }
};
template <class T>
using Block = std::unique_ptr<T[], BlockDelete>;

// Storage for n elements, not initialised, a large block from large_from bytes on; throws
// std::bad_alloc when there is no room. The memory is asked for without an exception and a
// refusal turned into one here, so that an allocator that refuses by a null pointer (the
// sanitizers' allocator does) is met the same way as the system's.
template <class T>
Block<T> uninitialised_array(std::size_t n, std::size_t large_from = LARGE_BLOCK) {
    // Only plain values (numbers, flags, characters) go to an aligned block: its elements are
    // neither constructed nor destroyed.
    constexpr bool plain = std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>;
    if (plain && n >= large_from / sizeof(T)) {
        const std::size_t bytes = (n * sizeof(T) + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
        void* p = ::operator new[](bytes, std::align_val_t{HUGE_PAGE}, std::nothrow);
        if (p == nullptr) throw std::bad_alloc();
        return Block<T>(static_cast<T*>(p), BlockDelete{true});
    }
    T* p = new (std::nothrow) T[n];
    if (p == nullptr) throw std::bad_alloc();
    return Block<T>(p, BlockDelete{false});
}

// Asks the system for huge pages over a large block of uninitialised_array (p its start,
// bytes its elements' size). Only advice, and nothing for any other block: where the system
// has no huge pages the memory stays as it was.
void advise_huge_pages(void* p, std::size_t bytes);

// uninitialised_array with huge pages asked for at once: for a block about to be filled
// whole (a sort's entries or order, a scratch column, a list of shells).
template <class T>
Block<T> uninitialised_array_on_huge_pages(std::size_t n, std::size_t large_from = LARGE_BLOCK) {
    Block<T> block = uninitialised_array<T>(n, large_from);
    advise_huge_pages(block.get(), n * sizeof(T));
    return block;
}

// Gives each page of the `bytes` bytes from p its first touch, the pages of a long stretch
// shared among the threads. A page the process has never touched costs a fault at its first
// write, some microseconds where the system runs in a virtual machine: a fill on one thread
// takes those faults one after another, where several threads take them side by side. Only
// for storage that holds nothing yet: each page gets a zero byte.
void touch_pages(void* p, std::size_t bytes);

// v.resize(n, value); where v grows by a long stretch, its new storage is first touched on
// several threads (see touch_pages), so that the fill of the new elements finds its pages.
template <class T>
void resize_touched(std::vector<T>& v, std::size_t n, const T& value = T()) {
    static_assert(std::is_trivially_destructible_v<T>);
    if (n > v.size()) {
        v.reserve(n);
        touch_pages(v.data() + v.size(), (n - v.size()) * sizeof(T));
    }
    v.resize(n, value);
}

}  // namespace base
