// The inside of the analysis, for the engine itself.
//
// CAlgoritMetrova shows its callers the analysis and the double-click; the
// list operations and the stages that make the analysis stay private. The few
// places that must work on one analysis from outside the class come in here,
// by name, and nowhere else:
//
//  - the fitting search (Metro.cpp) and the rhythm (Ritmo.cpp) try their
//    toggles on copies of one reading instead of analysing the verse again;
//  - the engine tests check one stage on its own, or the list's invariants.
//
// The window, the scanner, the Python module and the benchmarks never include
// this file: what they need is public in AlgoritMetrova.h or Analisis.h.
#pragma once

#include <cstddef>
#include <string>

#include "engine/AlgoritMetrova.h"

class CTallerMetrova {
 public:
  // Makes `a` the same analysis as `o`, syllable for syllable.
  static void CopyFrom(CAlgoritMetrova& a, const CAlgoritMetrova& o) { a.CopyFrom(o); }

  // The list against its count (see CAlgoritMetrova::IsListaCoherente).
  static bool IsListaCoherente(const CAlgoritMetrova& a, int nFuera) { return a.IsListaCoherente(nFuera); }
  static int GetFueraDeLista(const CAlgoritMetrova& a) { return a.GetFueraDeLista(); }

  // Single stages, each as ProcessVerso runs it.
  static void Normaliza(CAlgoritMetrova& a, bool bIgnoreComas) { a.Normaliza(bIgnoreComas); }
  static void Silabea(CAlgoritMetrova& a) { a.Silabea(); }
  static void BuildLista(CAlgoritMetrova& a) { a.BuildLista(); }
  static void ComputeAcentos(CAlgoritMetrova& a) { a.ComputeAcentos(); }
  static void UpdateTextos(CAlgoritMetrova& a) { a.UpdateTextos(); }
  static bool SplitSilaba(CAlgoritMetrova& a, CSilaba* s, int pos, const std::string& marca, bool bRecompute) {
    return a.SplitSilaba(s, pos, marca, bRecompute);
  }
  static bool JoinSilaba(CAlgoritMetrova& a, CSilaba* x, CSilaba* y, const std::string& marca) {
    return a.JoinSilaba(x, y, marca);
  }
  static int FindValle(const CAlgoritMetrova& a, const CSilaba* s) { return a.FindValle(s); }

  // The memory of syllabified words of this thread.
  static size_t PalabrasRecordadas() { return CAlgoritMetrova::PalabrasRecordadas(); }
  static size_t BytesRecordados() { return CAlgoritMetrova::BytesRecordados(); }
};
