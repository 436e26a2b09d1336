/*
 * Recycles syllable memory and answers a few questions about a syllable's marked text. Each thread
 * keeps up to 256 freed blocks of exactly sizeof(CSilaba), which operator new hands out before
 * asking the global allocator; AddressSanitizer builds skip the reserve. Once the reserve is
 * destroyed at thread exit, both operators go straight to the global allocator.
 */
#include "engine/Silaba.h"

#include "engine/Texto.h"

using namespace metrova;

namespace {

// Under AddressSanitizer every syllable goes back to the allocator, so that
// a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kConReserva = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kConReserva = false;
#else
constexpr bool kConReserva = true;
#endif
#else
constexpr bool kConReserva = true;
#endif

struct Reserva {
  static constexpr int kMax = 256;
  void* libres[kMax];
  int n = 0;
  ~Reserva();
};

// Set once the thread's reserve is gone: syllables freed after that, by
// objects that outlive it, go straight back to the allocator.
thread_local bool bSinReserva = false;
thread_local Reserva reserva;

Reserva::~Reserva() {
  for (int i = 0; i < n; ++i) ::operator delete(libres[i]);
  n = 0;
  // A syllable deleted after this destructor would otherwise be pushed into an array that no
  // longer exists.
  bSinReserva = true;
}

}  // namespace

void* CSilaba::operator new(std::size_t n) {
  // Pops the most recently freed block; another size, an empty reserve or a destroyed one falls
  // back to the global allocator.
  if (kConReserva && n == sizeof(CSilaba) && !bSinReserva && reserva.n > 0) return reserva.libres[--reserva.n];
  return ::operator new(n);
}

void CSilaba::operator delete(void* p, std::size_t n) {
  // At most 256 blocks are kept per thread; beyond that, or for any other size, the block is freed
  // at once.
  if (kConReserva && n == sizeof(CSilaba) && !bSinReserva && reserva.n < Reserva::kMax) {
    reserva.libres[reserva.n++] = p;
    return;
  }
  ::operator delete(p);
}

std::unique_ptr<CSilaba> CSilaba::Clone() const {
  std::unique_ptr<CSilaba> q(new CSilaba);
  q->m_nFirstPalabra = m_nFirstPalabra;
  q->m_nMiddlePalabra = m_nMiddlePalabra;
  q->m_nLastPalabra = m_nLastPalabra;
  q->m_bBeginsPalabra = m_bBeginsPalabra;
  q->m_bEndsPalabra = m_bEndsPalabra;
  q->m_bSinalefa1 = m_bSinalefa1;
  q->m_bSinalefa2 = m_bSinalefa2;
  q->m_strSilaba = m_strSilaba;
  q->m_pAlgorit = m_pAlgorit;
  q->m_nIndex = m_nIndex;
  q->m_bAcento = m_bAcento;
  q->m_bAcentoPalabra = m_bAcentoPalabra;
  q->m_bAcento2 = m_bAcento2;
  q->m_bAcentoPalabra2 = m_bAcentoPalabra2;
  return q;
}

void CSilaba::SetAcentoGrafico() {
  int nTildes = 0;
  for (char c : m_strSilaba) {
    if (c == '~') {
      ++nTildes;
    } else if (c == ch::a_acute || c == ch::e_acute || c == ch::i_acute || c == ch::o_acute || c == ch::u_acute) {
      if (nTildes > 0) {
        // Any vowel after at least one "~" counts as the second part, so in "[la~él]" the é sets
        // m_bAcento2; these flags are only set, never cleared.
        m_bAcento2 = m_bAcentoPalabra2 = true;
      } else {
        m_bAcento = m_bAcentoPalabra = true;
      }
    }
  }
}

int CSilaba::FindInnerMarca(std::string& marca) const {
  const int len = static_cast<int>(m_strSilaba.size());
  for (const char* m : {"~", "."}) {
    int p = Find(m_strSilaba, m[0]);
    while (p != -1) {
      // Positions 1 and len-2 touch the brackets: in "[a~e]" (len 5) the "~" at 2 is inner and is
      // returned.
      if (p == 1) {
        p = Find(m_strSilaba, m[0], 2);
      } else if (p == len - 2) {
        p = Find(m_strSilaba, m[0], len - 1);
      } else {
        marca = m;
        return p;
      }
    }
  }
  marca.clear();
  return -1;
}

int CSilaba::FindEdgeMarca(std::string& marca) const {
  const int len = static_cast<int>(m_strSilaba.size());
  for (const char* m : {"~", "."}) {
    for (int p = Find(m_strSilaba, m[0]); p != -1; p = Find(m_strSilaba, m[0], p + 1)) {
      // In "[re.]" (len 5) the "." at 3 equals len-2, so it is returned.
      if (p == 1 || p == len - 2) {
        marca = m;
        return p;
      }
    }
  }
  marca.clear();
  return -1;
}
