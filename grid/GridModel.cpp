/*
 * Holds the grid's data: a vector of rows, each a vector of owned cells, plus parallel vectors of
 * row heights and column widths, the fixed counts, the focus cell, the edited cell and a map of
 * selected cells keyed by coordinates. Structural changes keep these arrays, the two cell IDs and
 * the cached total height in step, then reset the scroll bars and refresh. Item accessors go
 * through GetCell, which returns null outside the grid, so they fail quietly there. Selection
 * lives both as a bit in each cell and as a map entry, and SetItemState keeps the two in step.
 * Notices to the owner and the events listener pass through SendMessageToParent.
 */
#include "grid/GridModel.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <new>

#include "platform/DC.h"
#include "platform/System.h"

// Colours are read before SetupDefaultCells copies them into the four default cells. Rows are set
// before columns: with zero columns SetRowCount makes empty rows, and SetColumnCount then fills
// each one. The fixed counts come last, so they mark cells that already exist.
CGridModel::CGridModel(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : m_cellDefault(std::make_unique<CGridDefaultCell>()),
      m_cellFixedColDef(std::make_unique<CGridDefaultCell>()),
      m_cellFixedRowDef(std::make_unique<CGridDefaultCell>()),
      m_cellFixedRowColDef(std::make_unique<CGridDefaultCell>()) {
  m_crWindowText = metrova::GetSysColor(COLOR_WINDOWTEXT);
  m_crShadow = metrova::GetSysColor(COLOR_3DSHADOW);
  m_nRowsPerWheelNotch = metrova::GetWheelScrollLines();
  SetupDefaultCells();
  // The grid background starts as the shadow colour; OnSysColorChange follows the system only
  // while it still equals that.
  m_crGridBkColour = m_crShadow;
  SetRowCount(nRows);
  SetColumnCount(nCols);
  SetFixedRowCount(nFixedRows);
  SetFixedColumnCount(nFixedCols);
}

CGridModel::~CGridModel() {
  // Cells are owned here; nothing to tell anyone.
  m_RowData.clear();
}

// All four defaults point back to this model and take the window text colour; only the normal
// default gets the window background, the three fixed ones the fixed background.
void CGridModel::SetupDefaultCells() {
  for (CGridDefaultCell* p :
       {m_cellDefault.get(), m_cellFixedColDef.get(), m_cellFixedRowDef.get(), m_cellFixedRowColDef.get()}) {
    p->SetGrid(this);
    p->SetTextClr(m_crWindowText);
  }
  m_cellDefault->SetBackClr(m_crWindowColour);
  m_cellFixedColDef->SetBackClr(m_crFixedBk);
  m_cellFixedRowDef->SetBackClr(m_crFixedBk);
  m_cellFixedRowColDef->SetBackClr(m_crFixedBk);
}

// Only colours that still equal the previous system value are replaced, so a colour the program
// set itself survives a theme change. The stored system values are updated after the comparisons,
// because the comparisons use them.
void CGridModel::OnSysColorChange() {
  const COLORREF crText = metrova::GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF crWindow = metrova::GetSysColor(COLOR_WINDOW);
  for (CGridDefaultCell* p :
       {m_cellDefault.get(), m_cellFixedColDef.get(), m_cellFixedRowDef.get(), m_cellFixedRowColDef.get()}) {
    if (p->GetTextClr() == m_crWindowText) p->SetTextClr(crText);
    if (p->GetBackClr() == m_crWindowColour) p->SetBackClr(crWindow);
  }
  const COLORREF crShadow = metrova::GetSysColor(COLOR_3DSHADOW);
  if (m_crGridBkColour == m_crShadow) m_crGridBkColour = crShadow;
  m_crWindowText = crText;
  m_crWindowColour = crWindow;
  m_crFixedBk = metrova::GetSysColor(COLOR_BTNFACE);
  m_crShadow = crShadow;
  Refresh();
}

// The caller owns the returned measuring context.
std::unique_ptr<CDC> CGridModel::GetMeasureDC() { return CDC::CreateMeasureDC(); }

// Records which cell got LVN_BEGINLABELEDIT, and in debug builds asserts that NM_VERSECHANGED and
// LVN_ENDLABELEDIT refer to it. Row inserts and deletes shift the recorded row as they shift the
// grid: with editing on row 5, an insert at row 3 moves it to 6, and deleting row 5 forgets it.
void CGridModel::CheckNoticeOrder(int nRow, int nCol, int nMessage) {
  CCellID& id = m_idEdicionAvisada;
  switch (nMessage) {
    case LVN_BEGINLABELEDIT: id = CCellID(nRow, nCol); break;
    case NM_VERSECHANGED: assert(id.row == nRow); break;
    case LVN_ENDLABELEDIT:
      assert(id.row == nRow && id.col == nCol);
      id = CCellID();
      break;
    case LVN_INSERTITEM:
      // An insert at the recorded row itself also shifts it, because the new row takes that index.
      if (id.row >= 0 && nRow <= id.row) ++id.row;
      break;
    case LVN_DELETEITEM:
      if (nRow == id.row)
        id = CCellID();
      else if (id.row >= 0 && nRow < id.row)
        --id.row;
      break;
    default: break;
  }
}

// Returns the owner's answer from OnGridNotify, or 0 with no owner. The owner is told before the
// events listener, and only four codes reach the listener.
int CGridModel::SendMessageToParent(int nRow, int nCol, int nMessage) {
  CheckNoticeOrder(nRow, nCol, nMessage);
  int nResult = 0;
  if (m_pOwner) {
    GV_CELLNOTIFY notify;
    notify.hdr.hwndFrom = this;
    notify.hdr.idFrom = static_cast<std::uintptr_t>(m_nCtrlID);
    notify.hdr.code = nMessage;
    notify.iRow = nRow;
    notify.iColumn = nCol;
    nResult = m_pOwner->OnGridNotify(&notify.hdr);
  }
  // The verse's change carries the editor's text, which only the control
  // has: it tells the listener itself (CGridCtrl::NotifyVerseChanged).
  if (m_pEvents) {
    switch (nMessage) {
      case LVN_INSERTITEM: m_pEvents->OnRowInserted(nRow); break;
      case LVN_DELETEITEM: m_pEvents->OnRowDeleting(nRow); break;
      case NM_DBLCLK: m_pEvents->OnCellDblClk(nRow, nCol); break;
      case NM_LAUNCHMENU: m_pEvents->OnMenuRequested(); break;
      default: break;
    }
  }
  return nResult;
}

// ---------------------------------------------------------------- Cells

CGridCellBase* CGridModel::CreateCell(int nRow, int nCol) {
  // Returns null when no factory is set or it makes nothing, leaving an empty slot that GetCell
  // reports as null. The fixed flags follow the cell's position.
  if (!m_pRtcDefault) return nullptr;
  CGridCellBase* pCell = m_pRtcDefault();
  if (!pCell) return nullptr;
  pCell->SetGrid(this);
  pCell->SetCoords(nRow, nCol);
  if (nCol < m_nFixedCols) pCell->SetState(pCell->GetState() | GVIS_FIXED | GVIS_FIXEDCOL);
  if (nRow < m_nFixedRows) pCell->SetState(pCell->GetState() | GVIS_FIXED | GVIS_FIXEDROW);
  pCell->SetFormat(pCell->GetDefaultCell()->GetFormat());
  return pCell;
}

// The state is cleared through SetItemState first, so a selected cell leaves the selection map
// before it is destroyed. A short row or empty slot is ignored, but nRow is indexed unchecked and
// must be in range.
void CGridModel::DestroyCell(int nRow, int nCol) {
  CGridRow& row = m_RowData[static_cast<size_t>(nRow)];
  if (static_cast<size_t>(nCol) >= row.size() || !row[static_cast<size_t>(nCol)]) return;
  SetItemState(nRow, nCol, 0);
  row[static_cast<size_t>(nCol)].reset();
}

// Null outside the counted rows and columns, for a row shorter than the column count, and for an
// empty slot.
CGridCellBase* CGridModel::GetCell(int nRow, int nCol) const {
  if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return nullptr;
  const CGridRow& row = m_RowData[static_cast<size_t>(nRow)];
  if (static_cast<size_t>(nCol) >= row.size()) return nullptr;
  return row[static_cast<size_t>(nCol)].get();
}

// Takes ownership of pCell and destroys the cell it replaces; null empties the slot.
bool CGridModel::SetCell(int nRow, int nCol, CGridCellBase* pCell) {
  if (!IsValid(nRow, nCol)) return false;
  m_RowData[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)].reset(pCell);
  if (pCell) pCell->SetCoords(nRow, nCol);
  return true;
}

// Attributes of the old cell reach the new one through Assign; an empty slot gives it only the
// grid pointer. Coordinates are set last, after anything Assign copied.
bool CGridModel::SetCellType(int nRow, int nCol, CGridCellClass pClass) {
  if (!IsValid(nRow, nCol) || !pClass) return false;
  CGridCellBase* pNew = pClass();
  if (!pNew) return false;
  auto& slot = m_RowData[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)];
  if (slot)
    pNew->Assign(*slot);
  else
    pNew->SetGrid(this);
  // The selected-cells map holds coordinates only, so it stays right.
  slot.reset(pNew);
  pNew->SetCoords(nRow, nCol);
  return true;
}

// Null is refused, so the current factory stays.
bool CGridModel::SetDefaultCellType(CGridCellClass pClass) {
  if (!pClass) return false;
  m_pRtcDefault = pClass;
  return true;
}

// A cell in both a fixed row and a fixed column gets its own default, checked first.
CGridDefaultCell* CGridModel::GetDefaultCell(bool bFixedRow, bool bFixedCol) const {
  if (bFixedRow && bFixedCol) return m_cellFixedRowColDef.get();
  if (bFixedRow) return m_cellFixedRowDef.get();
  if (bFixedCol) return m_cellFixedColDef.get();
  return m_cellDefault.get();
}

// Scans left to right and returns the first cell that reports IsPoema; null if there is none or
// the row is out of range.
CGridCellBase* CGridModel::GetCellPoema(int nRow) const {
  if (nRow < 0 || nRow >= m_nRows) return nullptr;
  for (int c = 0; c < m_nCols; ++c) {
    CGridCellBase* pCell = GetCell(nRow, c);
    if (pCell && pCell->IsPoema()) return pCell;
  }
  return nullptr;
}

// The cell just right of the row's first IsPoema cell; null when that cell is in the last column,
// since GetCell rejects column m_nCols.
CGridCellBase* CGridModel::GetCellFirstSilaba(int nRow) const {
  if (nRow < 0 || nRow >= m_nRows) return nullptr;
  for (int c = 0; c < m_nCols; ++c) {
    CGridCellBase* pCell = GetCell(nRow, c);
    if (pCell && pCell->IsPoema()) return GetCell(nRow, c + 1);
  }
  return nullptr;
}

bool CGridModel::IsValid(int nRow, int nCol) const {
  return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols;
}

// All four bounds must lie inside the grid with min not above max, so a range with -1 bounds is
// invalid.
bool CGridModel::IsValid(const CCellRange& range) const {
  return range.GetMinRow() >= 0 && range.GetMinCol() >= 0 && range.GetMaxRow() >= 0 && range.GetMaxCol() >= 0 &&
         range.GetMaxRow() < m_nRows && range.GetMaxCol() < m_nCols && range.GetMinRow() <= range.GetMaxRow() &&
         range.GetMinCol() <= range.GetMaxCol();
}

// No bounds check: with any fixed count, a negative row or column counts as fixed.
bool CGridModel::IsCellFixed(int nRow, int nCol) const { return nRow < m_nFixedRows || nCol < m_nFixedCols; }

// Cells outside the grid read state 0, so they count as editable whenever the grid is.
bool CGridModel::IsCellEditable(int nRow, int nCol) const {
  return m_bEditable && !(GetItemState(nRow, nCol) & GVIS_READONLY);
}

// With zero rows or columns the max bounds are -1, which IsValid(range) rejects.
CCellRange CGridModel::GetCellRange() const { return CCellRange(0, 0, m_nRows - 1, m_nCols - 1); }

// ---------------------------------------------------------------- Structure

bool CGridModel::SetRowCount(int nRows) {
  // Editing ends even when the count is unchanged or negative.
  EndEditing();
  if (nRows < 0) return false;
  if (nRows == m_nRows) return true;

  ForgetTopLeft();
  if (nRows < m_nFixedRows) m_nFixedRows = nRows;
  // The focus is cleared when its row disappears; no focus (-1) never triggers this.
  if (m_idCurrentCell.row >= nRows) {
    EndEditing();
    SetFocusCell(-1, -1);
  }

  bool bResult = true;
  if (nRows < m_nRows) {
    for (int r = nRows; r < m_nRows; ++r) {
      for (int c = 0; c < m_nCols; ++c) DestroyCell(r, c);
    }
    m_RowData.resize(static_cast<size_t>(nRows));
    m_arRowHeights.resize(static_cast<size_t>(nRows));
    // The cached total still includes the dropped rows, so it is marked stale.
    m_nAltoVirtual = -1;
    m_nRows = nRows;
  } else {
    try {
      // New rows take the default cell's height.
      m_arRowHeights.resize(static_cast<size_t>(nRows), m_cellDefault->GetHeight());
      m_RowData.reserve(static_cast<size_t>(nRows));
      for (int r = m_nRows; r < nRows; ++r) {
        CGridRow row(static_cast<size_t>(m_nCols));
        for (int c = 0; c < m_nCols; ++c) row[static_cast<size_t>(c)].reset(CreateCell(r, c));
        m_RowData.push_back(std::move(row));
        ++m_nRows;
      }
    } catch (const std::bad_alloc&) {
      bResult = false;
      m_arRowHeights.resize(static_cast<size_t>(m_nRows));
    }
    // The cached total no longer counts the added rows.
    m_nAltoVirtual = -1;
  }
  ResetScrollBars();
  Refresh();
  return bResult;
}

// Works like SetRowCount by columns. On failure every row and the widths go back to the old column
// count, so the grid is left as it was.
bool CGridModel::SetColumnCount(int nCols) {
  EndEditing();
  if (nCols < 0) return false;
  if (nCols == m_nCols) return true;

  ForgetTopLeft();
  if (nCols < m_nFixedCols) m_nFixedCols = nCols;
  if (m_idCurrentCell.col >= nCols) {
    EndEditing();
    SetFocusCell(-1, -1);
  }

  bool bResult = true;
  if (nCols < m_nCols) {
    for (int r = 0; r < m_nRows; ++r) {
      for (int c = nCols; c < m_nCols; ++c) DestroyCell(r, c);
      m_RowData[static_cast<size_t>(r)].resize(static_cast<size_t>(nCols));
    }
    m_arColWidths.resize(static_cast<size_t>(nCols));
    m_nCols = nCols;
  } else {
    const int nOldCols = m_nCols;
    try {
      // New columns take the width of the fixed-column default cell, wherever they sit.
      m_arColWidths.resize(static_cast<size_t>(nCols), m_cellFixedColDef->GetWidth());
      // Room first, so that only making a cell can fail below.
      for (CGridRow& row : m_RowData) row.reserve(static_cast<size_t>(nCols));
      for (int r = 0; r < m_nRows; ++r) {
        CGridRow& row = m_RowData[static_cast<size_t>(r)];
        for (int c = nOldCols; c < nCols; ++c) row.emplace_back(CreateCell(r, c));
      }
      // The count changes only once every row holds its new cells.
      m_nCols = nCols;
    } catch (const std::bad_alloc&) {
      bResult = false;
      for (CGridRow& row : m_RowData) row.resize(static_cast<size_t>(nOldCols));
      m_arColWidths.resize(static_cast<size_t>(nOldCols));
    }
  }
  ResetScrollBars();
  Refresh();
  return bResult;
}

// Newly fixed rows get the fixed flags, and their colours go back to CLR_DEFAULT. Rows that stop
// being fixed lose the row flag, but a cell still in a fixed column keeps GVIS_FIXED and its
// colours. Grows the grid first if it has too few rows.
bool CGridModel::SetFixedRowCount(int nFixedRows) {
  if (nFixedRows == m_nFixedRows) return true;
  if (nFixedRows < 0) return false;
  ResetSelectedRange();
  ForgetTopLeft();
  if (m_nRows < nFixedRows && !SetRowCount(nFixedRows)) return false;
  // Also runs with no focus, since -1 is below any count.
  if (m_idCurrentCell.row < nFixedRows) {
    EndEditing();
    SetFocusCell(-1, -1);
  }

  if (nFixedRows > m_nFixedRows) {
    for (int r = m_nFixedRows; r < nFixedRows; ++r) {
      for (int c = 0; c < m_nCols; ++c) {
        CGridCellBase* pCell = GetCell(r, c);
        if (!pCell) continue;
        pCell->SetState(pCell->GetState() | GVIS_FIXED | GVIS_FIXEDROW);
        pCell->SetBackClr(CLR_DEFAULT);
        pCell->SetTextClr(CLR_DEFAULT);
      }
    }
  } else {
    for (int r = nFixedRows; r < m_nFixedRows; ++r) {
      for (int c = 0; c < m_nCols; ++c) {
        CGridCellBase* pCell = GetCell(r, c);
        if (!pCell) continue;
        if (c < m_nFixedCols) {
          pCell->SetState(pCell->GetState() & ~GVIS_FIXEDROW);
        } else {
          pCell->SetState(pCell->GetState() & ~(GVIS_FIXED | GVIS_FIXEDROW));
          pCell->SetBackClr(CLR_DEFAULT);
          pCell->SetTextClr(CLR_DEFAULT);
        }
      }
    }
  }
  m_nFixedRows = nFixedRows;
  Refresh();
  return true;
}

// Works like SetFixedRowCount, except that the focus check and the selection reset come after any
// growing of the grid.
bool CGridModel::SetFixedColumnCount(int nFixedCols) {
  if (nFixedCols == m_nFixedCols) return true;
  if (nFixedCols < 0) return false;
  if (m_nCols < nFixedCols && !SetColumnCount(nFixedCols)) return false;
  if (m_idCurrentCell.col < nFixedCols) {
    EndEditing();
    SetFocusCell(-1, -1);
  }
  ResetSelectedRange();
  ForgetTopLeft();

  if (nFixedCols > m_nFixedCols) {
    for (int r = 0; r < m_nRows; ++r) {
      for (int c = m_nFixedCols; c < nFixedCols; ++c) {
        CGridCellBase* pCell = GetCell(r, c);
        if (!pCell) continue;
        pCell->SetState(pCell->GetState() | GVIS_FIXED | GVIS_FIXEDCOL);
        pCell->SetBackClr(CLR_DEFAULT);
        pCell->SetTextClr(CLR_DEFAULT);
      }
    }
  } else {
    for (int r = 0; r < m_nRows; ++r) {
      for (int c = nFixedCols; c < m_nFixedCols; ++c) {
        CGridCellBase* pCell = GetCell(r, c);
        if (!pCell) continue;
        if (r < m_nFixedRows) {
          pCell->SetState(pCell->GetState() & ~GVIS_FIXEDCOL);
        } else {
          pCell->SetState(pCell->GetState() & ~(GVIS_FIXED | GVIS_FIXEDCOL));
          pCell->SetBackClr(CLR_DEFAULT);
          pCell->SetTextClr(CLR_DEFAULT);
        }
      }
    }
  }
  m_nFixedCols = nFixedCols;
  Refresh();
  return true;
}

// Inserts before nRow, or appends when nRow is negative or equals the count, and returns the new
// index. Returns -1 for an index inside the fixed rows or past the end, or when memory runs out. A
// grid with no columns first gets one.
int CGridModel::InsertRow(const std::string& strHeading, int nRow) {
  if (nRow >= 0 && (nRow < m_nFixedRows || nRow > m_nRows)) return -1;
  ForgetTopLeft();
  ClearSelection();
  if (m_nCols == 0 && !SetColumnCount(1)) return -1;

  if (nRow < 0 || nRow == m_nRows) nRow = m_nRows;
  // The row is built whole before either vector grows, and the height entry is taken back if the
  // row insert fails, so both vectors keep the same length.
  try {
    CGridRow row(static_cast<size_t>(m_nCols));
    for (int c = 0; c < m_nCols; ++c) row[static_cast<size_t>(c)].reset(CreateCell(nRow, c));
    m_arRowHeights.insert(m_arRowHeights.begin() + nRow, 0);
    try {
      m_RowData.insert(m_RowData.begin() + nRow, std::move(row));
    } catch (const std::bad_alloc&) {
      m_arRowHeights.erase(m_arRowHeights.begin() + nRow);
      throw;
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  ++m_nRows;

  // Column 0 takes the heading. The row height is the heading's height, else the fixed-row default
  // for row 0, else the row above: an empty-headed row at 4 copies row 3's height.
  SetItemText(nRow, 0, strHeading);
  int nHeight;
  if (!strHeading.empty())
    nHeight = GetTextExtent(nRow, 0, strHeading).cy;
  else if (nRow == 0)
    nHeight = m_cellFixedRowDef->GetHeight();
  else
    nHeight = m_arRowHeights[static_cast<size_t>(nRow - 1)];
  m_arRowHeights[static_cast<size_t>(nRow)] = nHeight;
  m_nAltoVirtual = -1;

  // Focus and edited cell at or below the new row move down one so they stay on the same cell:
  // focus on row 7 with an insert at 7 becomes 8.
  if (m_idCurrentCell.row != -1 && nRow <= m_idCurrentCell.row) m_idCurrentCell.row++;
  if (m_idCeldaEditada.row != -1 && nRow <= m_idCeldaEditada.row) m_idCeldaEditada.row++;

  ResetScrollBars();
  // The notice goes out once the row exists and the indices have moved, so listeners can read it.
  SendMessageToParent(nRow, -1, LVN_INSERTITEM);
  return nRow;
}

bool CGridModel::DeleteRow(int nRow) {
  if (nRow < 0 || nRow >= m_nRows) return false;
  // The owner may still read the row.
  SendMessageToParent(nRow, -1, LVN_DELETEITEM);
  // The owner may have changed the grid; check again.
  if (nRow >= m_nRows) return false;
  ClearSelection();

  for (int c = 0; c < m_nCols; ++c) DestroyCell(nRow, c);
  m_RowData.erase(m_RowData.begin() + nRow);
  m_arRowHeights.erase(m_arRowHeights.begin() + nRow);
  m_nAltoVirtual = -1;
  --m_nRows;
  // Deleting a fixed row shrinks the fixed count.
  if (nRow < m_nFixedRows) --m_nFixedRows;

  // A focus or edited cell on the deleted row is forgotten; those below move up one.
  if (m_idCurrentCell.row == nRow)
    m_idCurrentCell = CCellID();
  else if (m_idCurrentCell.row > nRow)
    m_idCurrentCell.row--;
  if (m_idCeldaEditada.row == nRow)
    m_idCeldaEditada = CCellID();
  else if (m_idCeldaEditada.row > nRow)
    m_idCeldaEditada.row--;
  ForgetTopLeft();
  ResetScrollBars();
  return true;
}

// Does not notify row by row. ClearSelection runs while the cells still exist to have their bits
// cleared; clearing m_RowData then destroys them.
bool CGridModel::DeleteAllItems() {
  m_idCurrentCell = CCellID();
  m_idCeldaEditada = CCellID();
  ClearSelection();
  m_arColWidths.clear();
  m_arRowHeights.clear();
  m_nAltoVirtual = -1;
  m_RowData.clear();
  m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
  ForgetTopLeft();
  ResetScrollBars();
  return true;
}

// ---------------------------------------------------------------- Items

bool CGridModel::SetItem(const GV_ITEM* pItem) {
  // Applies only the members flagged in mask. State goes through SetItemState so the selection map
  // follows the GVIS_SELECTED bit. Fails only for null or a missing cell.
  if (!pItem) return false;
  CGridCellBase* pCell = GetCell(pItem->row, pItem->col);
  if (!pCell) return false;
  const unsigned m = pItem->mask;
  if (m & GVIF_TEXT) pCell->SetText(pItem->strText);
  if (m & GVIF_PARAM) pCell->SetData(pItem->lParam);
  if (m & GVIF_IMAGE) pCell->SetImage(pItem->iImage);
  if (m & GVIF_STATE) SetItemState(pItem->row, pItem->col, pItem->nState);
  if (m & GVIF_FORMAT) pCell->SetFormat(pItem->nFormat);
  if (m & GVIF_BKCLR) pCell->SetBackClr(pItem->crBkClr);
  if (m & GVIF_FGCLR) pCell->SetTextClr(pItem->crFgClr);
  if (m & GVIF_FONT) pCell->SetFont(&pItem->lfFont);
  if (m & GVIF_MARGINL) pCell->SetMarginL(static_cast<int>(pItem->nMarginL));
  if (m & GVIF_MARGINT) pCell->SetMarginT(static_cast<int>(pItem->nMarginT));
  if (m & GVIF_MARGINR) pCell->SetMarginR(static_cast<int>(pItem->nMarginR));
  if (m & GVIF_MARGINB) pCell->SetMarginB(static_cast<int>(pItem->nMarginB));
  return true;
}

bool CGridModel::GetItem(GV_ITEM* pItem) const {
  if (!pItem) return false;
  CGridCellBase* pCell = GetCell(pItem->row, pItem->col);
  if (!pCell) return false;
  const unsigned m = pItem->mask;
  // Text comes from GetTextAt with the coordinates, as in GetItemText.
  if (m & GVIF_TEXT) pItem->strText = pCell->GetTextAt(pItem->row, pItem->col);
  if (m & GVIF_PARAM) pItem->lParam = pCell->GetData();
  if (m & GVIF_IMAGE) pItem->iImage = pCell->GetImage();
  if (m & GVIF_STATE) pItem->nState = pCell->GetState();
  if (m & GVIF_FORMAT) pItem->nFormat = pCell->GetFormat();
  if (m & GVIF_BKCLR) pItem->crBkClr = pCell->GetBackClr();
  if (m & GVIF_FGCLR) pItem->crFgClr = pCell->GetTextClr();
  if (m & GVIF_FONT) {
    // The font is left unchanged when the cell returns none.
    if (const LOGFONT* plf = pCell->GetFont()) pItem->lfFont = *plf;
  }
  if (m & GVIF_MARGINL) pItem->nMarginL = static_cast<unsigned>(pCell->GetMarginL());
  if (m & GVIF_MARGINT) pItem->nMarginT = static_cast<unsigned>(pCell->GetMarginT());
  if (m & GVIF_MARGINR) pItem->nMarginR = static_cast<unsigned>(pCell->GetMarginR());
  if (m & GVIF_MARGINB) pItem->nMarginB = static_cast<unsigned>(pCell->GetMarginB());
  return true;
}

bool CGridModel::SetItemText(int nRow, int nCol, const std::string& strText) {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  if (!pCell) return false;
  pCell->SetText(strText);
  return true;
}

// Empty outside the grid.
std::string CGridModel::GetItemText(int nRow, int nCol) const {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  return pCell ? pCell->GetTextAt(nRow, nCol) : std::string();
}

bool CGridModel::SetItemData(int nRow, int nCol, std::intptr_t lParam) {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  if (!pCell) return false;
  pCell->SetData(lParam);
  return true;
}

// Getters for missing cells return 0.
std::intptr_t CGridModel::GetItemData(int nRow, int nCol) const {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  return pCell ? pCell->GetData() : 0;
}

// An entry is added when the selected bit turns on and erased when it turns off, so setting the
// same state twice leaves the map alone. The whole state is replaced, so callers read it first to
// change one bit.
bool CGridModel::SetItemState(int nRow, int nCol, unsigned nState) {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  if (!pCell) return false;
  const bool bWasSelected = pCell->IsSelected();
  const bool bSelected = (nState & GVIS_SELECTED) != 0;
  if (bSelected && !bWasSelected)
    m_SelectedCellMap[SelectionKey(nRow, nCol)] = CCellID(nRow, nCol);
  else if (!bSelected && bWasSelected)
    m_SelectedCellMap.erase(SelectionKey(nRow, nCol));
  pCell->SetState(nState);
  return true;
}

unsigned CGridModel::GetItemState(int nRow, int nCol) const {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  return pCell ? pCell->GetState() : 0;
}

bool CGridModel::SetItemFormat(int nRow, int nCol, unsigned nFormat) {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  if (!pCell) return false;
  pCell->SetFormat(nFormat);
  return true;
}

unsigned CGridModel::GetItemFormat(int nRow, int nCol) const {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  return pCell ? pCell->GetFormat() : 0;
}

bool CGridModel::SetItemBkColour(int nRow, int nCol, COLORREF cr) {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  if (!pCell) return false;
  pCell->SetBackClr(cr);
  return true;
}

COLORREF CGridModel::GetItemBkColour(int nRow, int nCol) const {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  return pCell ? pCell->GetBackClr() : 0;
}

bool CGridModel::SetItemFgColour(int nRow, int nCol, COLORREF cr) {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  if (!pCell) return false;
  pCell->SetTextClr(cr);
  return true;
}

COLORREF CGridModel::GetItemFgColour(int nRow, int nCol) const {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  return pCell ? pCell->GetTextClr() : 0;
}

bool CGridModel::SetItemFont(int nRow, int nCol, const LOGFONT* plf) {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  if (!pCell) return false;
  pCell->SetFont(plf);
  return true;
}

// Outside the grid, returns the font of the default cell that position would use.
const LOGFONT* CGridModel::GetItemFont(int nRow, int nCol) const {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  if (!pCell) return GetDefaultCell(nRow < m_nFixedRows, nCol < m_nFixedCols)->GetFont();
  return pCell->GetFont();
}

bool CGridModel::IsItemEditing(int nRow, int nCol) const {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  return pCell && pCell->IsEditing();
}

// ---------------------------------------------------------------- Sizes

int CGridModel::GetRowHeight(int nRow) const {
  if (nRow < 0 || nRow >= m_nRows) return -1;
  return m_arRowHeights[static_cast<size_t>(nRow)];
}

int CGridModel::GetColumnWidth(int nCol) const {
  if (nCol < 0 || nCol >= m_nCols) return -1;
  return m_arColWidths[static_cast<size_t>(nCol)];
}

bool CGridModel::SetRowHeight(int nRow, int nHeight) {
  if (nRow < 0 || nRow >= m_nRows || nHeight < 0) return false;
  // Rows are given their height again on every redraw of a verse: the total
  // follows by the difference instead of being summed afresh.
  int& nAlto = m_arRowHeights[static_cast<size_t>(nRow)];
  // With a cached total of 300, row 2 going from 20 to 25 makes it 305; a stale cache (-1) stays
  // stale.
  if (m_nAltoVirtual >= 0) m_nAltoVirtual += nHeight - nAlto;
  nAlto = nHeight;
  ResetScrollBars();
  return true;
}

bool CGridModel::SetColumnWidth(int nCol, int nWidth) {
  if (nCol < 0 || nCol >= m_nCols || nWidth < 0) return false;
  m_arColWidths[static_cast<size_t>(nCol)] = nWidth;
  ResetScrollBars();
  return true;
}

// Assumes the heights array has at least m_nFixedRows entries, which SetRowCount and DeleteRow
// keep by clipping the fixed count.
int CGridModel::GetFixedRowHeight() const {
  int n = 0;
  for (int r = 0; r < m_nFixedRows; ++r) n += m_arRowHeights[static_cast<size_t>(r)];
  return n;
}

int CGridModel::GetFixedColumnWidth() const {
  int n = 0;
  for (int c = 0; c < m_nFixedCols; ++c) n += m_arColWidths[static_cast<size_t>(c)];
  return n;
}

// Every scroll reset asks for this, and a poem has tens of thousands of rows
// whose heights seldom change: the sum is kept until one does.
int CGridModel::GetVirtualHeight() const {
  // -1 marks the total stale; being set inside this const method, the member must be mutable.
  if (m_nAltoVirtual < 0) {
    int n = 0;
    for (int h : m_arRowHeights) n += h;
    m_nAltoVirtual = n;
  }
  // Debug builds check the cache against a fresh sum on every call.
  assert(m_nAltoVirtual == std::accumulate(m_arRowHeights.begin(), m_arRowHeights.end(), 0));
  return m_nAltoVirtual;
}

// Summed afresh on each call, unlike the height.
int CGridModel::GetVirtualWidth() const {
  int n = 0;
  for (int w : m_arColWidths) n += w;
  return n;
}

CSize CGridModel::GetTextExtent(int nRow, int nCol, const std::string& strText) {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  // Returns (0,0) outside the grid.
  return pCell ? pCell->GetTextExtent(strText, nullptr) : CSize(0, 0);
}

// ---------------------------------------------------------------- Modified

void CGridModel::SetModified(bool bModified, int nRow, int nCol) {
  // A negative column, or a change in the sort column, drops the sort column.
  if (nCol < 0 || nCol == m_nSortColumn) SetSortColumn(-1);
  // A row or column of 0 or below addresses the grid's flag; otherwise the cell's GVIS_MODIFIED
  // bit, and marking a cell also marks the grid.
  if (nRow <= 0 || nCol <= 0) {
    m_bModified = bModified;
  } else if (CGridCellBase* pCell = GetCell(nRow, nCol)) {
    if (bModified) {
      pCell->SetState(pCell->GetState() | GVIS_MODIFIED);
      m_bModified = true;
    } else {
      pCell->SetState(pCell->GetState() & ~GVIS_MODIFIED);
    }
  }
  // Whenever the grid ends up unmodified, every cell's bit is cleared, so SetModified(false)
  // resets them all.
  if (!m_bModified) {
    for (int r = 0; r < m_nRows; ++r) {
      for (int c = 0; c < m_nCols; ++c) {
        CGridCellBase* pCell = GetCell(r, c);
        if (pCell) pCell->SetState(pCell->GetState() & ~GVIS_MODIFIED);
      }
    }
  }
}

bool CGridModel::GetModified(int nRow, int nCol) const {
  // Mirrors SetModified: a row or column of 0 or below reads the grid's flag.
  if (nRow <= 0 || nCol <= 0) return m_bModified;
  CGridCellBase* pCell = GetCell(nRow, nCol);
  return pCell && pCell->IsModified();
}

// Redraws the fixed-row cells of the old and the new sort column; does nothing when the column is
// unchanged.
void CGridModel::SetSortColumn(int nCol) {
  const int nOld = m_nSortColumn;
  m_nSortColumn = nCol;
  if (nOld == nCol) return;
  for (int r = 0; r < m_nFixedRows; ++r) {
    if (nOld >= 0) RedrawCell(r, nOld);
    if (nCol >= 0) RedrawCell(r, nCol);
  }
}

// ---------------------------------------------------------------- Focus

CCellID CGridModel::SetFocusCell(CCellID cell) {
  // Returns the previous focus. -1 means no focus.
  if (cell == m_idCurrentCell) return m_idCurrentCell;
  const CCellID idPrev = m_idCurrentCell;

  // A position inside the fixed area is pushed to the first non-fixed one: with one fixed row,
  // (0,3) becomes (1,3).
  if (cell.row != -1 && cell.row < m_nFixedRows) cell.row = m_nFixedRows;
  if (cell.col != -1 && cell.col < m_nFixedCols) cell.col = m_nFixedCols;

  // Redraws only what changed: the fixed-row cells of c's column when the columns differ, and the
  // fixed-column cells of c's row when the rows differ.
  auto redrawTrack = [this](const CCellID& c, const CCellID& other) {
    if (!m_bTrackFocusCell) return;
    if (c.col != other.col) {
      for (int r = 0; r < m_nFixedRows; ++r) RedrawCell(r, c.col);
    }
    if (c.row != other.row) {
      for (int col = 0; col < m_nFixedCols; ++col) RedrawCell(c.row, col);
    }
  };

  if (IsValid(idPrev)) {
    SetItemState(idPrev.row, idPrev.col, GetItemState(idPrev.row, idPrev.col) & ~GVIS_FOCUSED);
    RedrawCell(idPrev);
    redrawTrack(idPrev, cell);
  }
  m_idCurrentCell = cell;
  if (IsValid(cell)) {
    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_FOCUSED);
    RedrawCell(cell);
    redrawTrack(cell, idPrev);
  }
  return idPrev;
}

// ---------------------------------------------------------------- Selection

void CGridModel::EnableSelection(bool b) {
  // SetSelectedRange does nothing while selection is off. The first reset therefore clears when
  // disabling, and the second clears when enabling.
  ResetSelectedRange();
  m_bEnableSelection = b;
  ResetSelectedRange();
}

void CGridModel::ClearSelection() {
  m_PrevSelectedCellMap.clear();
  for (auto it = m_SelectedCellMap.begin(); it != m_SelectedCellMap.end();) {
    const CCellID cell = it->second;
    // The iterator moves on before SetItemState, which erases the current entry when it clears the
    // bit; entries for invalid cells go with the final clear.
    ++it;
    if (IsValid(cell)) SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~GVIS_SELECTED);
  }
  m_SelectedCellMap.clear();
}

void CGridModel::SetSelectedRange(const CCellRange& range, bool bForceRepaint, bool bSelectCells) {
  SetSelectedRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol(), bForceRepaint,
                   bSelectCells);
}

// Bounds are pushed out of the fixed area. When selecting, all currently selected cells are
// cleared, the cells saved in m_PrevSelectedCellMap are restored unless single-row list mode is
// on, and then the range is selected. With bSelectCells false, only the range's bits are cleared.
void CGridModel::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, bool /*bForceRepaint*/,
                                  bool bSelectCells) {
  if (!m_bEnableSelection) return;
  if (nMinRow >= 0 && nMinRow < m_nFixedRows) nMinRow = m_nFixedRows;
  if (nMaxRow >= 0 && nMaxRow < m_nFixedRows) nMaxRow = m_nFixedRows;
  if (nMinCol >= 0 && nMinCol < m_nFixedCols) nMinCol = m_nFixedCols;
  if (nMaxCol >= 0 && nMaxCol < m_nFixedCols) nMaxCol = m_nFixedCols;
  // False when any bound is negative, as with ResetSelectedRange's -1 bounds, so no range is
  // applied.
  const bool bAll = nMinRow >= 0 && nMinCol >= 0 && nMaxRow >= 0 && nMaxCol >= 0;

  if (bSelectCells) {
    // Copy first: clearing a bit removes the entry from the map.
    std::vector<CCellID> selected;
    selected.reserve(m_SelectedCellMap.size());
    for (const auto& [key, cell] : m_SelectedCellMap) selected.push_back(cell);
    for (const CCellID& cell : selected) {
      // Cells no longer in the grid cannot go through SetItemState, so their entries are erased
      // directly.
      if (IsValid(cell))
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~GVIS_SELECTED);
      else
        m_SelectedCellMap.erase(SelectionKey(cell.row, cell.col));
    }
    if (!(m_bSingleRowSelection && m_bListMode) && bAll) {
      for (const auto& [key, cell] : m_PrevSelectedCellMap) {
        if (IsValid(cell)) {
          SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_SELECTED);
          RedrawCell(cell);
        }
      }
    }
  }

  // The max bounds must also be inside the grid; a min row above the max row just leaves the loop
  // empty.
  if (bAll && nMaxRow < m_nRows && nMaxCol < m_nCols && nMinCol <= nMaxCol) {
    for (int r = nMinRow; r <= nMaxRow; ++r) {
      for (int c = nMinCol; c <= nMaxCol; ++c) {
        const unsigned nState = GetItemState(r, c);
        SetItemState(r, c, bSelectCells ? (nState | GVIS_SELECTED) : (nState & ~GVIS_SELECTED));
      }
    }
  }
  RedrawNow();
}

// The saved selection is emptied first, so SetSelectedRange restores nothing. Then all selection
// is cleared, editing ends and the focus is dropped.
void CGridModel::ResetSelectedRange() {
  m_PrevSelectedCellMap.clear();
  SetSelectedRange(-1, -1, -1, -1, false, true);
  EndEditing();
  SetFocusCell(-1, -1);
}

void CGridModel::SelectAllCells() {
  if (!m_bEnableSelection) return;
  // Selects every non-fixed cell; with no rows or columns a max bound is -1 and nothing is
  // selected.
  SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1, false, true);
}

CCellRange CGridModel::GetSelectedCellRange() const {
  // Bounding box of the map's cells. With none selected it stays (rows, cols, -1, -1), an invalid
  // range.
  CCellRange range(m_nRows, m_nCols, -1, -1);
  for (const auto& [key, cell] : m_SelectedCellMap) {
    range.SetMinRow(std::min(range.GetMinRow(), cell.row));
    range.SetMinCol(std::min(range.GetMinCol(), cell.col));
    range.SetMaxRow(std::max(range.GetMaxRow(), cell.row));
    range.SetMaxCol(std::max(range.GetMaxCol(), cell.col));
  }
  return range;
}

bool CGridModel::IsCellSelected(int nRow, int nCol) const {
  // False while selection is off, whatever the cell's bit says.
  if (!m_bEnableSelection) return false;
  CGridCellBase* pCell = GetCell(nRow, nCol);
  return pCell && pCell->IsSelected();
}

// ---------------------------------------------------------------- Fonts

void CGridModel::SetGridFont(const LOGFONT* plf) {
  // Null is ignored; otherwise all four default cells take the font.
  if (!plf) return;
  m_cellDefault->SetFont(plf);
  m_cellFixedColDef->SetFont(plf);
  m_cellFixedRowDef->SetFont(plf);
  m_cellFixedRowColDef->SetFont(plf);
  Refresh();
}

// The grid font is the normal default cell's font object.
CFont* CGridModel::GetGridFont() const { return m_cellDefault->GetFontObject(); }
