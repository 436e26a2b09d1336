// The pseudo-random sequence of the classic C library: values 0 to 32767
// from a seed. Kept here, not taken from <cstdlib>, so that the grain of the
// shaded buttons is the same on every platform and tests can replay it.
#pragma once

namespace metrova {

constexpr int RAND_MAXIMUM = 32767;

// Restarts the sequence; the sequence before any call is that of seed 1.
void SRand(unsigned int nSeed);

// The next value, 0 to RAND_MAXIMUM.
int Rand();

}  // namespace metrova
