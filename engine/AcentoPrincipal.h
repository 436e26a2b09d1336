// The main-stress option: the one syllable every verse must stress, or none.
//
// People name the syllable 1-based (the option's list in the window, the
// command lines, the Python module); the analysis takes it 0-based. This is
// the one place that holds the default, the syllables offered and the
// conversion between the two, so every way in accepts the same values.
#pragma once

#include <optional>

namespace metrova {

// No syllable has to carry the main stress.
inline constexpr int kSinAcento = -1;
// The program starts with the main stress on syllable 6 (0-based 5).
inline constexpr int kAcentoInicial = 5;
// The syllables (1-based) a person may name, besides 0 for none: the
// hemistich stresses of the common metres.
inline constexpr int kSilabaAcentoMin = 4;
inline constexpr int kSilabaAcentoMax = 8;

// The analysis' value (0-based, or kSinAcento) for the syllable a person names
// (1-based, 0 for none); nothing when it is not one the program offers.
constexpr std::optional<int> AcentoDeSilaba(int nSilaba) {
  if (nSilaba == 0) return kSinAcento;
  if (nSilaba < kSilabaAcentoMin || nSilaba > kSilabaAcentoMax) return std::nullopt;
  return nSilaba - 1;
}

// The syllable a person would name (1-based, 0 for none) for a value.
constexpr int SilabaDeAcento(int nAcento) { return nAcento >= 0 ? nAcento + 1 : 0; }

// Whether the analysis' value is one the program offers.
constexpr bool IsAcentoValido(int nAcento) { return AcentoDeSilaba(SilabaDeAcento(nAcento)) == nAcento; }

}  // namespace metrova
