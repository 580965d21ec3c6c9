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
    BlockCacheCore* caches[kMax] = {};
    int n = 0;
    ~BlockCacheCloser() {
        for (int k = 0; k < n; ++k) {
            caches[k]->Release();
            caches[k]->open_ = false;
            caches[k]->closed_ = true;
        }
        closerDone = true;
    }
};

namespace {
thread_local BlockCacheCloser closer;
}  // namespace

void BlockCacheCore::Release() noexcept {
    while (newest_ != nullptr) {
        Node* n = newest_;
        newest_ = n->next;
        ::operator delete(n);
    }
    oldest_ = nullptr;
    blocks_ = 0;
    bytes_ = 0;
}

void* BlockCacheCore::Search(std::size_t bytes) {
    for (Node *antes = newest_, *n = newest_->next; n != nullptr; antes = n, n = n->next) {
        if (n->bytes != bytes) continue;
        antes->next = n->next;
        if (n == oldest_) oldest_ = antes;
        --blocks_;
        bytes_ -= bytes;
        return n;
    }
    return ::operator new(bytes);
}

bool BlockCacheCore::MakeRoom(std::size_t bytes) noexcept {
    if (bytes > maxBytes_) return false;
    while (blocks_ >= maxBlocks_ || bytes_ + bytes > maxBytes_) {
        // Letting the oldest go would leave what letting this one go leaves.
        if (newest_ == nullptr || oldest_->bytes == bytes) return false;
        Node* antes = newest_;
        if (antes == oldest_) {
            newest_ = nullptr;
        } else {
            while (antes->next != oldest_) antes = antes->next;
            antes->next = nullptr;
        }
        blocks_ -= 1;
        bytes_ -= oldest_->bytes;
        ::operator delete(oldest_);
        oldest_ = newest_ == nullptr ? nullptr : antes;
    }
    return true;
}

bool BlockCacheCore::Open() noexcept {
    if (closed_ || closerDone) return false;
    BlockCacheCloser& c = closer;
    if (c.n == BlockCacheCloser::kMax) return false;
    c.caches[c.n++] = this;
    open_ = true;
    return true;
}

}  // namespace plat
