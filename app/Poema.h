// CPoema: the poem without a window. It holds one analysed verse per line of
// the poem (an empty line is an empty verse, the break between stanzas),
// the two options that steer every analysis, and the poem's text in and out.
// The window shows it through CFilasPoema, one grid row per verse; the batch
// export and the tests use it with no window at all.
//
// Invariants, checked where they can break:
//   - every entry of the verse list is a live analysis, never null;
//   - each analysis was made with the options as they stand now (an option
//     change analyses every verse again);
//   - every analysis leaves through one door, Avisa, before its per-word
//     lists are freed: whoever reads the poem as a whole (its metre, its
//     rhymes) listens there.
//
// Verse indexes are 0-based; the grid shows verse i on row i + 1. Text is
// Windows-1252 inside; files are converted at the edges (PoemaTexto).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LecturaViva.h"
#include "engine/AcentoPrincipal.h"
#include "engine/AlgoritMetrova.h"
#include "platform/Resultado.h"

// What the batch export made of each of its outputs.
// What GuardaSalidas did with each output. A result cancelled (a failure
// without a reason) is an output not written because the other failed.
struct CSalidasPoema {
  metrova::CResultado pdf;
  metrova::CResultado hoja;
  // Cells of the workbook whose text was cut to what a cell holds.
  std::size_t nCeldasCortadas = 0;
};

class CPoema {
 public:
  // The main stress as the analysis takes it: the 0-based syllable that must
  // carry it, or -1 for none. The program starts with syllable 6.
  static constexpr int kAcentoInicial = metrova::kAcentoInicial;
  // The syllable a user names (1-based: 4 to 8, 0 for none, as the option's
  // list and the command line offer them) as the option's value.
  static int AcentoDeSilaba(int nSilaba);
  // The rule that ties the main stress to the grid: the column of the
  // syllable that carries it (the poem table's), or -1.
  static int ColumnaAcento(int nAcento);

  // What happened to verse nVerso. Analizado: a new analysis stands there
  // (set, re-analysed, or toggled by the user); Insertado: a verse came in
  // there; Borrado: the verse is about to go (pVerso still valid);
  // Vaciado: the whole poem is about to be replaced (nVerso 0, no pVerso).
  enum class ECambio { Analizado, Insertado, Borrado, Vaciado };
  // The one hook every change of an analysis passes through. For a new
  // analysis (Analizado, Insertado) it runs before the analysis frees its
  // per-word lists, so the listener sees the whole of it; after a toggle
  // those lists are long gone, and only the syllables and counts changed.
  using FnCambio = std::function<void(ECambio nCambio, std::size_t nVerso, const CAlgoritMetrova* pVerso)>;
  void SetOnCambio(FnCambio fn) { m_fnCambio = std::move(fn); }

  // --- Options. Each setter analyses every verse again, which also undoes
  // the user's toggles; bHiato true keeps a comma between two words as a
  // hiatus.
  bool GetHiato() const { return m_bHiato; }
  int GetAcento() const { return m_nAcento; }
  // The same options as the analysis takes them (commas taken out when
  // there is no hiatus): the one place the window's sense of the option
  // becomes the engine's.
  metrova::COpcionesAnalisis GetOpcionesAnalisis() const;
  // nAcento: a value the program offers (metrova::IsAcentoValido);
  // anything else means none (-1).
  void SetOpciones(bool bHiato, int nAcento);
  void SetHiato(bool bHiato) { SetOpciones(bHiato, m_nAcento); }
  void SetAcento(int nAcento) { SetOpciones(m_bHiato, nAcento); }
  int GetColumnaAcento() const { return ColumnaAcento(m_nAcento); }

  // --- The verses
  std::size_t GetSize() const { return m_Versos.size(); }
  bool IsEmpty() const { return m_Versos.empty(); }
  const CAlgoritMetrova& GetVerso(std::size_t i) const;
  const std::vector<std::unique_ptr<CAlgoritMetrova>>& GetVersos() const { return m_Versos; }

  // Replaces verse i by the analysis of strTexto. False when there is no
  // verse i.
  bool SetVerso(std::size_t i, const std::string& strTexto);
  // A verse comes in at i (past the end: appended); the index it took.
  std::size_t InsertVerso(std::size_t i, const std::string& strTexto);
  bool EraseVerso(std::size_t i);
  void Clear();
  // Replaces the whole poem by these verse lines.
  void LoadVersos(std::vector<std::string> versos);
  // Replaces the poem by the lines of text (Windows-1252), chat lines
  // filtered as pasting does.
  void LoadTexto(const std::string& strTexto);
  // Analyses every verse again from its own text, with the options as they
  // stand.
  void ReanalyseVersos();
  // The double-click on syllable nSilaba (0-based) of verse nVerso: forces
  // or undoes the junction there. False when there is no such syllable or
  // nothing changed.
  bool ToggleSilaba(std::size_t nVerso, int nSilaba);

  // --- The poem read as a whole: its metres, rhyme letters and scheme, kept
  // in step with every change of a verse.
  CLecturaViva& GetLectura() const { return m_Lectura; }
  // "Ajustar al metro": every verse out of the poem's metre is given the
  // reading that fits it, made of the junction toggles a double-click makes
  // (and the junctions a comma blocks, which the metre may ask for). A
  // reading that would need other licences (they change the verse's
  // letters, and the verse is the person's) is not applied. The verses
  // changed, in order.
  std::vector<std::size_t> Ajusta();

  // --- Text in and out
  // The verses, each followed by strFinLinea.
  std::string GetTexto(const char* pszFinLinea = "\r\n") const;
  std::vector<std::string> GetLineas() const;
  // Reads a poem file in place of this poem; on failure the poem stays as
  // it was. *pLineaNul receives the line where a NUL byte cut the text (0:
  // none did).
  metrova::CResultado Lee(const std::string& strPath, std::size_t* pLineaNul = nullptr);
  // Writes the verses (UTF-8, CR LF after every line), replacing the file in
  // one step.
  metrova::CResultado Guarda(const std::string& strPath) const;

  // --- Exports, laid out as the window shows the poem on a screen
  // nHorzRes pixels wide (every size scales from 800). They draw with Qt
  // (fonts, PDF), so a QGuiApplication must exist; no widget is made.
  // The workbook that "Copiar a Excel" makes.
  metrova::CResultado GuardaHoja(const std::string& strPath, int nHorzRes = 800) const;
  // The printout that "Imprimir" makes, as a PDF file.
  metrova::CResultado GuardaPdf(const std::string& strPath, int nHorzRes = 800) const;
  // Either or both (an empty path is left out), from one layout, the two
  // written side by side and put in place together: when one fails, the
  // other is not written (its result is cancelled) and both targets stay
  // as they were. A poem that does not fit a sheet fails before anything
  // is drawn.
  CSalidasPoema GuardaSalidas(const std::string& strPdf, const std::string& strXlsx, int nHorzRes = 800) const;

 private:
  std::unique_ptr<CAlgoritMetrova> Analyse(const std::string& strTexto) const;
  // Tells the listener, then frees the analysis' working lists.
  void Avisa(ECambio nCambio, std::size_t i);
  void CheckInvariants() const;

  std::vector<std::unique_ptr<CAlgoritMetrova>> m_Versos;
  bool m_bHiato = true;
  int m_nAcento = kAcentoInicial;
  FnCambio m_fnCambio;
  // mutable: the reading works its results out when first asked for.
  mutable CLecturaViva m_Lectura;
};
