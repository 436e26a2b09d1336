#include "app/FilasPoema.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

#include "app/CeldasLectura.h"
#include "app/Poema.h"
#include "platform/DC.h"
#include "platform/Font.h"
#include "grid/VerseCells.h"

namespace {

// Centred both ways, cut with an ellipsis.
constexpr unsigned kFormato = DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;

COLORREF ColorDe(const CColorTabla& cr) { return RGB(cr.r, cr.g, cr.b); }

// Every column but the verse and the number is centred.
bool IsCentrada(EColumna nTipo) { return nTipo != EColumna::Verso && nTipo != EColumna::Numero; }

// The columns whose cells read their texts from the poem as they are drawn
// (the numbering, the rhyme letters, the rhythms): their cells keep none.
bool IsViva(EColumna nTipo) { return nTipo == EColumna::Numero || nTipo == EColumna::Rima || nTipo == EColumna::Ritmo; }

bool SameFont(const LOGFONT* a, const LOGFONT& b) {
  return a && a->lfHeight == b.lfHeight && std::strcmp(a->lfFaceName, b.lfFaceName) == 0;
}

}  // namespace

// The three fonts of the verse rows, made once from the grid's font.
struct CFilasPoema::SFuentes {
  LOGFONT verso;   // the verse column and short texts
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
    if (c == kColVerso || pCell->GetText().size() < 4) plf = &m_pFuentes->verso;
    // A verse number keeps the number font: the rule and the numbering
    // together would leave it so. The number cell keeps no text: a row has
    // a number when its syllable count shows.
    if (c == kColNumero && nRow > 0) {
      const CGridCellBase* pCount = m_Grid.GetCell(nRow, kColCuenta);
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
  const std::vector<SColumna>& columnas = CTablaPoema::Columnas();
  m_Grid.SetSingleRowSelection(false);
  m_Grid.SetEditable(true);
  m_Grid.EnableSelection(true);
  m_Grid.SetRowResize(false);
  m_Grid.SetColumnResize(true);

  m_Grid.SetColumnCount(0);
  m_Grid.SetRowCount(0);
  m_Grid.SetFixedColumnCount(CTablaPoema::FixedColumnCount());
  m_Grid.SetFixedRowCount(1);
  // One row per verse of the poem.
  const int nVersos = static_cast<int>(m_Poema.GetSize());
  m_Grid.SetRowCount(nVersos + 1);
  m_Grid.SetColumnCount(kColumnas);
  ApplyAcento();

  for (int c = 0; c < kColumnas; ++c) m_Grid.SetColumnWidth(c, ScaleToScreen(columnas[static_cast<size_t>(c)].nAncho));
  const int nAlto = ScaleToScreen(17);
  for (int r = 0; r <= nVersos; ++r) m_Grid.SetRowHeight(r, nAlto);

  m_Numeracion.Clear();
  for (int r = 1; r <= nVersos; ++r) SetCellTypes(r);
  m_FueraDeMetro.clear();
  for (int i = 0; i < nVersos; ++i) ShowVerso(i);

  const SFila cabecera = CTablaPoema::MakeCabecera();
  for (int c = 0; c < kColumnas; ++c) {
    CGridCellBase* pCell = m_Grid.GetCell(0, c);
    pCell->SetReadOnly(true);
    if (c == kColNumero) continue;
    const SCelda& celda = cabecera.celdas[static_cast<size_t>(c)];
    pCell->SetMarginT(-1);
    pCell->SetFormat(kFormato);
    pCell->SetText(celda.strTexto);
    if (celda.bColorTexto) pCell->SetTextClr(ColorDe(celda.crTexto));
  }
  ApplyFontRule(0);  // the verse rows had theirs in ShowVerso
  FitHeadings();
  for (int r = 0; r <= nVersos; ++r) m_Grid.GetCell(r, kColNumero)->SetReadOnly(true);
  m_nDigitos = 0;
  NumberVersos();
  m_bAnchoCambiado = false;  // the grid is drawn afresh anyway
  UpdateMarcas();
}

void CFilasPoema::SetCellTypes(int nRow) {
  // A cell already of its class is kept: replacing it would cost a cell per
  // column on every key typed, and lose nothing it does not already hold.
  const std::vector<SColumna>& columnas = CTablaPoema::Columnas();
  for (int c = 0; c < kColumnas && c < m_Grid.GetColumnCount(); ++c) {
    CGridCellBase* pCell = m_Grid.GetCell(nRow, c);
    switch (columnas[static_cast<size_t>(c)].nTipo) {
      case EColumna::Numero:
        if (dynamic_cast<CNumeroCell*>(pCell)) break;
        m_Grid.SetCellType(nRow, c, GridCellClass<CNumeroCell>());
        static_cast<CNumeroCell*>(m_Grid.GetCell(nRow, c))->SetNumeracion(&m_Numeracion);
        break;
      case EColumna::Verso:
        if (!dynamic_cast<CPoemaCell*>(pCell)) m_Grid.SetCellType(nRow, c, GridCellClass<CPoemaCell>());
        break;
      case EColumna::Cuenta:
        if (!dynamic_cast<CNSilCell*>(pCell)) m_Grid.SetCellType(nRow, c, GridCellClass<CNSilCell>());
        break;
      case EColumna::Silaba:
        if (!dynamic_cast<CSilabaCell*>(pCell)) m_Grid.SetCellType(nRow, c, GridCellClass<CSilabaCell>());
        break;
      case EColumna::Rima:
        if (dynamic_cast<CRimaCell*>(pCell)) break;
        m_Grid.SetCellType(nRow, c, GridCellClass<CRimaCell>());
        static_cast<CRimaCell*>(m_Grid.GetCell(nRow, c))->SetLectura(&m_Poema.GetLectura());
        break;
      case EColumna::Ritmo:
        if (dynamic_cast<CRitmoCell*>(pCell)) break;
        m_Grid.SetCellType(nRow, c, GridCellClass<CRitmoCell>());
        static_cast<CRitmoCell*>(m_Grid.GetCell(nRow, c))->SetLectura(&m_Poema.GetLectura());
        break;
      default: break;
    }
  }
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
  for (int c = 0; c < m_Grid.GetColumnCount(); ++c) {
    if (c == kColNumero) continue;  // it fits its numbers instead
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
  int nAncho = ScaleToScreen(CTablaPoema::Columnas()[static_cast<size_t>(kColNumero)].nAncho);
  std::unique_ptr<CDC> pDC = m_Grid.GetMeasureDC();
  if (const CGridCellBase* pCell = m_Grid.GetCell(1, kColNumero); pDC && pCell) {
    // The widest digit repeated stands for every number of that length.
    for (char d = '0'; d <= '9'; ++d) {
      const std::string strNumero(static_cast<size_t>(nDigitos), d);
      nAncho = std::max(nAncho, AnchoParaTexto(*pDC, *pCell, m_pFuentes->numero, strNumero));
    }
  }
  if (nAncho == m_Grid.GetColumnWidth(kColNumero)) return;
  m_Grid.SetColumnWidth(kColNumero, nAncho);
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
    if (CGridCellBase* pCount = m_Grid.GetCell(r, kColCuenta); pCount && m_Poema.GetVerso(i).m_nTotal)
      pCount->SetBackClr(ColorDe(CTablaPoema::FondoCuenta(m_Fuera[i])));
    filas.push_back(r);
  }
  return filas;
}

void CFilasPoema::ShowVerso(int nIndex) {
  const int r = nIndex + 1;
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_Poema.GetSize() || r >= m_Grid.GetRowCount() ||
      m_Grid.GetColumnCount() < kColumnas)
    return;
  const std::size_t i = static_cast<std::size_t>(nIndex);
  // A verse no reading brings to the poem's metre keeps its red count until
  // UpdateMarcas says otherwise. The number, the rhyme and the rhythm are
  // read by their cells as they are drawn.
  const bool bFuera = i < m_FueraDeMetro.size() && m_FueraDeMetro[i];
  const SFila fila = CTablaPoema::MakeFila(m_Poema, i, bFuera, 0, false);
  const std::vector<SColumna>& columnas = CTablaPoema::Columnas();
  for (int c = 0; c < kColumnas; ++c) {
    const EColumna nTipo = columnas[static_cast<size_t>(c)].nTipo;
    CGridCellBase* pCell = m_Grid.GetCell(r, c);
    WriteCelda(pCell, nTipo, fila.celdas[static_cast<size_t>(c)]);
    // The number cell keeps the margins and the state it was made with.
    if (nTipo == EColumna::Numero) continue;
    pCell->SetMarginT(-1);
    pCell->SetReadOnly(nTipo != EColumna::Verso);
  }
  // The verse number: shown by the number column when the count shows.
  m_Numeracion.Set(i, fila.bNumerado);
  if (fila.bNumerado) m_Grid.GetCell(r, kColNumero)->SetFormat(kFormato);

  ApplyFontRule(r);
  CGridCellBase* pVerse = m_Grid.GetCell(r, kColVerso);
  pVerse->SetMarginL(1);
}

void CFilasPoema::WriteCelda(CGridCellBase* pCell, EColumna nTipo, const SCelda& celda) {
  // A colour the table leaves unset stays as the cell had it: a count that
  // drops to 0 only loses its text.
  if (!IsViva(nTipo)) pCell->SetText(celda.strTexto);
  if (celda.bFondo) pCell->SetBackClr(ColorDe(celda.crFondo));
  if (celda.bColorTexto) pCell->SetTextClr(ColorDe(celda.crTexto));
  if (IsCentrada(nTipo) && (celda.bFondo || celda.bColorTexto)) pCell->SetFormat(kFormato);
  if (nTipo != EColumna::Silaba) return;
  if (auto* pSilabaCell = dynamic_cast<CSilabaCell*>(pCell)) {
    pSilabaCell->SetSilabaIndex(celda.nSilaba);
    pSilabaCell->m_bSinalefa = celda.bSinalefa;
    pSilabaCell->m_bDieresis = celda.bDieresis;
  } else {
    pCell->SetData(0);
  }
}

void CFilasPoema::RefreshVerso(int nRow) {
  if (nRow < 1 || nRow >= m_Grid.GetRowCount()) return;
  const int nCols = m_Grid.GetColumnCount();
  for (int c = 0; c < nCols; ++c) m_Grid.SetItemData(nRow, c, 0);
  m_Grid.SetRowHeight(nRow, ScaleToScreen(17));
  SetCellTypes(nRow);
  for (int c = 0; c < nCols; ++c) m_Grid.GetCell(nRow, c)->SetReadOnly(c != kColVerso);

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
