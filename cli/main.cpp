#include <unistd.h>

#include <cstdio>

#include "cli/Escaner.h"

int main(int argc, char** argv) {
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  std::vector<std::string> args(argv + 1, argv + argc);
  return metrova::scan::Main(args, stdout, stderr, isatty(STDOUT_FILENO) != 0);
}
