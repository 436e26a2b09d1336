#include "app/FilasPoema.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

#include "app/CeldasLectura.h"
#include "app/Poema.h"
#include "grid/AspectoCelda.h"
#include "grid/VerseCells.h"

CFilasPoema::CFilasPoema(CGridModel& grid, const CPoema& poema, int nHorzRes)
    : m_Grid(grid), m_Poema(poema), m_nHorzRes(nHorzRes), m_Fuentes(FuentesPoema(nHorzRes)) {}

CFilasPoema::~CFilasPoema() = default;

void CFilasPoema::ApplyFontRule(int nRow) {
  const std::vector<SColumna>& columnas = CTablaPoema::Columnas();
  const int nCols = std::min(m_Grid.GetColumnCount(), kColumnas);
  // A row has a number when its syllable count shows.
  const CGridCellBase* pCount = m_Grid.GetCell(nRow, kColCuenta);
  const bool bNumerado = pCount && !pCount->GetText().empty();
  for (int c = 0; c < nCols; ++c) {
    CGridCellBase* pCell = m_Grid.GetCell(nRow, c);
    if (!pCell) continue;
    const EFuentePoema f = FuenteCelda(columnas[static_cast<size_t>(c)].nTipo, nRow == 0, pCell->GetText(), bNumerado);
    SetCeldaFuente(*pCell, m_Fuentes[static_cast<size_t>(f)]);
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
    SetCeldaAlineacion(*pCell, EAlineacion::Centrada);
    pCell->SetText(celda.strTexto);
    if (celda.bColorTexto) SetCeldaColorTexto(*pCell, celda.crTexto);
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

void CFilasPoema::FitHeadings() {
  const std::vector<SColumna>& columnas = CTablaPoema::Columnas();
  for (int c = 0; c < m_Grid.GetColumnCount() && c < kColumnas; ++c) {
    if (c == kColNumero) continue;  // it fits its numbers instead
    const CGridCellBase* pCell = m_Grid.GetCell(0, c);
    if (!pCell) continue;
    const EFuentePoema f = FuenteCelda(columnas[static_cast<size_t>(c)].nTipo, true, pCell->GetText(), false);
    const int nAncho = AnchoParaTexto(m_Grid, *pCell, m_Fuentes[static_cast<size_t>(f)], pCell->GetText());
    if (nAncho < 0) return;  // no screen to measure on: the layout's widths stand
    if (nAncho > m_Grid.GetColumnWidth(c)) m_Grid.SetColumnWidth(c, nAncho);
  }
}

void CFilasPoema::FitNumberColumn() {
  const int nDigitos = static_cast<int>(std::to_string(m_Numeracion.GetMaximo()).size());
  if (nDigitos == m_nDigitos) return;
  m_nDigitos = nDigitos;
  int nAncho = ScaleToScreen(CTablaPoema::Columnas()[static_cast<size_t>(kColNumero)].nAncho);
  if (const CGridCellBase* pCell = m_Grid.GetCell(1, kColNumero)) {
    // The widest digit repeated stands for every number of that length.
    const CFuenteTabla& fuente = m_Fuentes[static_cast<size_t>(EFuentePoema::Numero)];
    for (char d = '0'; d <= '9'; ++d) {
      const std::string strNumero(static_cast<size_t>(nDigitos), d);
      nAncho = std::max(nAncho, AnchoParaTexto(m_Grid, *pCell, fuente, strNumero));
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
      SetCeldaFondo(*pCount, CTablaPoema::FondoCuenta(m_Fuera[i]));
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
  if (fila.bNumerado) SetCeldaAlineacion(*m_Grid.GetCell(r, kColNumero), EAlineacion::Centrada);

  ApplyFontRule(r);
  CGridCellBase* pVerse = m_Grid.GetCell(r, kColVerso);
  pVerse->SetMarginL(1);
}

void CFilasPoema::WriteCelda(CGridCellBase* pCell, EColumna nTipo, const SCelda& celda) {
  // A colour the table leaves unset stays as the cell had it: a count that
  // drops to 0 only loses its text.
  if (!EsViva(nTipo)) pCell->SetText(celda.strTexto);
  if (celda.bFondo) SetCeldaFondo(*pCell, celda.crFondo);
  if (celda.bColorTexto) SetCeldaColorTexto(*pCell, celda.crTexto);
  if (EsCentrada(nTipo, celda)) SetCeldaAlineacion(*pCell, EAlineacion::Centrada);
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
