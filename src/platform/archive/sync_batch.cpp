#include "platform/archive/sync_batch.h"

#include <linux/io_uring.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace veltrano {
namespace {

constexpr unsigned kEntries = 256;

int syncOne(int fd, bool dataOnly) {
    int r;
    do r = dataOnly ? ::fdatasync(fd) : ::fsync(fd);
    while (r != 0 && errno == EINTR);
    return r == 0 ? 0 : errno;
}

int syncEach(std::span<const int> fds, bool dataOnly) {
    int failure = 0;
    for (const int fd : fds)
        if (const int e = syncOne(fd, dataOnly); e != 0 && failure == 0) failure = e;
    return failure;
}

}  // namespace

// The submission and completion rings shared with the kernel, mapped once.
struct SyncBatch::Ring {
    int fd = -1;
    void* sq = MAP_FAILED;
    size_t sqSize = 0;
    void* cq = MAP_FAILED;
    size_t cqSize = 0;
    io_uring_sqe* sqes = static_cast<io_uring_sqe*>(MAP_FAILED);
    size_t sqesSize = 0;
    unsigned* sqTail = nullptr;
    unsigned sqMask = 0;
    unsigned* sqArray = nullptr;
    unsigned* cqHead = nullptr;
    unsigned* cqTail = nullptr;
    unsigned cqMask = 0;
    io_uring_cqe* cqes = nullptr;
    unsigned entries = 0;

    ~Ring() {
        if (sqes != MAP_FAILED) ::munmap(sqes, sqesSize);
        if (cq != MAP_FAILED) ::munmap(cq, cqSize);
        if (sq != MAP_FAILED) ::munmap(sq, sqSize);
        if (fd >= 0) ::close(fd);
    }

    bool open() {
        io_uring_params p;
        std::memset(&p, 0, sizeof p);
        fd = static_cast<int>(::syscall(__NR_io_uring_setup, kEntries, &p));
        if (fd < 0) return false;
        entries = p.sq_entries;
        sqSize = p.sq_off.array + p.sq_entries * sizeof(unsigned);
        cqSize = p.cq_off.cqes + p.cq_entries * sizeof(io_uring_cqe);
        sqesSize = p.sq_entries * sizeof(io_uring_sqe);
        constexpr int kProt = PROT_READ | PROT_WRITE;
        constexpr int kFlags = MAP_SHARED | MAP_POPULATE;
        sq = ::mmap(nullptr, sqSize, kProt, kFlags, fd, IORING_OFF_SQ_RING);
        cq = ::mmap(nullptr, cqSize, kProt, kFlags, fd, IORING_OFF_CQ_RING);
        sqes = static_cast<io_uring_sqe*>(
            ::mmap(nullptr, sqesSize, kProt, kFlags, fd, IORING_OFF_SQES));
        if (sq == MAP_FAILED || cq == MAP_FAILED || sqes == MAP_FAILED) return false;
        auto* s = static_cast<char*>(sq);
        auto* c = static_cast<char*>(cq);
        sqTail = reinterpret_cast<unsigned*>(s + p.sq_off.tail);
        sqMask = *reinterpret_cast<unsigned*>(s + p.sq_off.ring_mask);
        sqArray = reinterpret_cast<unsigned*>(s + p.sq_off.array);
        cqHead = reinterpret_cast<unsigned*>(c + p.cq_off.head);
        cqTail = reinterpret_cast<unsigned*>(c + p.cq_off.tail);
        cqMask = *reinterpret_cast<unsigned*>(c + p.cq_off.ring_mask);
        cqes = reinterpret_cast<io_uring_cqe*>(c + p.cq_off.cqes);
        return true;
    }

    // Submits one fsync per descriptor (at most `entries`) and waits for them
    // all. 0 or the errno of a failed fsync; -1 when the ring itself failed,
    // after which nothing of this call may be taken as done.
    int run(std::span<const int> fds, bool dataOnly) {
        const auto n = static_cast<unsigned>(fds.size());
        const unsigned tail = *sqTail;
        for (unsigned k = 0; k < n; ++k) {
            const unsigned slot = (tail + k) & sqMask;
            io_uring_sqe& e = sqes[slot];
            std::memset(&e, 0, sizeof e);
            e.opcode = IORING_OP_FSYNC;
            e.fd = fds[k];
            e.fsync_flags = dataOnly ? IORING_FSYNC_DATASYNC : 0;
            sqArray[slot] = slot;
        }
        __atomic_store_n(sqTail, tail + n, __ATOMIC_RELEASE);
        unsigned submitted = 0;
        unsigned reaped = 0;
        int failure = 0;
        while (reaped < n) {
            const long r = ::syscall(__NR_io_uring_enter, fd, n - submitted, 1,
                                     IORING_ENTER_GETEVENTS, nullptr, 0);
            if (r < 0) {
                if (errno == EINTR || errno == EAGAIN || errno == EBUSY) continue;
                return -1;
            }
            submitted += static_cast<unsigned>(r);
            unsigned head = *cqHead;
            const unsigned end = __atomic_load_n(cqTail, __ATOMIC_ACQUIRE);
            for (; head != end; ++head, ++reaped)
                if (const int res = cqes[head & cqMask].res; res < 0 && failure == 0)
                    failure = -res;
            __atomic_store_n(cqHead, head, __ATOMIC_RELEASE);
        }
        return failure;
    }
};

SyncBatch::SyncBatch(Way way) {
    if (way != Way::Together) return;
    auto ring = std::make_unique<Ring>();
    if (ring->open()) ring_ = std::move(ring);
}

SyncBatch::~SyncBatch() = default;

int SyncBatch::sync(std::span<const int> fds, bool dataOnly) {
    int failure = 0;
    while (!fds.empty()) {
        const std::span<const int> part =
            fds.first(ring_ ? std::min<size_t>(fds.size(), ring_->entries) : fds.size());
        int e = ring_ ? ring_->run(part, dataOnly) : -1;
        if (e < 0) {
            // A ring that stopped working leaves the rest to one fsync after another.
            ring_.reset();
            e = syncEach(part, dataOnly);
        }
        if (e != 0 && failure == 0) failure = e;
        fds = fds.subspan(part.size());
    }
    return failure;
}

}  // namespace veltrano
