// A grid laid out and filled the way the program shows a poem, for the
// widget tests, the screenshot and the benchmarks: a header row, the verse
// number, the verse, its syllable count, 16 syllable columns and six count
// columns; every size scaled from an 800-pixel-wide screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AlgoritMetrova.h"
#include "grid/GridCtrl.h"
#include "grid/VerseCells.h"

namespace poemgrid {

constexpr int kSilabaCols = 16;
constexpr int kColumns = kSilabaCols + 9;

inline int Scale(int n, int nScreen) { return n * nScreen / 800; }

// Lays the grid out for nVerses verse rows, with the cell classes and the
// header texts, every size scaled for a screen nScreen pixels wide.
void Layout(CGridCtrl& grid, int nVerses, int nScreen = 800);

// Writes one analysed verse into row r: texts, colours, marks, fonts.
void ShowVerso(CGridCtrl& grid, int r, CAlgoritMetrova& verso, int nAcento, int nScreen = 800);

// Analyses every verse and shows it; the analyses live as long as the
// returned list.
std::vector<std::unique_ptr<CAlgoritMetrova>> Fill(CGridCtrl& grid, const std::vector<std::string>& versos,
                                                   int nScreen = 800);

// A short poem of the project's own, in Windows-1252.
const std::vector<std::string>& SamplePoem();

}  // namespace poemgrid
