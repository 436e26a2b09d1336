// The poem read as a whole, kept up to date while the person types: the
// band's line with the poem's form, metres and scheme, the letters of the
// "Rima" column, which verses no reading brings to the poem's metre, and
// the metres "Ajustar al metro" fits the verses to.
//
// It mirrors the poem's verse list one entry per verse (CPoema feeds it
// every change of an analysis), keeping of each verse only its counts and
// its rhyme keys, so that a keystroke costs one verse and the poem-level
// results are worked out again only when asked for. Nothing here draws; the
// cells, the band and the exports ask.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/LecturaPoema.h"
#include "grid/GridCell.h"

class CAlgoritMetrova;

class CLecturaViva {
 public:
  void SetOpciones(bool bIgnoreComas, int nAcento);
  void Clear() { m_lector.Reset({}); }
  // Verse i (grid row i + 1) was analysed anew, came in, or went.
  void Set(std::size_t i, const CAlgoritMetrova& a);
  void Insert(std::size_t i, const CAlgoritMetrova& a);
  void Erase(std::size_t i);
  std::size_t GetSize() const { return m_lector.Size(); }
  // Lines i are a title or an author's line (a sample's), not verses: they
  // keep their counts but take no part in the poem's reading. Replaces the
  // marks given before.
  void SetEncabezados(const std::vector<std::size_t>& lineas);

  // What grid row nRow shows in the "Rima" column: its verse's letter, "-",
  // or "" for a line without syllables.
  std::string Letra(int nRow);
  // The band's line: "Soneto — endecasílabos — ABBA ABBA CDC DCD — rima
  // consonante" (Windows-1252); "" for a poem without verses.
  std::string Resumen();
  // The poem's metres, ascending.
  const std::vector<int>& Metros() { return m_lector.Metros(); }
  // The poem's metres by name, "Endecasílabos"; "" without verses.
  std::string NombreMetros();
  // Verse i counts no metre of the poem and its junctions reach none: a
  // reader would stop at it.
  bool FueraDeMetro(std::size_t i);
  // The same for every verse at once: one entry per verse, 1 when out.
  void FueraDeMetro(std::vector<char>& fuera);

  const metrova::COpcionesAnalisis& GetOpciones() const { return m_op; }

 private:
  metrova::CLectorPoema m_lector;
  metrova::COpcionesAnalisis m_op;
};

// A cell of the "Rima" column: its text is its row's rhyme letter, asked
// for when it is shown; it keeps none of its own.
class CRimaCell : public CGridCell {
 public:
  void SetLectura(CLecturaViva* p) { m_pLectura = p; }
  std::string GetTextAt(int nRow, int nCol) const override;

 private:
  CLecturaViva* m_pLectura = nullptr;
};
