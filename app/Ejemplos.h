// The sample poems behind the Sample command.
//
// example.dat holds any number of poems, each opened by a line that begins
// with "<" and closed by a line that begins with ">"; the lines between are
// the poem's lines, empty ones included. A "<" while a poem is open starts
// the next poem, a poem left open ends with the file, and lines outside any
// poem are ignored. The file is read once at start-up; when it yields no poem
// the Sample command shows a built-in sonnet instead.
//
// Plain C++ (no widgets), so that it builds and tests without a display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Random.h"

class CEjemplos {
 public:
  using CLineas = std::vector<std::string>;  // Windows-1252 lines

  static constexpr int kRandMax = metrova::CGeneradorRand::kMaximo;
  static constexpr const char* kArchivo = "example.dat";

  std::vector<CLineas> m_Ejemplos;      // one entry per poem, lines in file order
  metrova::CGeneradorRand m_Generador;  // seeded by SeedRandom

  // Replaces the samples by the poems of the file at path (UTF-8 when valid,
  // otherwise Windows-1252). False when the file cannot be read or holds no
  // poem.
  bool LoadEjemplos(const std::string& path);

  // Seeds the generator from the clock; once per run.
  void SeedRandom();

  // An integer from low to high: low + r * (high - low) / 32767 for the
  // generator's next value r, truncated toward zero. high itself is drawn
  // only when r is 32767.
  int RandomInRange(int low, int high);

  // The lines the Sample command shows: a sample drawn at random, or the
  // built-in sonnet when there are none. Draws one number only when there
  // are samples.
  const CLineas& PickLineas();

  // The pure parts of the above, for tests.
  static uint32_t SemillaDe(int64_t nSegundos, int nMilisegundos);
  static int ScaleToRange(int r, int low, int high);

  // The lines of a sample that are headings, not verses: its title (a first
  // block of at most two lines, a blank line after it) and its author (a
  // last block of one line, a blank line before it). Indexes, ascending.
  static std::vector<std::size_t> Encabezados(const CLineas& lineas);

  // The built-in sonnet: 20 lines (an empty line before each stanza and
  // before the author's name, which is the last line).
  static const CLineas& PoemaInterno();

  // Where example.dat is, given the folder of the executable: beside it (the
  // build tree), else in ../share/metrova (an installed program). "" when
  // neither exists.
  static std::string FindEjemplos(const std::string& folder);
};
