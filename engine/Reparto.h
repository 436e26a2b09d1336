// Lines of a poem shared out among threads.
//
// The analysis objects share nothing, so the verses of a long poem can be
// read on several threads at once. ParaTramos cuts [0, n) into runs of
// nTramo and lets the threads take them one after another, so that a thread
// slowed by harder verses (those the fitting has to search) takes fewer; the
// calling thread is one of them. Only the scanner asks for more than one.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace metrova {

// Calls fn(desde, hasta) over runs that cover [0, n) exactly once, on up to
// nHilos threads, and returns when every run is done. An exception out of
// fn (memory running out, say) stops the runs not yet started and is
// thrown again here once every thread has stopped.
template <class Fn>
void ParaTramos(size_t n, size_t nHilos, size_t nTramo, Fn&& fn) {
  nTramo = std::max<size_t>(1, nTramo);
  const size_t nTramos = (n + nTramo - 1) / nTramo;
  nHilos = std::clamp<size_t>(nHilos, 1, std::max<size_t>(1, nTramos));
  if (nHilos == 1) {
    if (n > 0) fn(size_t{0}, n);
    return;
  }
  std::atomic<size_t> siguiente{0};
  std::atomic<bool> parar{false};
  std::exception_ptr error;
  std::mutex mError;
  auto trabaja = [&] {
    try {
      for (;;) {
        const size_t t = siguiente.fetch_add(1);
        if (t >= nTramos || parar) return;
        fn(t * nTramo, std::min(n, (t + 1) * nTramo));
      }
    } catch (...) {
      const std::lock_guard<std::mutex> l(mError);
      if (!error) error = std::current_exception();
      parar = true;
    }
  };
  std::vector<std::thread> hilos;
  hilos.reserve(nHilos - 1);
  for (size_t h = 1; h < nHilos; ++h) {
    // A thread the system will not give only leaves the work to the others.
    try {
      hilos.emplace_back(trabaja);
    } catch (...) {
      break;
    }
  }
  trabaja();
  for (std::thread& h : hilos) h.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace metrova
