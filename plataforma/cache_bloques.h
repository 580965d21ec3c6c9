#pragma once

#include <cstddef>
#include <new>

namespace plat {

// Blocks of memory one thread freed, kept for its next requests of the same
// size instead of going back to the general heap each time (a schedule makes
// and drops an interval per piece; one schedule after another makes and drops
// matrices of one size, whose fresh pages would be faulted and zeroed again).
//
// Declare it `constinit thread_local`: it is trivial, so that reaching it
// costs no initialisation check (in the initial-exec TLS model, no lookup
// either), and each thread has its own. Bounded in blocks and in bytes: the
// oldest kept go back first (a block of the oldest one's size is let go
// instead, which leaves the same). Whatever a thread keeps is freed when the
// thread ends (it registers on the first block kept); a block freed after
// that goes straight to the heap. Under AddressSanitizer nothing is kept, so
// that a use after free is still caught.
//
// BlockCache<n> keeps blocks of n bytes only (others go to the heap) on a
// bare free list; BlockCache<> keeps any size from kMinBytes on, and a
// request looks through the kept blocks newest first, so it is meant for few
// blocks.
class BlockCacheCore {
  public:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kActive = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kActive = false;
#else
    static constexpr bool kActive = true;
#endif
#else
    static constexpr bool kActive = true;
#endif
    // A kept block holds its link and size: smaller ones are never kept.
    static constexpr std::size_t kMinBytes = 2 * sizeof(void*);

    BlockCacheCore(const BlockCacheCore&) = delete;
    BlockCacheCore& operator=(const BlockCacheCore&) = delete;

    // Frees every block kept now.
    void Release() noexcept;

    std::size_t Blocks() const {
        return blocks_;
    }
    // Whether its thread has ended (or is ending): nothing is kept any more.
    bool Closed() const {
        return closed_;
    }

  protected:
    constexpr BlockCacheCore(std::size_t maxBlocks, std::size_t maxBytes) noexcept
        : maxBlocks_(maxBlocks), maxBytes_(maxBytes) {}

    // A kept block, linked newest to oldest (`bytes` kept by BlockCache<> only).
    struct Node {
        Node* next;
        std::size_t bytes;
    };
    // Allocate when the newest kept is of another size.
    void* Search(std::size_t bytes);
    // Lets the oldest go until a block of `bytes` fits; false when it is
    // that block which goes instead.
    bool MakeRoom(std::size_t bytes) noexcept;
    // Registers with the thread's end on the first block kept; false once
    // the thread has ended.
    bool Open() noexcept;
    friend struct BlockCacheCloser;

    Node* newest_ = nullptr;
    Node* oldest_ = nullptr;  // meaningful while a block is kept
    std::size_t blocks_ = 0;
    std::size_t bytes_ = 0;  // BlockCache<> only
    std::size_t maxBlocks_;
    std::size_t maxBytes_;
    bool open_ = false;  // registered and its thread not ended
    bool closed_ = false;
};

template <std::size_t kSize = 0>
class BlockCache : public BlockCacheCore {
    static_assert(kSize == 0 || kSize >= sizeof(Node), "a kept block holds its link");

    // Of one size, the bound in bytes is one in blocks.
    static constexpr std::size_t MaxBlocks(std::size_t maxBlocks, std::size_t maxBytes) {
        if (kSize == 0 || maxBlocks <= maxBytes / (kSize == 0 ? 1 : kSize)) return maxBlocks;
        return maxBytes / kSize;
    }

  public:
    constexpr BlockCache(std::size_t maxBlocks, std::size_t maxBytes) noexcept
        : BlockCacheCore(MaxBlocks(maxBlocks, maxBytes), maxBytes) {}

    // A block of `bytes`: the latest kept of that size, else a new one from
    // ::operator new.
    void* Allocate(std::size_t bytes) {
        if constexpr (kActive) {
            Node* n = newest_;
            if (n != nullptr && (kSize == 0 || bytes == kSize)) {
                if constexpr (kSize == 0) {
                    if (n->bytes != bytes) return Search(bytes);
                    bytes_ -= bytes;
                }
                newest_ = n->next;  // oldest_ is left as it is when none remains
                --blocks_;
                return n;
            }
        }
        return ::operator new(bytes);
    }

    // Keeps `p`, a block of `bytes` from Allocate or ::operator new, or frees it.
    void Free(void* p, std::size_t bytes) noexcept {
        if constexpr (kActive) {
            if constexpr (kSize != 0) {
                if (bytes == kSize && (open_ || Open()) && blocks_ < maxBlocks_) {
                    Node* n = ::new (p) Node;  // its size is not written
                    n->next = newest_;
                    newest_ = n;
                    ++blocks_;
                    return;
                }
            } else {
                if (bytes >= kMinBytes && (open_ || Open()) &&
                    ((blocks_ < maxBlocks_ && bytes_ + bytes <= maxBytes_) || MakeRoom(bytes))) {
                    Node* n = ::new (p) Node{newest_, bytes};
                    if (newest_ == nullptr) oldest_ = n;
                    newest_ = n;
                    ++blocks_;
                    bytes_ += bytes;
                    return;
                }
            }
        }
        ::operator delete(p);
    }

    std::size_t Bytes() const { return kSize == 0 ? bytes_ : blocks_ * kSize; }
};

}  // namespace plat
