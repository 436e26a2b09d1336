// A worksheet held in memory and saved as an .xlsx workbook.
//
// The poem export describes its workbook as a sequence of spreadsheet
// operations: take a range by its text, set its column width, alignment,
// fill, borders, values, frame and font. CHoja replays those operations with
// the spreadsheet's own rules, so that later steps override earlier ones
// exactly as they would there, and Guarda writes the result with
// libxlsxwriter. Nothing here needs a window system.
//
// The rules kept:
//
// - A range text is "B2:B15", "C7" or whole columns "A:A", "C:Y". A range
//   whose corners are given in the wrong order ("B2:B1") covers the rectangle
//   between them ("B1:B2"), as the spreadsheet normalises it.
// - A cell comes into being the first time an operation touches it and then
//   starts from its column's format, as a fresh cell in a formatted column
//   does in the spreadsheet.
// - Whole-column ranges set the columns' own format (width, alignment, font,
//   fill, borders) and change every cell of those columns that exists.
//   Values cannot be given to whole columns.
// - Borders().Set... changes every edge of every cell of the range, inner
//   edges included; BorderAround changes only the range's outer edges.
//   Every cell keeps its four edges; setting an edge also sets the shared
//   edge of the neighbouring cell, so that the last write decides what the
//   user sees on either side.
// - SetValue with a text that starts with an apostrophe stores the rest as
//   text and marks the cell with the quote prefix; a plain decimal number
//   ("12", "-3", "2.5") is stored as a number, anything else as text, and ""
//   clears the value. Texts are Windows-1252.
// - Colours are given as indexes into the spreadsheet's default palette of 56
//   colours and stored as 0xRRGGBB.
//
// Setters return false, and change nothing, for an invalid range or a value
// outside what is modelled.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/GuardaArchivo.h"
#include "platform/Resultado.h"

// Codes of the spreadsheet's object model, as the export passes them.
constexpr int kHojaAlineaGeneral = 1;
constexpr int kHojaAlineaCentro = -4108;
constexpr int kHojaAlineaIzquierda = -4131;
constexpr int kHojaAlineaDerecha = -4152;

constexpr int kHojaLineaContinua = 1;
constexpr int kHojaLineaGuiones = -4115;
constexpr int kHojaLineaPuntos = -4118;
constexpr int kHojaLineaDoble = -4119;
constexpr int kHojaLineaNinguna = -4142;

constexpr int kHojaGrosorFino = 2;    // thin
constexpr int kHojaGrosorMinimo = 1;  // hairline
constexpr int kHojaGrosorMedio = -4138;
constexpr int kHojaGrosorGrueso = 4;

constexpr int kHojaColorAutomatico = -4105;
constexpr int kHojaColorNinguno = -4142;

// 0xRRGGBB of a palette index 1 to 56, or -1.
int HojaPaletteColor(int nIndex);

constexpr int kHojaFilas = 1048576;
constexpr int kHojaColumnas = 16384;
// The most characters a cell's text may hold.
constexpr std::size_t kHojaCaracteresCelda = 32767;

// One edge of a cell. m_nColor is 0xRRGGBB, or -1 for the automatic colour.
struct CBordeHoja {
  int m_nEstilo = kHojaLineaNinguna;
  int m_nGrosor = kHojaGrosorFino;
  int m_nColor = -1;
  auto operator<=>(const CBordeHoja&) const = default;
};

enum { kBordeIzquierdo, kBordeSuperior, kBordeDerecho, kBordeInferior };

struct CFormatoHoja {
  int m_nAlineacion = kHojaAlineaGeneral;
  int m_nRelleno = -1;        // 0xRRGGBB of a solid fill, -1 none
  int m_nColorTrama = -1;     // pattern colour, -1 automatic
  CBordeHoja m_arrBordes[4];  // indexed by kBordeIzquierdo...
  std::string m_strFuente;    // font name, empty for the workbook's default
  bool m_bComilla = false;    // quote prefix: the value was typed as text
  auto operator<=>(const CFormatoHoja&) const = default;
};

struct CCeldaHoja {
  enum Tipo { kVacia, kTexto, kNumero };
  Tipo m_nTipo = kVacia;
  std::string m_strTexto;  // Windows-1252
  double m_dNumero = 0;
  CFormatoHoja m_formato;
};

struct CColumnaHoja {
  double m_dAncho = -1;  // in characters; -1 leaves the default width
  bool m_bFormato = false;
  CFormatoHoja m_formato;
};

class CHoja;
class CInteriorHoja;
class CBordesHoja;
class CFuenteHoja;

// A rectangle of the sheet, 0-based and inclusive, as Range returns it.
// It refers to its sheet and must not outlive it.
class CRangoHoja {
 public:
  bool IsValid() const { return m_pHoja != nullptr; }
  bool IsColumnas() const { return m_bColumnas; }
  int GetPrimeraFila() const { return m_nFila1; }
  int GetUltimaFila() const { return m_nFila2; }
  int GetPrimeraColumna() const { return m_nCol1; }
  int GetUltimaColumna() const { return m_nCol2; }

  bool SetColumnWidth(double dAncho) const;
  bool SetHorizontalAlignment(int nAlineacion) const;
  bool SetValue(const std::string& strValor) const;
  // The colour: the palette index wins; clrBgr (0x00BBGGRR) counts only when
  // the index is automatic, and -1 means that none was given.
  bool BorderAround(int nEstilo, int nGrosor, int nColorIndex, long clrBgr = -1) const;
  CInteriorHoja Interior() const;
  CBordesHoja Borders() const;
  CFuenteHoja Font() const;

 private:
  friend class CHoja;
  friend class CInteriorHoja;
  friend class CBordesHoja;
  friend class CFuenteHoja;
  CHoja* m_pHoja = nullptr;
  bool m_bColumnas = false;
  int m_nFila1 = 0, m_nCol1 = 0, m_nFila2 = 0, m_nCol2 = 0;
};

// The fill of a range.
class CInteriorHoja {
 public:
  explicit CInteriorHoja(const CRangoHoja& r) : m_rango(r) {}
  // A palette index gives a solid fill; automatic or none removes it.
  bool SetColorIndex(int nIndex);
  bool SetPatternColor(std::uint32_t clrBgr);  // a 0x00BBGGRR colour
  bool SetPatternColorIndex(int nIndex);

 private:
  CRangoHoja m_rango;
};

// Every edge of every cell of a range.
class CBordesHoja {
 public:
  explicit CBordesHoja(const CRangoHoja& r) : m_rango(r) {}
  // A colour given to an edge without a line draws it continuous, as the
  // spreadsheet does.
  bool SetColorIndex(int nIndex);
  bool SetLineStyle(int nEstilo);

 private:
  CRangoHoja m_rango;
};

class CFuenteHoja {
 public:
  explicit CFuenteHoja(const CRangoHoja& r) : m_rango(r) {}
  bool SetName(const std::string& strNombre);  // Windows-1252
 private:
  CRangoHoja m_rango;
};

class CHoja {
 public:
  CHoja();

  // The range named by a text; an invalid one when the text is not a cell,
  // a rectangle of cells or a run of whole columns.
  CRangoHoja Range(const std::string& strRango);
  // One cell, 0-based: Range("C2") is Cell(1, 2). Invalid outside the sheet.
  CRangoHoja Cell(int nFila, int nColumna);

  // 0-based; empty when the operations never touched the cell.
  std::optional<CCeldaHoja> GetCelda(int nFila, int nColumna) const;
  // How many cells the operations touched.
  std::size_t CountCeldas() const { return m_nCeldas; }
  // Null when no operation touched the column.
  const CColumnaHoja* GetColumna(int nColumna) const;
  const std::map<int, CColumnaHoja>& GetColumnas() const { return m_mapColumnas; }

  // Writes the sheet as a one-sheet .xlsx workbook through the program's
  // safe save (platform/GuardaArchivo): written beside the target and put in
  // its place only when complete, so a failure leaves any file already there
  // untouched. A failure gives the reason alone, in Spanish ("la carpeta no
  // existe"), for the caller to say what could not be saved; the library
  // prints nothing of its own.
  metrova::CResultado Guarda(const std::string& strPath) const;
  // Guarda in two steps, for a caller that puts the file in place only once
  // something else has succeeded: Prepara checks strPath and writes the
  // whole workbook into archivo's temporary file; Coloca puts it in place.
  // An archivo that is never placed leaves nothing behind. The same reasons
  // as Guarda.
  metrova::CResultado Prepara(metrova::CArchivoNuevo& archivo, const std::string& strPath) const;
  static metrova::CResultado Coloca(metrova::CArchivoNuevo& archivo);

 private:
  friend class CRangoHoja;
  friend class CInteriorHoja;
  friend class CBordesHoja;
  friend class CFuenteHoja;

  // What one operation changes in a cell's format: a field and its value.
  // The sheet shares formats between cells, so an operation is told by what
  // it does rather than run on a format in place; the same change on the
  // same format then gives the same shared format without building it again.
  struct SCambioFormato {
    enum ECampo : std::uint8_t { kAlineacion, kRelleno, kTrama, kComilla, kFuente, kBorde };
    ECampo nCampo = kAlineacion;
    int nLado = 0;     // kBorde: kBordeIzquierdo...
    int nValor = 0;    // the field's value; for kFuente, the font's number in the sheet
    CBordeHoja borde;  // kBorde: the edge's new line
    auto operator<=>(const SCambioFormato&) const = default;

    static SCambioFormato De(ECampo nCampo, int nValor) {
      SCambioFormato c;
      c.nCampo = nCampo;
      c.nValor = nValor;
      return c;
    }
  };

  // A cell as the sheet keeps it: its format is a number in m_arrFormatos.
  // A poem's sheet has hundreds of thousands of cells and a few hundred
  // formats, so each cell holding a whole format (fonts and borders
  // included) made the sheet several times larger and slower to build.
  struct SCeldaGuardada {
    std::string strTexto;  // Windows-1252
    double dNumero = 0;
    std::uint32_t nFormato = 0;
    CCeldaHoja::Tipo nTipo = CCeldaHoja::kVacia;
    bool bExiste = false;
  };
  using Fila = std::vector<SCeldaGuardada>;

  // The cell, made when the operations first reach it. Cells are reached
  // millions of times in a long poem's sheet: the common case stays here.
  SCeldaGuardada& Celda(int nFila, int nColumna) {
    const auto f = static_cast<std::size_t>(nFila), c = static_cast<std::size_t>(nColumna);
    if (f < m_arrFilas.size() && c < m_arrFilas[f].size() && m_arrFilas[f][c].bExiste) return m_arrFilas[f][c];
    return CeldaNueva(nFila, nColumna);
  }
  SCeldaGuardada& CeldaNueva(int nFila, int nColumna);
  // The number of the format, added to the table when it is new.
  std::uint32_t IdFormato(const CFormatoHoja& f);
  // The number of format nFormato changed as cambio says.
  std::uint32_t Cambia(std::uint32_t nFormato, const SCambioFormato& cambio);
  void CambiaColumna(int nColumna, const SCambioFormato& cambio);
  std::uint32_t IdFormatoColumna(int nColumna) const {
    const auto c = static_cast<std::size_t>(nColumna);
    return c < m_arrFormatoColumna.size() ? m_arrFormatoColumna[c] : 0;
  }
  void ForEachFormato(const CRangoHoja& r, const SCambioFormato& cambio);
  void ForEachFormato(const CRangoHoja& r, SCambioFormato::ECampo nCampo, int nValor) {
    ForEachFormato(r, SCambioFormato::De(nCampo, nValor));
  }
  // The change made on a whole format (a column's, or one to add to the
  // table); arrFuentes names the fonts by their numbers.
  static void Aplica(CFormatoHoja& f, const SCambioFormato& c, const std::vector<std::string>& arrFuentes);
  template <class F>
  void ForEachBorde(const CRangoHoja& r, bool bInterior, F fn);
  void SetBorde(int nFila, int nColumna, int nLado, const CBordeHoja& borde);
  int IdFuente(const std::string& strNombre);

  std::vector<Fila> m_arrFilas;  // by row, each by column
  std::size_t m_nCeldas = 0;
  std::size_t m_nAnchoFilas = 0;  // the widest row so far
  std::map<int, CColumnaHoja> m_mapColumnas;
  std::vector<std::uint32_t> m_arrFormatoColumna;  // by column: its format's number

  // Every distinct format of the sheet, the default one first, and what
  // each operation made of each: a range repeats the same change on cells
  // of the same format again and again.
  std::vector<CFormatoHoja> m_arrFormatos;
  std::map<CFormatoHoja, std::uint32_t> m_mapIdFormato;
  struct SClaveCambio {
    std::uint32_t nFormato;
    SCambioFormato cambio;
    auto operator<=>(const SClaveCambio&) const = default;
  };
  struct SHashCambio {
    std::size_t operator()(const SClaveCambio& k) const;
  };
  std::unordered_map<SClaveCambio, std::uint32_t, SHashCambio> m_mapCambios;
  struct SCambioReciente {
    SClaveCambio clave{~std::uint32_t{0}, {}};  // no format has that number
    std::uint32_t nFormato = 0;
  };
  std::array<SCambioReciente, 64> m_arrRecientes{};
  std::vector<std::string> m_arrFuentes;  // the fonts named, by number
};

// "A" for 0, "Z" for 25, "AA" for 26...
std::string HojaColumnName(int nColumna);
