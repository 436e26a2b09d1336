#include "chrome/Random.h"

#include <cstdint>

namespace metrova {

namespace {

// The linear congruential step of the classic C run-time library.
std::uint32_t g_nState = 1;

}  // namespace

void SRand(unsigned int nSeed) { g_nState = nSeed; }

int Rand() {
  g_nState = g_nState * 214013u + 2531011u;
  return static_cast<int>((g_nState >> 16) & 0x7FFF);
}

}  // namespace metrova
