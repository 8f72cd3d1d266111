// For the tests of a refused allocation under the address sanitizer. Its operator new ends
// the program when the allocator refuses, even with allocator_may_return_null=1, where the
// system's throws std::bad_alloc, which is what the code under test handles. Included by one
// source of a test program, this replaces new and delete there by the sanitizer's malloc and
// free (still checked for leaks and misuse), so that a refusal throws as it does in a normal
// build. Outside the sanitizer build it defines nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
