#include "cli/Salidas.h"

#include <algorithm>
#include <cstring>

namespace metrova::scan {
namespace {

// The block a thread is filling: the store it belongs to, and its free room.
struct CBloqueHilo {
  uint64_t nId = 0;
  char* p = nullptr;
  size_t nLibre = 0;
};

thread_local CBloqueHilo t_bloque;

}  // namespace

std::atomic<uint64_t> CSalidas::s_nIds{0};

CSalidas::CSalidas(size_t nLineas) : m_lineas(nLineas), m_nId(++s_nIds) {}

char* CSalidas::Reserva(size_t n) {
  CBloqueHilo& b = t_bloque;
  if (b.nId == m_nId && b.nLibre >= n) {
    char* p = b.p;
    b.p += n;
    b.nLibre -= n;
    return p;
  }
  // A line longer than a quarter of a block gets one of its own, and the
  // thread's block keeps its room for the lines after it.
  const bool bAparte = n > kBloque / 4;
  const size_t tam = bAparte ? n : kBloque;
  std::unique_ptr<char[]> bloque(new char[tam]);
  char* p = bloque.get();
  {
    const std::lock_guard<std::mutex> l(m_mutex);
    m_bloques.push_back(std::move(bloque));
    m_nReservados += tam;
  }
  if (!bAparte) b = {m_nId, p + n, tam - n};
  return p;
}

void CSalidas::Pon(size_t i, std::string_view texto) {
  CLinea& l = m_lineas[i];
  if (texto.size() > l.n || l.p == nullptr) l.p = texto.empty() ? nullptr : Reserva(texto.size());
  if (!texto.empty()) std::memcpy(l.p, texto.data(), texto.size());
  l.n = texto.size();
}

}  // namespace metrova::scan
