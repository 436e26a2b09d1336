#include "app/FilasPoema.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

#include "app/Poema.h"
#include "platform/DC.h"
#include "platform/Font.h"
#include "engine/Presentacion.h"
#include "grid/VerseCells.h"

namespace {

// Centred both ways, cut with an ellipsis.
constexpr unsigned kFormato = DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;

constexpr COLORREF kVerde = RGB(0, 128, 0);
constexpr COLORREF kFondoCuenta = RGB(192, 255, 192);
constexpr COLORREF kBlanco = RGB(255, 255, 255);
// The count of a verse that no reading brings to the poem's metre.
constexpr COLORREF kFondoFueraDeMetro = RGB(255, 176, 176);
constexpr COLORREF kFondoVerso = RGB(255, 255, 192);
constexpr COLORREF kFondoAcentoPrincipal = RGB(255, 236, 217);
constexpr COLORREF kFondoTonica = RGB(220, 220, 255);

// Syllable columns alternate dark blue and dark red, starting with blue.
COLORREF SilabaColor(int nCol) { return nCol % 2 ? RGB(0, 0, 164) : RGB(164, 0, 0); }

bool SameFont(const LOGFONT* a, const LOGFONT& b) {
  return a && a->lfHeight == b.lfHeight && std::strcmp(a->lfFaceName, b.lfFaceName) == 0;
}

}  // namespace

// The three fonts of the verse rows, made once from the grid's font.
struct CFilasPoema::SFuentes {
  LOGFONT verso;   // column 1 and short texts
  LOGFONT largo;   // texts of 4 characters or more
  LOGFONT numero;  // verse numbers
};

CFilasPoema::CFilasPoema(CGridModel& grid, const CPoema& poema, int nHorzRes)
    : m_Grid(grid), m_Poema(poema), m_nHorzRes(nHorzRes), m_pFuentes(std::make_unique<SFuentes>()) {
  m_pFuentes->verso = MakeFont(ScaleToScreen(11));
  m_pFuentes->largo = MakeFont(ScaleToScreen(9));
  m_pFuentes->numero = MakeFont(ScaleToScreen(8));
}

CFilasPoema::~CFilasPoema() = default;

LOGFONT CFilasPoema::MakeFont(int nHeight) const {
  LOGFONT lf;
  if (const LOGFONT* pGridFont = m_Grid.GetItemFont(0, 0)) lf = *pGridFont;
  SetFaceName(lf, "Comic Sans MS");
  lf.lfHeight = -nHeight;
  return lf;
}

void CFilasPoema::ApplyFontRule(int nRow) {
  const int nCols = m_Grid.GetColumnCount();
  for (int c = 0; c < nCols; ++c) {
    CGridCellBase* pCell = m_Grid.GetCell(nRow, c);
    if (!pCell) continue;
    const LOGFONT* plf = &m_pFuentes->largo;
    if (c == 1 || pCell->GetText().size() < 4) plf = &m_pFuentes->verso;
    // A verse number keeps the number font: the rule and the numbering
    // together would leave it so. The number cell keeps no text: a row has
    // a number when its syllable count shows.
    if (c == 0 && nRow > 0) {
      const CGridCellBase* pCount = m_Grid.GetCell(nRow, 2);
      plf = pCount && !pCount->GetText().empty() ? &m_pFuentes->numero : &m_pFuentes->verso;
    }
    if (!SameFont(pCell->IsDefaultFont() ? nullptr : pCell->GetFont(), *plf)) pCell->SetFont(plf);
  }
}

void CFilasPoema::ApplyAcento() {
  // The grid draws the lines on either side of the column after its mark.
  const int nColAcento = m_Poema.GetColumnaAcento();
  m_Grid.m_nColAcento = nColAcento >= 0 ? nColAcento - 1 : -1;
}

void CFilasPoema::InitGrid() {
  const int C = kSilabaCols;
  m_Grid.SetSingleRowSelection(false);
  m_Grid.SetEditable(true);
  m_Grid.EnableSelection(true);
  m_Grid.SetRowResize(false);
  m_Grid.SetColumnResize(true);

  m_Grid.SetColumnCount(0);
  m_Grid.SetRowCount(0);
  m_Grid.SetFixedColumnCount(3);
  m_Grid.SetFixedRowCount(1);
  // One row per verse of the poem.
  const int nVersos = static_cast<int>(m_Poema.GetSize());
  m_Grid.SetRowCount(nVersos + 1);
  m_Grid.SetColumnCount(kColumnas);
  ApplyAcento();

  m_Grid.SetColumnWidth(0, ScaleToScreen(24));
  m_Grid.SetColumnWidth(1, ScaleToScreen(272));
  m_Grid.SetColumnWidth(2, ScaleToScreen(35));
  for (int c = 3; c < kColumnas; ++c) m_Grid.SetColumnWidth(c, ScaleToScreen(39));
  // Room for the stressed positions of an endecasílabo, "2-4-6-8-10".
  m_Grid.SetColumnWidth(kColRitmo, ScaleToScreen(64));
  const int nAlto = ScaleToScreen(17);
  for (int r = 0; r <= nVersos; ++r) m_Grid.SetRowHeight(r, nAlto);

  m_Numeracion.Clear();
  for (int r = 1; r <= nVersos; ++r) {
    m_Grid.SetCellType(r, 0, GridCellClass<CNumeroCell>());
    static_cast<CNumeroCell*>(m_Grid.GetCell(r, 0))->SetNumeracion(&m_Numeracion);
    m_Grid.SetCellType(r, 1, GridCellClass<CPoemaCell>());
    m_Grid.SetCellType(r, 2, GridCellClass<CNSilCell>());
    for (int c = 3; c < C + 3; ++c) m_Grid.SetCellType(r, c, GridCellClass<CSilabaCell>());
    SetRimaCell(r);
  }
  m_FueraDeMetro.clear();
  for (int i = 0; i < nVersos; ++i) ShowVerso(i);

  static const char* const kCuentas[] = {"Palabras",  "Sinalefas", "Di\xE9resis", "Sin\xE9resis",
                                         "Min Silab", "Max Silab", "Rima",        "Ritmo"};
  for (int c = 0; c < kColumnas; ++c) {
    CGridCellBase* pCell = m_Grid.GetCell(0, c);
    pCell->SetReadOnly(true);
    if (c == 0) continue;
    pCell->SetMarginT(-1);
    pCell->SetFormat(kFormato);
    if (c == 1) {
      pCell->SetText("Poema");
      pCell->SetTextClr(RGB(0, 0, 0));
    } else if (c == 2) {
      pCell->SetText("S\xEDlabas");
      pCell->SetTextClr(kVerde);
    } else if (c < C + 3) {
      pCell->SetText(std::to_string(c - 2));
      pCell->SetTextClr(SilabaColor(c));
    } else {
      pCell->SetText(kCuentas[c - C - 3]);
    }
  }
  ApplyFontRule(0);  // the verse rows had theirs in ShowVerso
  FitHeadings();
  for (int r = 0; r <= nVersos; ++r) m_Grid.GetCell(r, 0)->SetReadOnly(true);
  m_nDigitos = 0;
  NumberVersos();
  m_bAnchoCambiado = false;  // the grid is drawn afresh anyway
  UpdateMarcas();
}

// The width a heading or number cell needs to show strTexto whole in the
// font lf: the text, the cell's margins, and the raised edge drawn around
// those cells (a pixel on either side, and the rectangle's last column).
int CFilasPoema::AnchoParaTexto(CDC& dc, const CGridCellBase& celda, const LOGFONT& lf, const std::string& strTexto) {
  CFont fuente(lf);
  CFont* pAnterior = dc.SelectObject(&fuente);
  const int nTexto = dc.GetTextExtent(strTexto).cx;
  dc.SelectObject(pAnterior);
  return nTexto + 3 + celda.GetMarginL() + celda.GetMarginR();
}

void CFilasPoema::FitHeadings() {
  std::unique_ptr<CDC> pDC = m_Grid.GetMeasureDC();
  if (!pDC) return;
  for (int c = 1; c < m_Grid.GetColumnCount(); ++c) {
    const CGridCellBase* pCell = m_Grid.GetCell(0, c);
    if (!pCell || !pCell->GetFont()) continue;
    const int nAncho = AnchoParaTexto(*pDC, *pCell, *pCell->GetFont(), pCell->GetText());
    if (nAncho > m_Grid.GetColumnWidth(c)) m_Grid.SetColumnWidth(c, nAncho);
  }
}

void CFilasPoema::FitNumberColumn() {
  const int nDigitos = static_cast<int>(std::to_string(m_Numeracion.GetMaximo()).size());
  if (nDigitos == m_nDigitos) return;
  m_nDigitos = nDigitos;
  int nAncho = ScaleToScreen(24);
  std::unique_ptr<CDC> pDC = m_Grid.GetMeasureDC();
  if (const CGridCellBase* pCell = m_Grid.GetCell(1, 0); pDC && pCell) {
    // The widest digit repeated stands for every number of that length.
    for (char d = '0'; d <= '9'; ++d) {
      const std::string strNumero(static_cast<size_t>(nDigitos), d);
      nAncho = std::max(nAncho, AnchoParaTexto(*pDC, *pCell, m_pFuentes->numero, strNumero));
    }
  }
  if (nAncho == m_Grid.GetColumnWidth(0)) return;
  m_Grid.SetColumnWidth(0, nAncho);
  m_bAnchoCambiado = true;
}

bool CFilasPoema::NumberVersos() {
  if (!m_Numeracion.TakeChanged()) return false;
  FitNumberColumn();
  return true;
}

bool CFilasPoema::TakeAnchoCambiado() {
  const bool b = m_bAnchoCambiado;
  m_bAnchoCambiado = false;
  return b;
}

void CFilasPoema::SetRimaCell(int nRow) {
  if (kColRima < m_Grid.GetColumnCount() && !dynamic_cast<CRimaCell*>(m_Grid.GetCell(nRow, kColRima))) {
    m_Grid.SetCellType(nRow, kColRima, GridCellClass<CRimaCell>());
    static_cast<CRimaCell*>(m_Grid.GetCell(nRow, kColRima))->SetLectura(&m_Poema.GetLectura());
  }
  if (kColRitmo >= m_Grid.GetColumnCount() || dynamic_cast<CRitmoCell*>(m_Grid.GetCell(nRow, kColRitmo))) return;
  m_Grid.SetCellType(nRow, kColRitmo, GridCellClass<CRitmoCell>());
  static_cast<CRitmoCell*>(m_Grid.GetCell(nRow, kColRitmo))->SetLectura(&m_Poema.GetLectura());
}

std::vector<int> CFilasPoema::UpdateMarcas() {
  std::vector<int> filas;
  const std::size_t n = m_Poema.GetSize();
  m_FueraDeMetro.resize(n, 0);
  m_Poema.GetLectura().FueraDeMetro(m_Fuera);
  for (std::size_t i = 0; i < n && i < m_Fuera.size(); ++i) {
    if (m_Fuera[i] == m_FueraDeMetro[i]) continue;
    m_FueraDeMetro[i] = m_Fuera[i];
    const int r = static_cast<int>(i) + 1;
    if (r >= m_Grid.GetRowCount()) continue;
    if (CGridCellBase* pCount = m_Grid.GetCell(r, 2); pCount && m_Poema.GetVerso(i).m_nTotal)
      pCount->SetBackClr(m_Fuera[i] ? kFondoFueraDeMetro : kFondoCuenta);
    filas.push_back(r);
  }
  return filas;
}

void CFilasPoema::ShowVerso(int nIndex) {
  const int r = nIndex + 1;
  const int C = kSilabaCols;
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_Poema.GetSize() || r >= m_Grid.GetRowCount() ||
      m_Grid.GetColumnCount() < kColumnas)
    return;
  const CAlgoritMetrova& verso = m_Poema.GetVerso(static_cast<std::size_t>(nIndex));

  CGridCellBase* pVerse = m_Grid.GetCell(r, 1);
  pVerse->SetText(verso.m_strVerso);
  pVerse->SetBackClr(kFondoVerso);

  CGridCellBase* pCount = m_Grid.GetCell(r, 2);
  pCount->SetFormat(kFormato);
  pCount->SetTextClr(kVerde);
  pCount->SetText(metrova::TextoCuenta(verso.m_nTotal, verso.m_nFinal));
  // A verse no reading brings to the poem's metre keeps its red count until
  // UpdateMarcas says otherwise.
  const bool bFuera = static_cast<std::size_t>(nIndex) < m_FueraDeMetro.size() && m_FueraDeMetro[nIndex];
  pCount->SetBackClr(!verso.m_nTotal ? kBlanco : bFuera ? kFondoFueraDeMetro : kFondoCuenta);
  // The verse number: shown by the number column when the count shows.
  const bool bNumerado = !pCount->GetText().empty();
  m_Numeracion.Set(static_cast<std::size_t>(nIndex), bNumerado);
  if (bNumerado) m_Grid.GetCell(r, 0)->SetFormat(kFormato);

  // A count that drops to 0 only loses its text; its colours stay.
  const int valores[] = {verso.m_nPalabras,  verso.m_nSinalefas, verso.m_nDieresis,
                         verso.m_nSineresis, verso.m_nMin,       verso.m_nMax};
  for (int i = 0; i < 6; ++i) {
    CGridCellBase* pCell = m_Grid.GetCell(r, C + 3 + i);
    if (valores[i] == 0) {
      pCell->SetText("");
      continue;
    }
    pCell->SetText(i < 4 ? metrova::TextoValor(valores[i]) : metrova::TextoCuenta(valores[i], verso.m_nFinal));
    pCell->SetFormat(kFormato);
    pCell->SetBackClr(kFondoCuenta);
    pCell->SetTextClr(kVerde);
  }

  const CMetrovaArr& silabas = verso.m_arrSilaba;
  const int nColAcento = m_Poema.GetColumnaAcento();
  for (int c = 3; c < C + 3; ++c) {
    CGridCellBase* pCell = m_Grid.GetCell(r, c);
    const int k = c - 3;
    const CSilaba* pSilaba = k < silabas.GetSize() ? silabas[k] : nullptr;
    COLORREF crBack = kBlanco;
    if (c == nColAcento) crBack = kFondoAcentoPrincipal;
    if (pSilaba && pSilaba->IsAcentuada()) crBack = kFondoTonica;
    pCell->SetBackClr(crBack);
    pCell->SetText(pSilaba ? pSilaba->m_strTexto : std::string());
    pCell->SetFormat(kFormato);
    pCell->SetTextClr(SilabaColor(c));
    if (auto* pSilabaCell = dynamic_cast<CSilabaCell*>(pCell)) {
      pSilabaCell->SetSilabaIndex(pSilaba ? k : -1);
      const std::string& strTexto = pCell->GetText();
      pSilabaCell->m_bSinalefa = strTexto.find('~') != std::string::npos;
      pSilabaCell->m_bDieresis = strTexto.find('.') != std::string::npos;
    } else {
      pCell->SetData(0);
    }
  }

  ApplyFontRule(r);
  pVerse->SetReadOnly(false);
  pVerse->SetMarginL(1);
  pVerse->SetMarginT(-1);
  for (int c = 2; c < kColumnas; ++c) {
    CGridCellBase* pCell = m_Grid.GetCell(r, c);
    pCell->SetMarginT(-1);
    pCell->SetReadOnly(true);
  }
  for (int c : {kColRima, kColRitmo}) {
    CGridCellBase* pCell = m_Grid.GetCell(r, c);
    pCell->SetFormat(kFormato);
    pCell->SetTextClr(kVerde);
  }
}

void CFilasPoema::RefreshVerso(int nRow) {
  if (nRow < 1 || nRow >= m_Grid.GetRowCount()) return;
  const int nCols = m_Grid.GetColumnCount();
  for (int c = 0; c < nCols; ++c) m_Grid.SetItemData(nRow, c, 0);
  m_Grid.SetRowHeight(nRow, ScaleToScreen(17));

  // A cell already of its class is kept: replacing it would cost a cell per
  // column on every key typed, and lose nothing it does not already hold.
  if (!dynamic_cast<CNumeroCell*>(m_Grid.GetCell(nRow, 0))) {
    m_Grid.SetCellType(nRow, 0, GridCellClass<CNumeroCell>());
    static_cast<CNumeroCell*>(m_Grid.GetCell(nRow, 0))->SetNumeracion(&m_Numeracion);
  }
  if (!dynamic_cast<CPoemaCell*>(m_Grid.GetCell(nRow, 1))) m_Grid.SetCellType(nRow, 1, GridCellClass<CPoemaCell>());
  if (!dynamic_cast<CNSilCell*>(m_Grid.GetCell(nRow, 2))) m_Grid.SetCellType(nRow, 2, GridCellClass<CNSilCell>());
  for (int c = 3; c < kSilabaCols + 3 && c < nCols; ++c)
    if (!dynamic_cast<CSilabaCell*>(m_Grid.GetCell(nRow, c))) m_Grid.SetCellType(nRow, c, GridCellClass<CSilabaCell>());
  SetRimaCell(nRow);

  for (int c = 0; c < nCols; ++c) m_Grid.GetCell(nRow, c)->SetReadOnly(c != 1);

  if (static_cast<std::size_t>(nRow - 1) < m_Poema.GetSize())
    ShowVerso(nRow - 1);
  else
    ApplyFontRule(nRow);
  if (!m_bEnLote) NumberVersos();
}

int CFilasPoema::GetSilabaIndex(int nRow, int nCol) const {
  const auto* pCell = dynamic_cast<const CSilabaCell*>(m_Grid.GetCell(nRow, nCol));
  return pCell ? pCell->GetSilabaIndex() : -1;
}
