// The poem read as a whole, kept up to date while the person types: the
// band's line with the poem's form, metres, scheme and dominant rhythm, the
// letters of the "Rima" column, the stresses of the "Ritmo" column, which verses no reading brings to the poem's metre,
// and the metres "Ajustar al metro" fits the verses to.
//
// It mirrors the poem's verse list one entry per verse (CPoema feeds it
// every change of an analysis), keeping of each verse only its counts and
// its rhyme keys, so that a keystroke costs one verse and the poem-level
// results are worked out again only when asked for. Nothing here draws; the
// cells (CeldasLectura.h), the band and the exports ask.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/LecturaPoema.h"
#include "engine/Ritmo.h"

class CAlgoritMetrova;

class CLecturaViva {
 public:
  // The options the verses were analysed with.
  void SetOpciones(const metrova::COpcionesAnalisis& op);
  void Clear() {
    m_lector.Reset({});
    m_ritmos.clear();
    m_nombres.clear();
  }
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
  // The rhythm of grid row nRow's verse as it is analysed (its stresses as a
  // reader hears them, over its own count): what the "Ritmo" column shows
  // ("3-6-10") and its tip names ("endecasílabo melódico"). Empty for a line
  // without syllables.
  const metrova::CRitmo& Ritmo(int nRow) const;
  // The named rhythm most verses have ("endecasílabo heroico"), the first by
  // name on a tie; "" when no verse has one. A verse that lacks a stress its
  // metre needs names no rhythm.
  std::string RitmoDominante() const;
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
  // One rhythm per verse, read when the verse is, and how many verses have
  // each rhythm by name: a keystroke reads one verse's rhythm.
  void CuentaRitmo(const metrova::CRitmo& r, int nCambio);

  metrova::CLectorPoema m_lector;
  metrova::COpcionesAnalisis m_op;
  std::vector<metrova::CRitmo> m_ritmos;
  std::map<std::string, int> m_nombres;
};
