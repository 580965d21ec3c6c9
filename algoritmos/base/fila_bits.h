#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A row of bits, one per task, over 64-bit words: bit i is bit i % 64 of
// word i / 64. The static forms work on the words of a row laid inside a
// larger array (a matrix of rows). No bounds are checked but by assert.
class FilaBits {
  public:
    using Palabra = std::uint64_t;

    // Words that hold n bits.
    static constexpr std::size_t PalabrasPara(std::size_t n) { return (n + 63) / 64; }

    FilaBits() = default;
    // n bits, all clear.
    explicit FilaBits(std::size_t n) { Crea(n); }
    // Discards the bits: n bits, all clear.
    void Crea(std::size_t n) {
        bits_ = n;
        palabras_.assign(PalabrasPara(n), 0);
    }
    // Every bit clear, the size kept.
    void Limpia() { palabras_.assign(palabras_.size(), 0); }

    std::size_t size() const { return bits_; }
    std::size_t Palabras() const { return palabras_.size(); }
    Palabra* data() { return palabras_.data(); }
    const Palabra* data() const { return palabras_.data(); }
    std::span<const Palabra> Vista() const { return palabras_; }
    // Word w: bits 64 w to 64 w + 63.
    Palabra PalabraEn(std::size_t w) const {
        assert(w < palabras_.size());
        return palabras_[w];
    }

    void Pon(std::size_t i) {
        assert(i < bits_);
        Pon(palabras_.data(), i);
    }
    void Quita(std::size_t i) {
        assert(i < bits_);
        Quita(palabras_.data(), i);
    }
    // Bit i set to v.
    void Asigna(std::size_t i, bool v) {
        assert(i < bits_);
        Asigna(palabras_.data(), i, v);
    }
    bool Esta(std::size_t i) const {
        assert(i < bits_);
        return Esta(palabras_.data(), i);
    }
    std::size_t Cuenta() const { return Cuenta(palabras_); }
    // f(i) for every bit i set, in increasing i.
    template <class F>
    void ParaCada(F&& f) const {
        ParaCada(palabras_, f);
    }
    // f(i) for every bit i set, in increasing i, each cleared before f sees
    // it; a bit that f sets beyond i is visited too.
    template <class F>
    void SacaCada(F&& f) {
        for (std::size_t w = 0; w < palabras_.size(); ++w) {
            while (palabras_[w] != 0) {
                const std::size_t i =
                    w * 64 + static_cast<std::size_t>(std::countr_zero(palabras_[w]));
                palabras_[w] &= palabras_[w] - 1;
                f(i);
            }
        }
    }

    static void Pon(Palabra* palabras, std::size_t i) {
        palabras[i / 64] |= Palabra{1} << (i % 64);
    }
    static void Quita(Palabra* palabras, std::size_t i) {
        palabras[i / 64] &= ~(Palabra{1} << (i % 64));
    }
    static void Asigna(Palabra* palabras, std::size_t i, bool v) {
        Palabra& w = palabras[i / 64];
        const Palabra b = Palabra{1} << (i % 64);
        w = v ? w | b : w & ~b;
    }
    static bool Esta(const Palabra* palabras, std::size_t i) {
        return ((palabras[i / 64] >> (i % 64)) & 1u) != 0;
    }
    static std::size_t Cuenta(std::span<const Palabra> palabras) {
        std::size_t n = 0;
        for (const Palabra w : palabras) n += static_cast<std::size_t>(std::popcount(w));
        return n;
    }
    template <class F>
    static void ParaCada(std::span<const Palabra> palabras, F&& f) {
        for (std::size_t w = 0; w < palabras.size(); ++w)
            for (Palabra b = palabras[w]; b != 0; b &= b - 1)
                f(w * 64 + static_cast<std::size_t>(std::countr_zero(b)));
    }

  private:
    std::vector<Palabra> palabras_;
    std::size_t bits_ = 0;
};
