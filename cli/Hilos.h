// Threads for the scanner's blocks of verses.
//
// The analysis needs little stack, so each thread gets a small one instead
// of the system's default (8 MB of address space apiece). A thread the
// system refuses (too many processes, no address space left) is not an
// error: Lanza says so and the caller does that share of the work itself.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <pthread.h>

namespace metrova::scan {

class CHilos {
 public:
  static constexpr size_t kPila = 2 << 20;  // stack bytes of each thread

  CHilos() = default;
  ~CHilos() { Espera(); }
  CHilos(const CHilos&) = delete;
  CHilos& operator=(const CHilos&) = delete;

  // Runs `trabajo` on a new thread; false, with nothing started, when the
  // system gives no thread (or no memory to describe one).
  bool Lanza(std::function<void()> trabajo);

  // Waits for every thread started.
  void Espera();

 private:
  std::vector<pthread_t> m_arrHilos;
};

}  // namespace metrova::scan
