// Counts the heap allocations of the test program that includes it (in one
// source file only: it replaces the global allocation functions). Every form
// that can pair with the replaced deletes is replaced too, so memory from a
// nothrow new (the standard library's temporary buffers) is freed the same way.
#pragma once

#include <cstdlib>
#include <new>

namespace testalloc {
inline long g_allocations = 0;
inline void* Counted(std::size_t size) noexcept {
    ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
} // namespace testalloc

void* operator new(std::size_t size) {
    if (void* p = testalloc::Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = testalloc::Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return testalloc::Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return testalloc::Counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
