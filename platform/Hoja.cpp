#include "platform/Hoja.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "platform/Archivos.h"
#include "platform/ComillasXlsx.h"
#include "platform/Encoding.h"
#include "platform/GuardaArchivo.h"

namespace {

// The spreadsheet's default palette, indexes 1 to 56.
constexpr int kPaleta[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

int RgbFromBgr(std::uint32_t clr) {
  return static_cast<int>(((clr & 0xFF) << 16) | (clr & 0xFF00) | ((clr >> 16) & 0xFF));
}

bool IsLineStyle(int n) {
  return n == kHojaLineaContinua || n == kHojaLineaGuiones || n == kHojaLineaPuntos || n == kHojaLineaDoble ||
         n == kHojaLineaNinguna;
}

bool IsWeight(int n) {
  return n == kHojaGrosorMinimo || n == kHojaGrosorFino || n == kHojaGrosorMedio || n == kHojaGrosorGrueso;
}

// Reads letters at text[i] as a column, 0-based; -1 when there are none or
// they go beyond the last column.
int ParseColumna(const std::string& s, size_t& i) {
  int n = 0;
  size_t nLetras = 0;
  while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) {
    n = n * 26 + (std::toupper(static_cast<unsigned char>(s[i])) - 'A' + 1);
    ++i;
    if (++nLetras > 3) return -1;
  }
  if (nLetras == 0 || n > kHojaColumnas) return -1;
  return n - 1;
}

// Reads digits at text[i] as a row, 0-based; -1 when there are none or the
// row is outside the sheet.
int ParseFila(const std::string& s, size_t& i) {
  long n = 0;
  size_t nDigitos = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    n = n * 10 + (s[i] - '0');
    ++i;
    if (++nDigitos > 7) return -1;
  }
  if (nDigitos == 0 || n < 1 || n > kHojaFilas) return -1;
  return static_cast<int>(n - 1);
}

// A plain decimal number as the spreadsheet would take it from typed text.
// Longer numbers stay text rather than lose digits.
bool ParseNumero(const std::string& s, double& d) {
  size_t i = 0, nDigitos = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const size_t nInicio = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++nDigitos;
  if (i == nInicio) return false;
  if (i < s.size() && s[i] == '.') {
    const size_t nPunto = ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++nDigitos;
    if (i == nPunto) return false;
  }
  if (i != s.size() || nDigitos > 15) return false;
  // The nearest double, whatever the locale, as the C library reads it.
  const auto [pFin, error] = std::from_chars(s.data(), s.data() + s.size(), d);
  return error == std::errc() && pFin == s.data() + s.size();
}

}  // namespace

int HojaPaletteColor(int nIndex) { return nIndex >= 1 && nIndex <= 56 ? kPaleta[nIndex - 1] : -1; }

std::string HojaColumnName(int nColumna) {
  std::string s;
  for (int n = nColumna + 1; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
  return s;
}

// ---------------------------------------------------------------------------
// The sheet

CRangoHoja CHoja::Range(const std::string& strRango) {
  CRangoHoja r;
  size_t i = 0;
  const int nCol1 = ParseColumna(strRango, i);
  if (nCol1 < 0) return r;
  if (i < strRango.size() && strRango[i] == ':') {
    // Whole columns: "A:A", "C:Y".
    ++i;
    const int nCol2 = ParseColumna(strRango, i);
    if (nCol2 < 0 || i != strRango.size()) return r;
    r.m_bColumnas = true;
    r.m_nFila1 = 0;
    r.m_nFila2 = kHojaFilas - 1;
    r.m_nCol1 = std::min(nCol1, nCol2);
    r.m_nCol2 = std::max(nCol1, nCol2);
    r.m_pHoja = this;
    return r;
  }
  const int nFila1 = ParseFila(strRango, i);
  if (nFila1 < 0) return r;
  int nCol2 = nCol1, nFila2 = nFila1;
  if (i < strRango.size()) {
    if (strRango[i] != ':') return r;
    ++i;
    nCol2 = ParseColumna(strRango, i);
    if (nCol2 < 0) return r;
    nFila2 = ParseFila(strRango, i);
    if (nFila2 < 0 || i != strRango.size()) return r;
  }
  // Corners in any order name the rectangle between them.
  r.m_nFila1 = std::min(nFila1, nFila2);
  r.m_nFila2 = std::max(nFila1, nFila2);
  r.m_nCol1 = std::min(nCol1, nCol2);
  r.m_nCol2 = std::max(nCol1, nCol2);
  r.m_pHoja = this;
  return r;
}

CHoja::CHoja() : m_arrFormatos(1) { m_mapIdFormato.emplace(CFormatoHoja(), 0); }

CRangoHoja CHoja::Cell(int nFila, int nColumna) {
  CRangoHoja r;
  if (nFila < 0 || nFila >= kHojaFilas || nColumna < 0 || nColumna >= kHojaColumnas) return r;
  r.m_nFila1 = r.m_nFila2 = nFila;
  r.m_nCol1 = r.m_nCol2 = nColumna;
  r.m_pHoja = this;
  return r;
}

std::optional<CCeldaHoja> CHoja::GetCelda(int nFila, int nColumna) const {
  if (nFila < 0 || nColumna < 0 || static_cast<size_t>(nFila) >= m_arrFilas.size()) return std::nullopt;
  const Fila& fila = m_arrFilas[static_cast<size_t>(nFila)];
  if (static_cast<size_t>(nColumna) >= fila.size() || !fila[static_cast<size_t>(nColumna)].bExiste) return std::nullopt;
  const SCeldaGuardada& g = fila[static_cast<size_t>(nColumna)];
  CCeldaHoja celda;
  celda.m_nTipo = g.nTipo;
  celda.m_strTexto = g.strTexto;
  celda.m_dNumero = g.dNumero;
  celda.m_formato = m_arrFormatos[g.nFormato];
  return celda;
}

const CColumnaHoja* CHoja::GetColumna(int nColumna) const {
  auto it = m_mapColumnas.find(nColumna);
  return it == m_mapColumnas.end() ? nullptr : &it->second;
}

CHoja::SCeldaGuardada& CHoja::CeldaNueva(int nFila, int nColumna) {
  const auto f = static_cast<size_t>(nFila), c = static_cast<size_t>(nColumna);
  if (f >= m_arrFilas.size()) m_arrFilas.resize(f + 1);
  Fila& fila = m_arrFilas[f];
  if (c >= fila.size()) {
    // Rows of a sheet tend to be as wide as each other: a new row takes the
    // widest width at once rather than growing a column at a time.
    m_nAnchoFilas = std::max(m_nAnchoFilas, c + 1);
    if (fila.capacity() < c + 1) fila.reserve(m_nAnchoFilas);
    fila.resize(c + 1);
  }
  SCeldaGuardada& celda = fila[c];
  if (!celda.bExiste) {
    // A new cell starts from its column's format.
    celda.bExiste = true;
    celda.nFormato = IdFormatoColumna(nColumna);
    ++m_nCeldas;
  }
  return celda;
}

std::uint32_t CHoja::IdFormato(const CFormatoHoja& f) {
  auto [it, bNuevo] = m_mapIdFormato.try_emplace(f, static_cast<std::uint32_t>(m_arrFormatos.size()));
  if (bNuevo) m_arrFormatos.push_back(f);
  return it->second;
}

void CHoja::Aplica(CFormatoHoja& f, const SCambioFormato& c, const std::vector<std::string>& arrFuentes) {
  switch (c.nCampo) {
    case SCambioFormato::kAlineacion: f.m_nAlineacion = c.nValor; break;
    case SCambioFormato::kRelleno: f.m_nRelleno = c.nValor; break;
    case SCambioFormato::kTrama: f.m_nColorTrama = c.nValor; break;
    case SCambioFormato::kComilla: f.m_bComilla = c.nValor != 0; break;
    case SCambioFormato::kFuente: f.m_strFuente = arrFuentes[static_cast<size_t>(c.nValor)]; break;
    case SCambioFormato::kBorde: f.m_arrBordes[c.nLado] = c.borde; break;
  }
}

std::size_t CHoja::SHashCambio::operator()(const SClaveCambio& k) const {
  // Two words of the key's fields, each multiplied through: cheap, and the
  // few changes of a sheet spread well.
  const SCambioFormato& c = k.cambio;
  const auto u = [](int n) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)); };
  const std::uint64_t w1 = k.nFormato | u(c.nValor) << 32;
  const std::uint64_t w2 = u(c.borde.m_nColor) ^ u(c.borde.m_nEstilo) << 24 ^ u(c.borde.m_nGrosor) << 40 ^
                           static_cast<std::uint64_t>(c.nCampo) << 56 ^ u(c.nLado) << 60;
  std::uint64_t h = w1 * 0x9E3779B97F4A7C15ULL ^ w2 * 0xC2B2AE3D27D4EB4FULL;
  h ^= h >> 32;  // the high bits down to the low ones a table takes
  h *= 0xD6E8FEB86659FD93ULL;
  return static_cast<std::size_t>(h ^ (h >> 32));
}

std::uint32_t CHoja::Cambia(std::uint32_t nFormato, const SCambioFormato& cambio) {
  const SClaveCambio clave{nFormato, cambio};
  // A frame or a fill repeats the same few changes cell after cell: they
  // are kept where their hash points, one each, before the whole map.
  SCambioReciente& reciente = m_arrRecientes[SHashCambio()(clave) % m_arrRecientes.size()];
  if (reciente.clave == clave) return reciente.nFormato;
  std::uint32_t nNuevo = 0;
  if (auto it = m_mapCambios.find(clave); it != m_mapCambios.end()) {
    nNuevo = it->second;
  } else {
    CFormatoHoja f = m_arrFormatos[nFormato];
    Aplica(f, cambio, m_arrFuentes);
    nNuevo = IdFormato(f);
    m_mapCambios.emplace(clave, nNuevo);
  }
  reciente = {clave, nNuevo};
  return nNuevo;
}

void CHoja::CambiaColumna(int nColumna, const SCambioFormato& cambio) {
  CColumnaHoja& col = m_mapColumnas[nColumna];
  col.m_bFormato = true;
  Aplica(col.m_formato, cambio, m_arrFuentes);
  const auto c = static_cast<size_t>(nColumna);
  if (c >= m_arrFormatoColumna.size()) m_arrFormatoColumna.resize(c + 1, 0);
  m_arrFormatoColumna[c] = IdFormato(col.m_formato);
}

int CHoja::IdFuente(const std::string& strNombre) {
  for (size_t i = 0; i < m_arrFuentes.size(); ++i)
    if (m_arrFuentes[i] == strNombre) return static_cast<int>(i);
  m_arrFuentes.push_back(strNombre);
  return static_cast<int>(m_arrFuentes.size() - 1);
}

// The change on every cell of the range; for whole columns, on the columns'
// formats and on the cells of those columns that exist.
void CHoja::ForEachFormato(const CRangoHoja& r, const SCambioFormato& cambio) {
  if (r.m_bColumnas) {
    for (int c = r.m_nCol1; c <= r.m_nCol2; ++c) CambiaColumna(c, cambio);
    for (Fila& fila : m_arrFilas)
      for (int c = r.m_nCol1; c <= r.m_nCol2 && static_cast<size_t>(c) < fila.size(); ++c)
        if (SCeldaGuardada& celda = fila[static_cast<size_t>(c)]; celda.bExiste)
          celda.nFormato = Cambia(celda.nFormato, cambio);
    return;
  }
  for (int f = r.m_nFila1; f <= r.m_nFila2; ++f)
    for (int c = r.m_nCol1; c <= r.m_nCol2; ++c) {
      SCeldaGuardada& celda = Celda(f, c);
      celda.nFormato = Cambia(celda.nFormato, cambio);
    }
}

void CHoja::SetBorde(int nFila, int nColumna, int nLado, const CBordeHoja& borde) {
  SCambioFormato cambio;
  cambio.nCampo = SCambioFormato::kBorde;
  cambio.nLado = nLado;
  cambio.borde = borde;
  SCeldaGuardada& celda = Celda(nFila, nColumna);
  celda.nFormato = Cambia(celda.nFormato, cambio);
  // The neighbour shares this edge: give it the same line.
  static constexpr int kDf[4] = {0, -1, 0, 1}, kDc[4] = {-1, 0, 1, 0};
  const int f = nFila + kDf[nLado], c = nColumna + kDc[nLado];
  if (f < 0 || f >= kHojaFilas || c < 0 || c >= kHojaColumnas) return;
  cambio.nLado = (nLado + 2) % 4;
  SCeldaGuardada& vecina = Celda(f, c);
  vecina.nFormato = Cambia(vecina.nFormato, cambio);
}

// fn(const CBordeHoja&) -> CBordeHoja on the edges of the range: all of them
// when bInterior, else only the outer ones.
template <class F>
void CHoja::ForEachBorde(const CRangoHoja& r, bool bInterior, F fn) {
  auto exterior = [&r](int f, int c, int nLado) {
    switch (nLado) {
      case kBordeIzquierdo: return c == r.m_nCol1;
      case kBordeSuperior: return f == r.m_nFila1;
      case kBordeDerecho: return c == r.m_nCol2;
      default: return f == r.m_nFila2;
    }
  };
  SCambioFormato cambio;
  cambio.nCampo = SCambioFormato::kBorde;
  auto bordes = [&](int f, int c) {
    for (int nLado = 0; nLado < 4; ++nLado)
      if (bInterior || exterior(f, c, nLado))
        SetBorde(f, c, nLado, fn(m_arrFormatos[Celda(f, c).nFormato].m_arrBordes[nLado]));
  };
  if (r.m_bColumnas) {
    for (int c = r.m_nCol1; c <= r.m_nCol2; ++c) {
      m_mapColumnas[c].m_bFormato = true;
      for (int nLado = 0; nLado < 4; ++nLado) {
        const bool bVertical = nLado == kBordeIzquierdo || nLado == kBordeDerecho;
        // A column's top and bottom edges are those of its inner cells.
        if (!bInterior && !(bVertical && exterior(0, c, nLado))) continue;
        cambio.nLado = nLado;
        cambio.borde = fn(m_mapColumnas[c].m_formato.m_arrBordes[nLado]);
        CambiaColumna(c, cambio);
        const int nVecina = nLado == kBordeIzquierdo ? c - 1 : c + 1;
        if (bVertical && nVecina >= 0 && nVecina < kHojaColumnas) {
          cambio.nLado = (nLado + 2) % 4;
          CambiaColumna(nVecina, cambio);
        }
      }
    }
    // The cells that exist now: the edges shared with neighbours make new
    // cells as they go, and those are not the range's.
    std::vector<std::pair<int, int>> arrCeldas;
    for (size_t f = 0; f < m_arrFilas.size(); ++f)
      for (int c = r.m_nCol1; c <= r.m_nCol2 && static_cast<size_t>(c) < m_arrFilas[f].size(); ++c)
        if (m_arrFilas[f][static_cast<size_t>(c)].bExiste) arrCeldas.emplace_back(static_cast<int>(f), c);
    for (const auto& [f, c] : arrCeldas) bordes(f, c);
    return;
  }
  for (int f = r.m_nFila1; f <= r.m_nFila2; ++f)
    for (int c = r.m_nCol1; c <= r.m_nCol2; ++c) bordes(f, c);
}

// ---------------------------------------------------------------------------
// Ranges

bool CRangoHoja::SetColumnWidth(double dAncho) const {
  if (!IsValid() || !(dAncho >= 0 && dAncho <= 255)) return false;
  for (int c = m_nCol1; c <= m_nCol2; ++c) m_pHoja->m_mapColumnas[c].m_dAncho = dAncho;
  return true;
}

bool CRangoHoja::SetHorizontalAlignment(int nAlineacion) const {
  if (!IsValid()) return false;
  if (nAlineacion != kHojaAlineaGeneral && nAlineacion != kHojaAlineaCentro && nAlineacion != kHojaAlineaIzquierda &&
      nAlineacion != kHojaAlineaDerecha)
    return false;
  m_pHoja->ForEachFormato(*this, CHoja::SCambioFormato::kAlineacion, nAlineacion);
  return true;
}

bool CRangoHoja::SetValue(const std::string& strValor) const {
  // Filling whole columns with a value is not modelled.
  if (!IsValid() || m_bColumnas) return false;
  CCeldaHoja valor;
  if (!strValor.empty() && strValor[0] == '\'') {
    valor.m_nTipo = CCeldaHoja::kTexto;
    valor.m_strTexto = strValor.substr(1);
  } else if (strValor.empty()) {
    valor.m_nTipo = CCeldaHoja::kVacia;
  } else if (ParseNumero(strValor, valor.m_dNumero)) {
    valor.m_nTipo = CCeldaHoja::kNumero;
  } else {
    valor.m_nTipo = CCeldaHoja::kTexto;
    valor.m_strTexto = strValor;
  }
  const bool bComilla = !strValor.empty() && strValor[0] == '\'';
  const CHoja::SCambioFormato comilla = CHoja::SCambioFormato::De(CHoja::SCambioFormato::kComilla, bComilla ? 1 : 0);
  for (int f = m_nFila1; f <= m_nFila2; ++f)
    for (int c = m_nCol1; c <= m_nCol2; ++c) {
      CHoja::SCeldaGuardada& celda = m_pHoja->Celda(f, c);
      celda.nTipo = valor.m_nTipo;
      celda.strTexto = valor.m_strTexto;
      celda.dNumero = valor.m_dNumero;
      celda.nFormato = m_pHoja->Cambia(celda.nFormato, comilla);
    }
  return true;
}

bool CRangoHoja::BorderAround(int nEstilo, int nGrosor, int nColorIndex, long clrBgr) const {
  if (!IsValid() || !IsLineStyle(nEstilo) || !IsWeight(nGrosor)) return false;
  CBordeHoja borde{nEstilo, nGrosor, -1};
  if (nColorIndex != kHojaColorAutomatico) {
    borde.m_nColor = HojaPaletteColor(nColorIndex);
    if (borde.m_nColor < 0) return false;
  } else if (clrBgr >= 0) {
    borde.m_nColor = RgbFromBgr(static_cast<std::uint32_t>(clrBgr));
  }
  m_pHoja->ForEachBorde(*this, false, [&](const CBordeHoja&) { return borde; });
  return true;
}

CInteriorHoja CRangoHoja::Interior() const { return CInteriorHoja(*this); }
CBordesHoja CRangoHoja::Borders() const { return CBordesHoja(*this); }
CFuenteHoja CRangoHoja::Font() const { return CFuenteHoja(*this); }

bool CInteriorHoja::SetColorIndex(int nIndex) {
  int nColor = -1;
  if (nIndex != kHojaColorAutomatico && nIndex != kHojaColorNinguno) {
    nColor = HojaPaletteColor(nIndex);
    if (nColor < 0) return false;
  }
  if (!m_rango.IsValid()) return false;
  m_rango.m_pHoja->ForEachFormato(m_rango, CHoja::SCambioFormato::kRelleno, nColor);
  return true;
}

bool CInteriorHoja::SetPatternColor(std::uint32_t clrBgr) {
  if (!m_rango.IsValid() || clrBgr > 0xFFFFFF) return false;
  const int nColor = RgbFromBgr(clrBgr);
  m_rango.m_pHoja->ForEachFormato(m_rango, CHoja::SCambioFormato::kTrama, nColor);
  return true;
}

bool CInteriorHoja::SetPatternColorIndex(int nIndex) {
  int nColor = -1;
  if (nIndex != kHojaColorAutomatico) {
    nColor = HojaPaletteColor(nIndex);
    if (nColor < 0) return false;
  }
  if (!m_rango.IsValid()) return false;
  m_rango.m_pHoja->ForEachFormato(m_rango, CHoja::SCambioFormato::kTrama, nColor);
  return true;
}

bool CBordesHoja::SetColorIndex(int nIndex) {
  int nColor = -1;
  if (nIndex != kHojaColorAutomatico) {
    nColor = HojaPaletteColor(nIndex);
    if (nColor < 0) return false;
  }
  if (!m_rango.IsValid()) return false;
  m_rango.m_pHoja->ForEachBorde(m_rango, true, [=](const CBordeHoja& b) {
    CBordeHoja n = b;
    n.m_nColor = nColor;
    if (n.m_nEstilo == kHojaLineaNinguna) n.m_nEstilo = kHojaLineaContinua;
    return n;
  });
  return true;
}

bool CBordesHoja::SetLineStyle(int nEstilo) {
  if (!m_rango.IsValid() || !IsLineStyle(nEstilo)) return false;
  m_rango.m_pHoja->ForEachBorde(m_rango, true, [=](const CBordeHoja& b) {
    CBordeHoja n = b;
    n.m_nEstilo = nEstilo;
    return n;
  });
  return true;
}

bool CFuenteHoja::SetName(const std::string& strNombre) {
  if (!m_rango.IsValid() || strNombre.empty()) return false;
  m_rango.m_pHoja->ForEachFormato(m_rango, CHoja::SCambioFormato::kFuente, m_rango.m_pHoja->IdFuente(strNombre));
  return true;
}

// ---------------------------------------------------------------------------
// Writing the workbook
//
// libxlsxwriter has no quote prefix: cells that carry it get the text number
// format, and the finished file goes through MarcaComillasXlsx
// (platform/ComillasXlsx.h), which turns those styles into quote-prefixed
// ones.

namespace {

lxw_color_t LxwColor(int nRgb) {
  return nRgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : static_cast<lxw_color_t>(nRgb);
}

std::uint8_t LxwBorder(const CBordeHoja& b) {
  const bool bMedio = b.m_nGrosor == kHojaGrosorMedio, bGrueso = b.m_nGrosor == kHojaGrosorGrueso;
  switch (b.m_nEstilo) {
    case kHojaLineaContinua:
      return b.m_nGrosor == kHojaGrosorMinimo ? LXW_BORDER_HAIR
             : bMedio                         ? LXW_BORDER_MEDIUM
             : bGrueso                        ? LXW_BORDER_THICK
                                              : LXW_BORDER_THIN;
    case kHojaLineaGuiones: return bMedio || bGrueso ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    case kHojaLineaPuntos: return LXW_BORDER_DOTTED;
    case kHojaLineaDoble: return LXW_BORDER_DOUBLE;
    default: return LXW_BORDER_NONE;
  }
}

// The libxlsxwriter formats of one save, one per distinct cell format,
// made as they are first used so that the style sheet lists them in the
// order the cells do.
class CFormatos {
 public:
  CFormatos(lxw_workbook* pLibro, const std::vector<CFormatoHoja>& arrFormatos)
      : m_pLibro(pLibro), m_arrFormatos(arrFormatos), m_arrHechos(arrFormatos.size(), nullptr) {}

  // The sheet's format number nFormato; null for the default format.
  lxw_format* Get(std::uint32_t nFormato) {
    if (nFormato == 0) return nullptr;  // the sheet's table starts with the default format
    lxw_format*& p = m_arrHechos[nFormato];
    if (!p) p = Make(m_arrFormatos[nFormato]);
    return p;
  }
  // Some format carries the quote prefix: the style sheet needs editing.
  bool HasComillas() const { return m_bComillas; }

 private:
  lxw_format* Make(const CFormatoHoja& f) {
    lxw_format* p = workbook_add_format(m_pLibro);
    if (f.m_nAlineacion == kHojaAlineaCentro) format_set_align(p, LXW_ALIGN_CENTER);
    if (f.m_nAlineacion == kHojaAlineaIzquierda) format_set_align(p, LXW_ALIGN_LEFT);
    if (f.m_nAlineacion == kHojaAlineaDerecha) format_set_align(p, LXW_ALIGN_RIGHT);
    if (f.m_nRelleno >= 0) {
      format_set_pattern(p, LXW_PATTERN_SOLID);
      format_set_bg_color(p, LxwColor(f.m_nRelleno));
      if (f.m_nColorTrama >= 0) format_set_fg_color(p, LxwColor(f.m_nColorTrama));
    }
    using Estilo = void (*)(lxw_format*, std::uint8_t);
    using Color = void (*)(lxw_format*, lxw_color_t);
    static constexpr Estilo kEstilo[4] = {format_set_left, format_set_top, format_set_right, format_set_bottom};
    static constexpr Color kColor[4] = {format_set_left_color, format_set_top_color, format_set_right_color,
                                        format_set_bottom_color};
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t nEstilo = LxwBorder(f.m_arrBordes[i]);
      if (nEstilo == LXW_BORDER_NONE) continue;
      kEstilo[i](p, nEstilo);
      if (f.m_arrBordes[i].m_nColor >= 0) kColor[i](p, LxwColor(f.m_arrBordes[i].m_nColor));
    }
    if (!f.m_strFuente.empty()) format_set_font_name(p, metrova::Cp1252ToUtf8(f.m_strFuente).c_str());
    if (f.m_bComilla) {
      format_set_num_format_index(p, metrova::kFormatoComilla);
      m_bComillas = true;
    }
    return p;
  }

  lxw_workbook* m_pLibro;
  const std::vector<CFormatoHoja>& m_arrFormatos;
  std::vector<lxw_format*> m_arrHechos;  // by format number
  bool m_bComillas = false;
};

// libxlsxwriter reports some failures by printing to standard error as well
// as by its result. The program says why in its own words, so standard
// error points elsewhere while the library works. The batch export writes
// the workbook while it draws the PDF on another thread; the PDF prints
// nothing of its own and its failure is told once both are done, so only a
// warning of Qt's own could be silenced meanwhile.
class CSinSalidaDeErrores {
 public:
  CSinSalidaDeErrores() {
    std::fflush(stderr);
    const int fdNulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (fdNulo < 0) return;
    m_fdGuardado = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (m_fdGuardado >= 0 && ::dup2(fdNulo, STDERR_FILENO) < 0) {
      ::close(m_fdGuardado);
      m_fdGuardado = -1;
    }
    ::close(fdNulo);
  }
  ~CSinSalidaDeErrores() {
    if (m_fdGuardado < 0) return;
    std::fflush(stderr);
    ::dup2(m_fdGuardado, STDERR_FILENO);
    ::close(m_fdGuardado);
  }
  CSinSalidaDeErrores(const CSinSalidaDeErrores&) = delete;
  CSinSalidaDeErrores& operator=(const CSinSalidaDeErrores&) = delete;

 private:
  int m_fdGuardado = -1;
};

// The library's error in the program's words (UTF-8). For its file errors
// the system's own reason, when it left one, says more (a full disk).
std::string RazonLibro(lxw_error nError, int nErrno) {
  switch (nError) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
      if (nErrno == ENOSPC || nErrno == EDQUOT || nErrno == EFBIG || nErrno == EIO || nErrno == EROFS ||
          nErrno == EACCES || nErrno == EPERM || nErrno == ENOENT)
        return metrova::RazonError(nErrno);
      if (nError == LXW_ERROR_CREATING_TMPFILE || nError == LXW_ERROR_READING_TMPFILE)
        return "no se pudo usar un archivo temporal del libro";
      return "no se pudo escribir el libro";
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return metrova::RazonError(ENOMEM);
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return "un texto pasa de los 32.767 caracteres que caben en una celda";
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED: return "un texto es m\xC3\xA1s largo de lo que admite el libro";
    default: return "el libro no admite uno de los datos (error " + std::to_string(static_cast<int>(nError)) + ")";
  }
}

}  // namespace

metrova::CResultado CHoja::Guarda(const std::string& strPath) const {
  metrova::CArchivoNuevo archivo;
  if (metrova::CResultado preparado = Prepara(archivo, strPath); !preparado) return preparado;
  return Coloca(archivo);
}

metrova::CResultado CHoja::Coloca(metrova::CArchivoNuevo& archivo) { return archivo.Coloca(); }

metrova::CResultado CHoja::Prepara(metrova::CArchivoNuevo& archivo, const std::string& strPath) const {
  // The target is checked, and the library writes the temporary file beside
  // it that the safe save then puts in its place.
  if (metrova::CResultado abierto = archivo.Abre(strPath); !abierto) return abierto;

  const CSinSalidaDeErrores silencio;
  // Rows go to the file as they are written (the cells come in row order):
  // a long poem's sheet is never held whole by the library, and its strings
  // are written in place instead of through a shared table it keeps sorted.
  lxw_workbook_options opciones{};
  opciones.constant_memory = LXW_TRUE;
  lxw_workbook* pLibro = workbook_new_opt(archivo.GetRutaTemporal().c_str(), &opciones);
  if (!pLibro) return metrova::CResultado::Falla("no hay memoria para el libro.");
  lxw_worksheet* pHoja = workbook_add_worksheet(pLibro, "Hoja1");
  if (!pHoja) {
    lxw_workbook_free(pLibro);
    return metrova::CResultado::Falla("no hay memoria para la hoja.");
  }

  CFormatos formatos(pLibro, m_arrFormatos);
  lxw_error nError = LXW_NO_ERROR;
  for (const auto& [c, col] : m_mapColumnas) {
    if (nError != LXW_NO_ERROR) break;
    const double dAncho = col.m_dAncho >= 0 ? col.m_dAncho : LXW_DEF_COL_WIDTH;
    nError = worksheet_set_column(pHoja, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), dAncho,
                                  col.m_bFormato ? formatos.Get(IdFormatoColumna(c)) : nullptr);
  }
  for (size_t nFila = 0; nFila < m_arrFilas.size() && nError == LXW_NO_ERROR; ++nFila)
    for (size_t nColumna = 0; nColumna < m_arrFilas[nFila].size() && nError == LXW_NO_ERROR; ++nColumna) {
      const SCeldaGuardada& celda = m_arrFilas[nFila][nColumna];
      if (!celda.bExiste) continue;
      const auto f = static_cast<lxw_row_t>(nFila);
      const auto c = static_cast<lxw_col_t>(nColumna);
      lxw_format* pFormato = formatos.Get(celda.nFormato);
      if (celda.nTipo == CCeldaHoja::kNumero)
        nError = worksheet_write_number(pHoja, f, c, celda.dNumero, pFormato);
      else if (celda.nTipo == CCeldaHoja::kTexto && !celda.strTexto.empty())
        nError = worksheet_write_string(pHoja, f, c, metrova::Cp1252ToUtf8(celda.strTexto).c_str(), pFormato);
      else if (pFormato)  // an empty cell keeps its format
        nError = worksheet_write_blank(pHoja, f, c, pFormato);
    }
  if (nError != LXW_NO_ERROR) {
    const int nErrno = errno;
    lxw_workbook_free(pLibro);
    return metrova::CResultado::Falla(RazonLibro(nError, nErrno));
  }
  const bool bComillas = formatos.HasComillas();
  errno = 0;
  nError = workbook_close(pLibro);  // also frees it
  if (nError != LXW_NO_ERROR) return metrova::CResultado::Falla(RazonLibro(nError, errno));

  if (bComillas) {
    std::string strZip;
    {
      std::ifstream in(archivo.GetRutaTemporal(), std::ios::binary);
      strZip.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (in.bad() || strZip.empty()) return metrova::CResultado::Falla("no se puede leer el archivo temporal.");
    }
    if (metrova::CResultado marcado = metrova::MarcaComillasXlsx(strZip); !marcado) return marcado;
    if (metrova::CResultado escrito = archivo.Escribe(strZip); !escrito) return escrito;
  }
  return metrova::CResultado::Bien();
}
