#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>

#include "cli/Escaner.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // One heap for all threads. glibc would give each thread an arena of its
  // own, reserving 64 MB of address space apiece for a few used; under a
  // limit on address space (ulimit -v) that left no room to run. The
  // threads' small allocations mostly stay in their own caches anyway.
  mallopt(M_ARENA_MAX, 1);
#endif
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  std::vector<std::string> args(argv + 1, argv + argc);
  return metrova::scan::Main(args, stdout, stderr, isatty(STDOUT_FILENO) != 0);
}
