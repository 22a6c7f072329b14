#pragma once

#include <memory>
#include <span>

namespace veltrano {

// Makes many files durable at once: one fsync per file, all handed to the
// kernel together through an io_uring, so that the file system serves them
// with a few journal commits and disk flushes instead of one after another
// (about a millisecond each), and without flushing what other programs
// wrote, as syncfs would. Where io_uring is missing (an old kernel, a
// sandbox that forbids it) the same fsyncs run one after another.
class SyncBatch {
public:
    enum class Way { Together, OneByOne };
    explicit SyncBatch(Way way = Way::Together);
    ~SyncBatch();
    SyncBatch(const SyncBatch&) = delete;
    SyncBatch& operator=(const SyncBatch&) = delete;

    // fsync of every descriptor (fdatasync when dataOnly); 0 when all of
    // them succeeded, else the errno of one that failed.
    int sync(std::span<const int> fds, bool dataOnly);
    // Whether the fsyncs go to the kernel together.
    bool together() const { return ring_ != nullptr; }

private:
    struct Ring;
    std::unique_ptr<Ring> ring_;
};

}  // namespace veltrano
