#include "cli/Hilos.h"

#include <memory>
#include <new>

namespace metrova::scan {
namespace {

void* Ejecuta(void* p) {
  // The work catches what it can throw; nothing may cross the thread's edge.
  std::unique_ptr<std::function<void()>> trabajo(static_cast<std::function<void()>*>(p));
  (*trabajo)();
  return nullptr;
}

}  // namespace

bool CHilos::Lanza(std::function<void()> trabajo) {
  std::unique_ptr<std::function<void()>> p;
  try {
    m_arrHilos.reserve(m_arrHilos.size() + 1);
    p = std::make_unique<std::function<void()>>(std::move(trabajo));
  } catch (const std::bad_alloc&) {
    return false;
  }
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setstacksize(&attr, kPila);
  pthread_t hilo;
  const int error = pthread_create(&hilo, &attr, Ejecuta, p.get());
  pthread_attr_destroy(&attr);
  if (error != 0) return false;
  p.release();  // the thread owns it now
  m_arrHilos.push_back(hilo);
  return true;
}

void CHilos::Espera() {
  for (pthread_t hilo : m_arrHilos) pthread_join(hilo, nullptr);
  m_arrHilos.clear();
}

}  // namespace metrova::scan
