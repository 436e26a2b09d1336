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

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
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
  // The range named by a text; an invalid one when the text is not a cell,
  // a rectangle of cells or a run of whole columns.
  CRangoHoja Range(const std::string& strRango);

  // 0-based; null when the operations never touched the cell.
  const CCeldaHoja* GetCelda(int nFila, int nColumna) const;
  // Null when no operation touched the column.
  const CColumnaHoja* GetColumna(int nColumna) const;
  const std::map<std::pair<int, int>, CCeldaHoja>& GetCeldas() const { return m_mapCeldas; }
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
  // Frees what only makes building the sheet quicker, once it is built; a
  // later change makes it again.
  void FreeIndice() { m_indice = CIndiceCeldas(); }

 private:
  friend class CRangoHoja;
  friend class CInteriorHoja;
  friend class CBordesHoja;
  friend class CFuenteHoja;
  CCeldaHoja& Celda(int nFila, int nColumna);
  template <class F>
  void ForEachFormato(const CRangoHoja& r, F fn);
  template <class F>
  void ForEachBorde(const CRangoHoja& r, bool bInterior, F fn);
  void SetBorde(int nFila, int nColumna, int nLado, const CBordeHoja& borde);

  std::map<std::pair<int, int>, CCeldaHoja> m_mapCeldas;  // (row, column)
  std::map<int, CColumnaHoja> m_mapColumnas;

  // Where each cell touched so far lives in m_mapCeldas, by row and column:
  // the operations reach every cell of a range several times (a border
  // touches a cell and its neighbour on each side), and a map lookup each
  // time was a good part of making a sheet. Map nodes never move, so the
  // pointers hold as long as the map, moves included; a copy of the sheet
  // starts without an index and makes its own.
  class CIndiceCeldas {
   public:
    CIndiceCeldas() = default;
    CIndiceCeldas(const CIndiceCeldas&) {}
    CIndiceCeldas& operator=(const CIndiceCeldas&) {
      m_arrFilas.clear();
      return *this;
    }
    CIndiceCeldas(CIndiceCeldas&&) = default;
    CIndiceCeldas& operator=(CIndiceCeldas&&) = default;
    CCeldaHoja* Get(int nFila, int nColumna) const {
      if (nFila < 0 || nColumna < 0 || static_cast<size_t>(nFila) >= m_arrFilas.size()) return nullptr;
      const std::vector<CCeldaHoja*>& fila = m_arrFilas[static_cast<size_t>(nFila)];
      return static_cast<size_t>(nColumna) < fila.size() ? fila[static_cast<size_t>(nColumna)] : nullptr;
    }
    void Set(int nFila, int nColumna, CCeldaHoja* pCelda) {
      if (nFila < 0 || nColumna < 0) return;
      if (static_cast<size_t>(nFila) >= m_arrFilas.size()) m_arrFilas.resize(static_cast<size_t>(nFila) + 1);
      std::vector<CCeldaHoja*>& fila = m_arrFilas[static_cast<size_t>(nFila)];
      if (static_cast<size_t>(nColumna) >= fila.size()) fila.resize(static_cast<size_t>(nColumna) + 1, nullptr);
      fila[static_cast<size_t>(nColumna)] = pCelda;
    }

   private:
    std::vector<std::vector<CCeldaHoja*>> m_arrFilas;
  };
  CIndiceCeldas m_indice;
};

// "A" for 0, "Z" for 25, "AA" for 26...
std::string HojaColumnName(int nColumna);
