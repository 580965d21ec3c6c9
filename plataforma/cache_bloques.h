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
// oldest kept go back first. A request looks through the kept blocks newest
// first, so it is meant for one size or for few blocks. Whatever a thread
// keeps is freed when the thread ends (it registers on the first block kept);
// a block freed after that goes straight to the heap. Under AddressSanitizer
// nothing is kept, so that a use after free is still caught.
class BlockCache {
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
    // A kept block holds its links: smaller ones are never kept.
    static constexpr std::size_t kMinBytes = 3 * sizeof(void*);

    constexpr BlockCache(std::size_t maxBlocks, std::size_t maxBytes) noexcept
        : maxBlocks_(maxBlocks), maxBytes_(maxBytes) {}
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;

    // A block of `bytes`: the latest kept of that size, else a new one from
    // ::operator new.
    void* Allocate(std::size_t bytes) {
        if constexpr (kActive) {
            Node* n = newest_;
            if (n != nullptr) {
                if (n->bytes != bytes) return Search(bytes);
                newest_ = n->next;
                if (newest_ == nullptr) oldest_ = nullptr;
                --blocks_;
                bytes_ -= bytes;
                return n;
            }
        }
        return ::operator new(bytes);
    }

    // Keeps `p`, a block of `bytes` from Allocate or ::operator new, or frees it.
    void Free(void* p, std::size_t bytes) noexcept {
        if constexpr (kActive) {
            if (!closed_ && bytes >= kMinBytes && bytes <= maxBytes_ && maxBlocks_ > 0 &&
                (registered_ || Register())) {
                if (blocks_ == maxBlocks_ || bytes_ + bytes > maxBytes_) MakeRoom(bytes);
                Node* n = ::new (p) Node{newest_, nullptr, bytes};
                if (newest_ != nullptr) {
                    newest_->prev = n;
                } else {
                    oldest_ = n;
                }
                newest_ = n;
                ++blocks_;
                bytes_ += bytes;
                return;
            }
        }
        ::operator delete(p);
    }

    // Frees every block kept now.
    void Release() noexcept;

    std::size_t Blocks() const {
        return blocks_;
    }
    std::size_t Bytes() const {
        return bytes_;
    }
    // Whether its thread has ended (or is ending): nothing is kept any more.
    bool Closed() const {
        return closed_;
    }

  private:
    // A kept block, linked newest to oldest. The newest one's prev is not
    // kept up to date: only that of a block behind another is ever read.
    struct Node {
        Node* next;
        Node* prev;
        std::size_t bytes;
    };
    // Allocate when the newest kept is of another size.
    void* Search(std::size_t bytes);
    // Frees the oldest kept until a block of `bytes` fits.
    void MakeRoom(std::size_t bytes) noexcept;
    // Asks the thread's end to release this cache; false when it cannot.
    bool Register() noexcept;
    void Unlink(Node* n) noexcept;
    friend struct BlockCacheCloser;

    Node* newest_ = nullptr;
    Node* oldest_ = nullptr;
    std::size_t blocks_ = 0;
    std::size_t bytes_ = 0;
    std::size_t maxBlocks_;
    std::size_t maxBytes_;
    bool registered_ = false;
    bool closed_ = false;
};

}  // namespace plat
