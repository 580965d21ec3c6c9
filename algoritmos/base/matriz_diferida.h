#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

// Owner of one matrix that may be made only when something first reads it.
// A run that keeps what the matrix says in a smaller form leaves how to make
// it (Difiere); get, * and -> make it then, once. Otherwise it is the
// unique_ptr it stands for: null, or owning the matrix given.
//
// Not for two threads at once: the first read writes the holder.
template <class M>
class MatrizDiferida {
  public:
    using Hacedor = std::function<std::unique_ptr<M>()>;

    MatrizDiferida() = default;
    // Implicit, as a unique_ptr converts from these.
    MatrizDiferida(std::nullptr_t) {}
    MatrizDiferida(std::unique_ptr<M> m) : m_(std::move(m)) {}
    MatrizDiferida(const MatrizDiferida&) = delete;
    MatrizDiferida& operator=(const MatrizDiferida&) = delete;

    MatrizDiferida& operator=(std::unique_ptr<M> m) {
        hacer_ = nullptr;
        m_ = std::move(m);
        return *this;
    }
    MatrizDiferida& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    void reset(M* p = nullptr) {
        hacer_ = nullptr;
        m_.reset(p);
    }
    // The matrix, of `filas` rows, is what `hacer` returns when first read.
    void Difiere(int filas, Hacedor hacer) {
        m_.reset();
        filas_ = filas;
        hacer_ = std::move(hacer);
    }
    bool Diferida() const { return static_cast<bool>(hacer_); }
    // Its rows, without making it.
    int Filas() const { return hacer_ ? filas_ : m_ ? m_->DimX() : 0; }

    M* get() const {
        if (hacer_) {
            std::unique_ptr<M> m = hacer_();
            hacer_ = nullptr;
            m_ = std::move(m);
        }
        return m_.get();
    }
    M& operator*() const { return *get(); }
    M* operator->() const { return get(); }
    explicit operator bool() const { return hacer_ || m_; }
    friend bool operator==(const MatrizDiferida& a, std::nullptr_t) { return !a; }

  private:
    mutable std::unique_ptr<M> m_;
    mutable Hacedor hacer_;
    int filas_ = 0;
};
