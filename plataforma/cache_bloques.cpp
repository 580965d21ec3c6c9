#include "plataforma/cache_bloques.h"

namespace plat {

namespace {
// Set once this thread's closer has run: trivial, so still readable after it.
constinit thread_local bool closerDone = false;
}  // namespace

// Releases, when its thread ends, the caches of the thread that kept a block.
// Made on the first registration, so that it is destroyed after every
// thread-local object made later (which may still free into the caches) and
// before those made earlier (whose blocks then go to the heap).
struct BlockCacheCloser {
    static constexpr int kMax = 8;
    BlockCache* caches[kMax] = {};
    int n = 0;
    ~BlockCacheCloser() {
        for (int k = 0; k < n; ++k) {
            caches[k]->Release();
            caches[k]->closed_ = true;
        }
        closerDone = true;
    }
};

namespace {
thread_local BlockCacheCloser closer;
}  // namespace

void BlockCache::Release() noexcept {
    while (newest_ != nullptr) {
        Node* n = newest_;
        newest_ = n->next;
        ::operator delete(n);
    }
    oldest_ = nullptr;
    blocks_ = 0;
    bytes_ = 0;
}

void BlockCache::Unlink(Node* n) noexcept {
    if (n == newest_) {
        newest_ = n->next;
        if (newest_ == nullptr) oldest_ = nullptr;
    } else {
        n->prev->next = n->next;
        if (n->next != nullptr) {
            n->next->prev = n->prev;
        } else {
            oldest_ = n->prev;
        }
    }
    --blocks_;
    bytes_ -= n->bytes;
}

void* BlockCache::Search(std::size_t bytes) {
    for (Node* n = newest_ != nullptr ? newest_->next : nullptr; n != nullptr; n = n->next) {
        if (n->bytes != bytes) continue;
        Unlink(n);
        return n;
    }
    return ::operator new(bytes);
}

void BlockCache::MakeRoom(std::size_t bytes) noexcept {
    while (oldest_ != nullptr && (blocks_ == maxBlocks_ || bytes_ + bytes > maxBytes_)) {
        Node* n = oldest_;
        Unlink(n);
        ::operator delete(n);
    }
}

bool BlockCache::Register() noexcept {
    if (closerDone) return false;
    BlockCacheCloser& c = closer;
    if (c.n == BlockCacheCloser::kMax) return false;
    c.caches[c.n++] = this;
    registered_ = true;
    return true;
}

}  // namespace plat
