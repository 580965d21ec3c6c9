#include "plataforma/cache_bloques.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace {

using plat::BlockCache;
using plat::BlockCacheCore;

// Caches of the tests: thread-local, as their users declare them.
constinit thread_local BlockCache<> pequena{4, 1000};
constinit thread_local BlockCache<> grande{3, 1 << 20};

class CacheBloques : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!BlockCacheCore::kActive) GTEST_SKIP() << "nothing is kept under AddressSanitizer";
        pequena.Release();
        grande.Release();
    }
    void TearDown() override {
        pequena.Release();
        grande.Release();
    }
};

TEST_F(CacheBloques, DevuelveElUltimoGuardadoDelMismoTamano) {
    void* a = pequena.Allocate(64);
    void* b = pequena.Allocate(64);
    pequena.Free(a, 64);
    pequena.Free(b, 64);
    EXPECT_EQ(pequena.Blocks(), 2u);
    EXPECT_EQ(pequena.Bytes(), 128u);
    EXPECT_EQ(pequena.Allocate(64), b);
    EXPECT_EQ(pequena.Allocate(64), a);
    EXPECT_EQ(pequena.Blocks(), 0u);
    void* c = pequena.Allocate(64);  // none kept: a new one
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    for (void* p : {a, b, c}) ::operator delete(p);
}

TEST_F(CacheBloques, BuscaPorTamanoEntreLosGuardados) {
    void* a = grande.Allocate(100);
    void* b = grande.Allocate(200);
    void* c = grande.Allocate(300);
    grande.Free(a, 100);
    grande.Free(b, 200);
    grande.Free(c, 300);
    EXPECT_EQ(grande.Allocate(200), b);  // from the middle
    EXPECT_EQ(grande.Allocate(100), a);  // the oldest
    EXPECT_EQ(grande.Allocate(300), c);  // the newest, last one left
    EXPECT_EQ(grande.Blocks(), 0u);
    EXPECT_EQ(grande.Bytes(), 0u);
    grande.Free(a, 100);
    grande.Free(b, 200);
    EXPECT_EQ(grande.Allocate(200), b);
    grande.Free(b, 200);
    grande.Free(c, 300);
    EXPECT_EQ(grande.Allocate(100), a);  // now at the end, behind two
    EXPECT_EQ(grande.Blocks(), 2u);
    ::operator delete(a);
}

struct CasoCota {
    const char* nombre;
    std::vector<std::size_t> liberados;  // sizes freed in this order
    std::vector<std::size_t> quedan;     // sizes kept after, newest first
};

class CotaCache : public CacheBloques, public ::testing::WithParamInterface<CasoCota> {};

// pequena keeps 4 blocks and 1000 bytes at most: the oldest go first.
TEST_P(CotaCache, LosMasAntiguosSalenPrimero) {
    const CasoCota& c = GetParam();
    for (const std::size_t b : c.liberados) pequena.Free(::operator new(b), b);
    std::size_t total = 0;
    for (const std::size_t b : c.quedan) total += b;
    EXPECT_EQ(pequena.Blocks(), c.quedan.size());
    EXPECT_EQ(pequena.Bytes(), total);
    // Each size kept is found, once.
    for (const std::size_t b : c.quedan) ::operator delete(pequena.Allocate(b));
    EXPECT_EQ(pequena.Blocks(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cotas, CotaCache,
    ::testing::Values(CasoCota{"Bloques", {32, 40, 48, 56, 64}, {64, 56, 48, 40}},
                      CasoCota{"Bytes", {400, 300, 200, 500}, {500, 200, 300}},
                      CasoCota{"MayorQueElTotal", {100, 1001}, {100}},
                      CasoCota{"MenorQueSusEnlaces", {100, BlockCacheCore::kMinBytes - 1}, {100}},
                      CasoCota{"JustoElTotal", {1000}, {1000}},
                      // The oldest of the size freed: that one goes instead.
                      CasoCota{"MismoTamano", {100, 100, 100, 100, 100}, {100, 100, 100, 100}},
                      CasoCota{"ComoElMasAntiguo", {400, 300, 400}, {400, 300}},
                      CasoCota{"VariosSalen", {300, 300, 300, 900}, {900}}),
    [](const auto& p) { return std::string(p.param.nombre); });

// Of one size: a free list, bounded in blocks (and so in bytes).
constinit thread_local BlockCache<32> deUnTamano{3, 1 << 20};
constinit thread_local BlockCache<32> pocosBytes{10, 70};

TEST_F(CacheBloques, DeUnTamanoSoloEse) {
    void* a = deUnTamano.Allocate(32);
    void* b = deUnTamano.Allocate(32);
    void* otro = deUnTamano.Allocate(48);
    deUnTamano.Free(a, 32);
    deUnTamano.Free(otro, 48);  // to the heap
    deUnTamano.Free(b, 32);
    EXPECT_EQ(deUnTamano.Blocks(), 2u);
    EXPECT_EQ(deUnTamano.Bytes(), 64u);
    void* c = deUnTamano.Allocate(48);  // not one of them
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    ::operator delete(c);
    EXPECT_EQ(deUnTamano.Allocate(32), b);
    EXPECT_EQ(deUnTamano.Allocate(32), a);
    for (int k = 0; k < 5; ++k) deUnTamano.Free(::operator new(32), 32);
    EXPECT_EQ(deUnTamano.Blocks(), 3u);
    ::operator delete(a);
    ::operator delete(b);
    deUnTamano.Release();
    EXPECT_EQ(deUnTamano.Blocks(), 0u);
}

TEST_F(CacheBloques, DeUnTamanoCotaEnBytes) {
    for (int k = 0; k < 5; ++k) pocosBytes.Free(::operator new(32), 32);
    EXPECT_EQ(pocosBytes.Blocks(), 2u);  // 70 bytes hold two
    pocosBytes.Release();
}

TEST_F(CacheBloques, CadaHiloTieneLaSuya) {
    void* a = pequena.Allocate(64);
    pequena.Free(a, 64);
    void* otro = nullptr;
    std::size_t guardadosAlli = 99;
    std::thread([&] {
        guardadosAlli = pequena.Blocks();
        otro = pequena.Allocate(64);
        ::operator delete(otro);
    }).join();
    EXPECT_EQ(guardadosAlli, 0u);
    EXPECT_NE(otro, a);
    EXPECT_EQ(pequena.Blocks(), 1u);
}

// What a thread left in its caches when it ended, seen by an object of the
// thread destroyed after them.
std::atomic<int> bloquesAlFinal{-1};
std::atomic<int> cerradaAlFinal{-1};
std::atomic<int> guardaDespues{-1};
struct Testigo {
    ~Testigo() {
        bloquesAlFinal = static_cast<int>(pequena.Blocks());
        cerradaAlFinal = pequena.Closed() ? 1 : 0;
        // A block freed after the end goes to the heap.
        pequena.Free(::operator new(64), 64);
        guardaDespues = static_cast<int>(pequena.Blocks());
    }
};

TEST_F(CacheBloques, SeVaciaAlAcabarSuHilo) {
    std::thread([] {
        // Made before the first block is kept, so destroyed after the caches close.
        static thread_local Testigo testigo;
        (void)&testigo;
        for (int k = 0; k < 3; ++k) pequena.Free(::operator new(64), 64);
        EXPECT_EQ(pequena.Blocks(), 3u);
        EXPECT_FALSE(pequena.Closed());
    }).join();
    EXPECT_EQ(bloquesAlFinal, 0);
    EXPECT_EQ(cerradaAlFinal, 1);
    EXPECT_EQ(guardaDespues, 0);
}

TEST(CacheBloquesSanitizador, SinCacheTodoVaAlMonton) {
    // Active or not, what is given back is usable and what is freed is let go.
    constinit thread_local BlockCache<> cache{2, 1000};
    void* a = cache.Allocate(64);
    cache.Free(a, 64);
    void* b = cache.Allocate(64);
    EXPECT_EQ(a == b, BlockCacheCore::kActive);
    EXPECT_EQ(cache.Blocks(), 0u);
    cache.Free(b, 64);
    EXPECT_EQ(cache.Blocks(), BlockCacheCore::kActive ? 1u : 0u);
    cache.Release();
}

}  // namespace
