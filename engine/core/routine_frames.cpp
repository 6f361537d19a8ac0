#include "engine/core/routine_frames.h"

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace quarn::routine_frames {

namespace {

constexpr std::size_t kGrain = 16;  // the alignment the language asks of frames
constexpr std::size_t kLargestPooled = 2048;  // larger frames come from the general heap
constexpr std::size_t kBlocksPerChunk = 256;

struct FreeBlock {
    FreeBlock* next;
};

// One pool per block size; each thread has its own, as frames are made and ended on one thread.
class Pools {
public:
    void* allocate(std::size_t size) {
        Pool& pool = pools_[classOf(size)];
        if (!pool.free) grow(pool, (classOf(size) + 1) * kGrain);
        FreeBlock* block = pool.free;
        pool.free = block->next;
        return block;
    }
    void release(void* frame, std::size_t size) noexcept {
        Pool& pool = pools_[classOf(size)];
        auto* block = static_cast<FreeBlock*>(frame);
        block->next = pool.free;
        pool.free = block;
    }

private:
    struct Pool {
        FreeBlock* free = nullptr;
    };
    static std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
    void grow(Pool& pool, std::size_t blockSize) {
        auto chunk = std::make_unique<std::byte[]>(blockSize * kBlocksPerChunk + kGrain);
        std::byte* start = chunk.get() + (kGrain - reinterpret_cast<std::uintptr_t>(chunk.get()) % kGrain) % kGrain;
        // Linked back to front, so blocks are handed out in address order.
        for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(start + i * blockSize);
            block->next = pool.free;
            pool.free = block;
        }
        chunks_.push_back(std::move(chunk));
    }

    std::array<Pool, kLargestPooled / kGrain> pools_{};
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
};

// Never freed: a world kept in a static may end its routines after the thread's locals are gone.
Pools& pools() {
    thread_local Pools* perThread = new Pools;
    return *perThread;
}

}  // namespace

void* allocate(std::size_t size) {
    if (size > kLargestPooled) return ::operator new(size);
    return pools().allocate(size);
}

void release(void* frame, std::size_t size) noexcept {
    if (size > kLargestPooled) return ::operator delete(frame);
    pools().release(frame, size);
}

}  // namespace quarn::routine_frames
