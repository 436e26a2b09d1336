// Helpers shared by the engine tests: verses are written in UTF-8 in the
// tests and converted to the engine's Windows-1252 here.
#pragma once

#include <memory>
#include <string>

#include "engine/AlgoritMetrova.h"
#include "engine/Texto.h"

namespace prueba {

// Windows-1252 (Latin-1 part) back to UTF-8, for readable failure messages.
inline std::string U8(const std::string& s) {
  std::string o;
  for (unsigned char c : s) {
    if (c < 0x80) {
      o += static_cast<char>(c);
    } else {
      o += static_cast<char>(0xC0 | (c >> 6));
      o += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return o;
}

inline std::unique_ptr<CAlgoritMetrova> Analiza(const std::string& versoUtf8, bool bIgnoreComas = false,
                                                int nAcento = 5) {
  auto a = std::make_unique<CAlgoritMetrova>();
  a->ProcessVerso(metrova::L1(versoUtf8), bIgnoreComas, nAcento);
  return a;
}

// The syllables' display texts separated by spaces, each stressed one
// followed by "*": "é* ra se~u* na".
inline std::string Silabas(const CAlgoritMetrova& a) {
  std::string out;
  for (const CSilaba* s : a.m_arrSilaba) {
    if (!out.empty()) out += ' ';
    out += U8(s->m_strTexto);
    if (s->IsAcentuada()) out += '*';
  }
  return out;
}

}  // namespace prueba
