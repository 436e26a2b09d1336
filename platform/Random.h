// The program's one pseudo-random generator: the sample generator of the C
// standard's rand(), values 0 to 32767 from a seed. Our own copy rather than
// <cstdlib>'s, so that a seed gives the same draws on every platform and a
// test can replay them. The Sample command draws its poem from a generator
// of its own, seeded from the clock; the shaded buttons draw their grain
// from the process-wide one below, as rand() would. Plain C++.
#pragma once

#include <cstdint>

namespace metrova {

class CGeneradorRand {
 public:
  static constexpr int kMaximo = 32767;

  // Restarts the sequence; before any call it is that of seed 1.
  void Seed(std::uint32_t nSemilla) { m_nEstado = nSemilla; }
  // The next value, 0 to kMaximo.
  int Next() {
    m_nEstado = m_nEstado * 1103515245u + 12345u;
    return static_cast<int>((m_nEstado / 65536u) % 32768u);
  }

 private:
  std::uint32_t m_nEstado = 1;
};

constexpr int RAND_MAXIMUM = CGeneradorRand::kMaximo;

// The process-wide sequence, as srand() and rand() keep one.
inline CGeneradorRand& GeneradorComun() {
  static CGeneradorRand generador;
  return generador;
}
inline void SRand(unsigned int nSeed) { GeneradorComun().Seed(nSeed); }
inline int Rand() { return GeneradorComun().Next(); }

}  // namespace metrova
