#include <unistd.h>

#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "cli/Escaner.h"

namespace {

#if defined(__GLIBC__)
// A poem read whole is kept in memory until its metres are known, and on a
// kernel that backs memory with huge pages only where a program asks
// (transparent huge pages in "madvise" mode) its tens of megabytes cost a
// page fault every 4 KB: a tenth of a fitted scan's time. glibc's malloc
// asks for huge pages when its tunable says so, but reads the tunable only
// as a program starts; so the scanner starts itself once more with it set.
// Nothing has been read or written yet; if that start fails, this one goes
// on as it was. Only the options that read a file whole ask for it: the
// plain scan works in small blocks and would pay the second start for
// nothing.
bool LeeEntero(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") break;
    if (a == "--ajustar" || a == "--poema" || a.starts_with("--metro")) return true;
  }
  return false;
}

// Valgrind runs the program inside itself and would run a second start
// outside (its /proc/self/exe is the tool): there the scanner stays as it is.
bool BajoValgrind() {
  const char* precarga = std::getenv("LD_PRELOAD");
  return precarga != nullptr && std::strstr(precarga, "vgpreload") != nullptr;
}

void PideHugePages(int argc, char** argv) {
  if (!LeeEntero(argc, argv)) return;
  constexpr const char* kVariable = "GLIBC_TUNABLES";
  constexpr const char* kAjuste = "glibc.malloc.hugetlb=1";
  const char* valor = std::getenv(kVariable);
  const std::string antes = valor != nullptr ? valor : "";
  if (antes.find("glibc.malloc.hugetlb") != std::string::npos) return;  // set by the user, or by us
  std::string modo;
  std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), modo);
  if (modo.find("[madvise]") == std::string::npos) return;
  if (BajoValgrind()) return;
  if (setenv(kVariable, (antes.empty() ? std::string() : antes + ":").append(kAjuste).c_str(), 1) != 0) return;
  execv("/proc/self/exe", argv);
  if (valor != nullptr)
    setenv(kVariable, antes.c_str(), 1);
  else
    unsetenv(kVariable);
}
#endif

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  PideHugePages(argc, argv);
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
