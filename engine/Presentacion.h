// The texts the counts are shown with, in the grid and in metrova-scan.
#pragma once

#include <string>

namespace metrova {

// A syllable count with the verse-end adjustment: "11", "7+1", "8-1"; empty
// for 0, so that a verse without syllables shows nothing.
inline std::string TextoCuenta(int n, int nFinal) {
  if (n == 0) return std::string();
  std::string s = std::to_string(n);
  if (nFinal > 0) s += "+1";
  if (nFinal < 0) s += "-1";
  return s;
}

// A count without adjustment (words, synalephas, dieresis, syneresis); empty for 0.
inline std::string TextoValor(int v) { return v == 0 ? std::string() : std::to_string(v); }

}  // namespace metrova
