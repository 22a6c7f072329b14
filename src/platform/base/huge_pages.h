#pragma once

#include <QString>
#include <algorithm>
#include <cstddef>
#include <vector>

// Memory that a large load fills from start to end (a table's text, its
// index of cells, its rows) is asked for in pages of two megabytes where the
// system offers them. The first touch of every 4 KB page costs a trap into
// the kernel, and a table of a hundred thousand rows would take thousands of
// them; a two-megabyte page takes one. Where the system has no such pages,
// the memory is ordinary memory and everything works as it would.
namespace veltrano::hugePages {

inline constexpr std::size_t kBytes = std::size_t(1) << 21;
// Below this, ordinary pages: a huge page would hold much more memory than
// the traps it saves are worth.
inline constexpr std::size_t kLeast = kBytes / 8;

// The room of a block of at least `bytes` that the C library takes as whole
// huge pages: with its own bookkeeping before the room, a large block is a
// mapping of its own, and Linux places a mapping of whole huge pages on a
// huge-page boundary.
std::size_t wholePages(std::size_t bytes);

// Asks for huge pages for the memory block the bytes lie in, from the page
// they start in, the C library's bookkeeping included, and makes the first
// huge page one at once, as the library has already touched it.
void adviseBlock(void* data, std::size_t bytes);

// Room for at least n elements in the vector, in huge pages from its start
// when it takes new room of kLeast or more.
template <class T>
void reserve(std::vector<T>& v, std::size_t n) {
    if (n <= v.capacity() || n * sizeof(T) < kLeast) return v.reserve(n);
    v.reserve(wholePages(n * sizeof(T)) / sizeof(T));
    adviseBlock(v.data(), v.capacity() * sizeof(T));
}

// The same before the vector grows to n elements, its room at least doubled
// as its own growth would.
template <class T>
void grow(std::vector<T>& v, std::size_t n) {
    if (n > v.capacity()) reserve(v, std::max(n, 2 * v.capacity()));
}

// An empty string with room for at least n characters and the 0 after them,
// written through data(). From kLeast bytes on, the room starts on a
// huge-page boundary and fills whole huge pages, so that none of it lies in
// an ordinary page; the room that is never written takes no memory.
QString room(qsizetype n);

}  // namespace veltrano::hugePages
