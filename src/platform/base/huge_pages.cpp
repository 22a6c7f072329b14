#include "platform/base/huge_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

// The number of Linux's synchronous collapse into a huge page (Linux 6.1),
// which older C library headers lack.
#if defined(__linux__) && !defined(MADV_COLLAPSE)
#define MADV_COLLAPSE 25
#endif

namespace veltrano::hugePages {
namespace {

std::uintptr_t down(std::uintptr_t p, std::uintptr_t to) {
    return p & ~(to - 1);
}

std::uintptr_t up(std::uintptr_t p, std::uintptr_t to) {
    return down(p + to - 1, to);
}

void madviseRange(std::uintptr_t lo, std::uintptr_t hi, int advice) {
    if (hi > lo) ::madvise(reinterpret_cast<void*>(lo), hi - lo, advice);
}

}  // namespace

std::size_t wholePages(std::size_t bytes) {
    // The GNU C library keeps 16 bytes before a block it maps on its own and
    // 8 more at its end, and rounds the mapping to whole pages.
    constexpr std::size_t kBookkeeping = 32;
    return up(bytes + kBookkeeping, kBytes) - kBookkeeping;
}

void adviseBlock(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    static const auto kPage = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto b = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t lo = down(b, kPage);
    const std::uintptr_t hi = up(b + bytes, kPage);
    madviseRange(lo, hi, MADV_HUGEPAGE);
#ifdef MADV_COLLAPSE
    // The page of the bookkeeping is in memory already, so the huge page it
    // lies in would be made of 4 KB pages one by one; it is made whole now.
    // This fails harmlessly where the system cannot.
    if (lo == down(lo, kBytes) && hi >= lo + kBytes) madviseRange(lo, lo + kBytes, MADV_COLLAPSE);
#endif
#else
    (void)data;
    (void)bytes;
#endif
}

QString room(qsizetype n) {
    constexpr auto kChars = qsizetype(kBytes / sizeof(char16_t));
    if (std::size_t(n + 1) * sizeof(char16_t) < kLeast) {
        QString s;
        s.reserve(n);
        return s;
    }
    using Data = QTypedArrayData<char16_t>;
    // Whole huge pages, aligned to the first of them; the bytes between the
    // header and the boundary are never touched, so they take no memory.
    const qsizetype capacity = (n + kChars) / kChars * kChars;
    QArrayData* header = nullptr;
    auto* chars = static_cast<char16_t*>(QArrayData::allocate(
        &header, sizeof(char16_t), qsizetype(kBytes), capacity, QArrayData::KeepSize));
    if (!chars) throw std::bad_alloc();
    // A string counts its room from just after its header: the bytes up to
    // the boundary are room before its characters, as if it had been cut from
    // the front, which every string operation handles.
    header->alloc = capacity + (chars - Data::dataStart(header, alignof(Data::AlignmentDummy)));
#ifdef MADV_HUGEPAGE
    const auto b = reinterpret_cast<std::uintptr_t>(chars);
    madviseRange(b, b + std::uintptr_t(capacity) * sizeof(char16_t), MADV_HUGEPAGE);
#endif
    chars[0] = u'\0';
    return QString(QArrayDataPointer<char16_t>(static_cast<Data*>(header), chars, 0));
}

}  // namespace veltrano::hugePages
