// The data of the poem grid: rows of owned cells, row heights and column
// widths, fixed rows and columns, the four default cells, the focus cell,
// the selection, the modified flags and the settings. It builds and runs
// without a window: whatever needs one (repainting, scroll bars, the
// editor) goes through the virtual hooks near the end, which do nothing
// here and which CGridCtrl fills in.
//
// Rows and columns are 0-based. Out-of-range coordinates never fault:
// setters return false, getters null, 0, -1 or an empty string. Growing
// the grid when memory runs out returns false and keeps what was made.
//
// Notifications go synchronously to the owner (SetOwner), which may call
// back into the grid; the grid reads its state again after each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "grid/CellRange.h"
#include "grid/GridCell.h"
#include "grid/GridNotify.h"
#include "platform/Types.h"

class CDC;
class CInPlaceEdit;

// Which rows AutoSizeColumn measures.
constexpr int GVS_HEADER = 1;
constexpr int GVS_DATA = 2;
constexpr int GVS_BOTH = 3;

class CGridModel {
 public:
  CGridModel(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
  virtual ~CGridModel();
  CGridModel(const CGridModel&) = delete;
  CGridModel& operator=(const CGridModel&) = delete;

  // --- Owner and identity
  void SetOwner(CGridOwner* pOwner) { m_pOwner = pOwner; }
  CGridOwner* GetOwner() const { return m_pOwner; }
  void SetDlgCtrlID(int nID) { m_nCtrlID = nID; }
  int GetDlgCtrlID() const { return m_nCtrlID; }
  // The typed listener (may be null); it hears each event after the owner.
  void SetEvents(CGridEvents* pEvents) { m_pEvents = pEvents; }
  CGridEvents* GetEvents() const { return m_pEvents; }
  // Sends a GV_CELLNOTIFY to the owner, then tells the listener of the
  // events it takes; the owner's result, or 0 without one.
  int SendMessageToParent(int nRow, int nCol, int nMessage);

  // --- Structure
  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedCols; }
  bool SetRowCount(int nRows = 10);
  bool SetColumnCount(int nCols = 10);
  bool SetFixedRowCount(int nFixedRows = 1);
  bool SetFixedColumnCount(int nFixedCols = 1);
  // The new row's index, or -1. -1 or the row count appends.
  int InsertRow(const std::string& strHeading, int nRow = -1);
  bool DeleteRow(int nRow);
  bool DeleteAllItems();

  // --- Cells
  CGridCellBase* GetCell(int nRow, int nCol) const;
  bool SetCellType(int nRow, int nCol, CGridCellClass pClass);
  bool SetDefaultCellType(CGridCellClass pClass);
  // (true, true): fixed row and column; (true, false): fixed row;
  // (false, true): fixed column; (false, false): normal cells.
  CGridDefaultCell* GetDefaultCell(bool bFixedRow, bool bFixedCol) const;
  // The row's verse cell (the first whose IsPoema holds), or null.
  CGridCellBase* GetCellPoema(int nRow) const;
  // The cell right after the row's verse cell, or null.
  CGridCellBase* GetCellFirstSilaba(int nRow) const;

  bool IsValid(int nRow, int nCol) const;
  bool IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
  bool IsValid(const CCellRange& range) const;
  bool IsCellFixed(int nRow, int nCol) const;
  bool IsCellEditable(int nRow, int nCol) const;
  bool IsCellEditable(const CCellID& cell) const { return IsCellEditable(cell.row, cell.col); }
  CCellRange GetCellRange() const;

  // --- Item accessors: forward to the cell; false, 0 or "" without one.
  bool SetItem(const GV_ITEM* pItem);
  bool GetItem(GV_ITEM* pItem) const;
  bool SetItemText(int nRow, int nCol, const std::string& strText);
  std::string GetItemText(int nRow, int nCol) const;
  bool SetItemData(int nRow, int nCol, std::intptr_t lParam);
  std::intptr_t GetItemData(int nRow, int nCol) const;
  // Also keeps the selected-cells map in step with the selected bit.
  bool SetItemState(int nRow, int nCol, unsigned nState);
  unsigned GetItemState(int nRow, int nCol) const;
  bool SetItemFormat(int nRow, int nCol, unsigned nFormat);
  unsigned GetItemFormat(int nRow, int nCol) const;
  bool SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemBkColour(int nRow, int nCol) const;
  bool SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemFgColour(int nRow, int nCol) const;
  bool SetItemFont(int nRow, int nCol, const LOGFONT* plf);
  // Without a cell, the font of the default cell for that position.
  const LOGFONT* GetItemFont(int nRow, int nCol) const;
  bool IsItemEditing(int nRow, int nCol) const;

  // --- Sizes in pixels
  int GetRowHeight(int nRow) const;
  int GetColumnWidth(int nCol) const;
  bool SetRowHeight(int nRow, int nHeight);
  bool SetColumnWidth(int nCol, int nWidth);
  int GetFixedRowHeight() const;
  int GetFixedColumnWidth() const;
  int GetVirtualHeight() const;
  int GetVirtualWidth() const;
  CSize GetTextExtent(int nRow, int nCol, const std::string& strText);

  // --- Modified flags. Row or column <= 0 means the whole grid.
  void SetModified(bool bModified = true, int nRow = -1, int nCol = -1);
  bool GetModified(int nRow = -1, int nCol = -1) const;

  // --- Focus, caret position, marked column
  CCellID GetFocusCell() const { return m_idCurrentCell; }
  // Returns the previous focus cell. A row or column inside the fixed ones
  // moves to the first non-fixed one.
  CCellID SetFocusCell(CCellID cell);
  CCellID SetFocusCell(int nRow, int nCol) { return SetFocusCell(CCellID(nRow, nCol)); }
  // The focus row, or -1.
  int GetActualRow() const { return m_idCurrentCell.IsValid() ? m_idCurrentCell.row : -1; }
  int GetPosChar() const { return m_nPosChar; }
  void SetPosChar(int n) { m_nPosChar = n; }
  // The marked stress column, -1 for none; the owner writes it directly.
  int m_nColAcento = -1;

  // --- Selection
  void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, bool bForceRepaint = false,
                        bool bSelectCells = true);
  void SetSelectedRange(const CCellRange& range, bool bForceRepaint = false, bool bSelectCells = true);
  // Deselects everything, ends editing and clears the focus.
  void ResetSelectedRange();
  // Bounding range of the selected cells; (rows, columns, -1, -1) when none.
  CCellRange GetSelectedCellRange() const;
  bool IsCellSelected(int nRow, int nCol) const;
  bool IsCellSelected(const CCellID& cell) const { return IsCellSelected(cell.row, cell.col); }
  int GetSelectedCount() const { return static_cast<int>(m_SelectedCellMap.size()); }
  void SelectAllCells();

  // --- Settings
  void SetGridLines(int n = GVL_BOTH) {
    m_nGridLines = n;
    Refresh();
  }
  int GetGridLines() const { return m_nGridLines; }
  void SetEditable(bool b = true) { m_bEditable = b; }
  bool IsEditable() const { return m_bEditable; }
  void EnableSelection(bool b = true);
  bool IsSelectable() const { return m_bEnableSelection; }
  void SetListMode(bool b = true) { m_bListMode = b; }
  bool GetListMode() const { return m_bListMode; }
  void SetSingleRowSelection(bool b = true) { m_bSingleRowSelection = b; }
  bool GetSingleRowSelection() const { return m_bSingleRowSelection; }
  void SetSingleColSelection(bool b = true) { m_bSingleColSelection = b; }
  bool GetSingleColSelection() const { return m_bSingleColSelection; }
  void SetFixedRowSelection(bool b = true) { m_bFixedRowSelection = b; }
  bool GetFixedRowSelection() const { return m_bFixedRowSelection; }
  void SetFixedColumnSelection(bool b = true) { m_bFixedColumnSelection = b; }
  bool GetFixedColumnSelection() const { return m_bFixedColumnSelection; }
  void SetHeaderSort(bool b = true) { m_bSortOnClick = b; }
  bool GetHeaderSort() const { return m_bSortOnClick; }
  void SetHandleTabKey(bool b = true) { m_bHandleTabKey = b; }
  bool GetHandleTabKey() const { return m_bHandleTabKey; }
  void SetDoubleBuffering(bool b = true) { m_bDoubleBuffer = b; }
  bool GetDoubleBuffering() const { return m_bDoubleBuffer; }
  void EnableTitleTips(bool b = true) { m_bTitleTips = b; }
  bool GetTitleTips() const { return m_bTitleTips; }
  void SetTrackFocusCell(bool b = true) { m_bTrackFocusCell = b; }
  bool GetTrackFocusCell() const { return m_bTrackFocusCell; }
  void SetFrameFocusCell(bool b = true) { m_bFrameFocus = b; }
  bool GetFrameFocusCell() const { return m_bFrameFocus; }
  void SetRowResize(bool b = true) { m_bAllowRowResize = b; }
  bool GetRowResize() const { return m_bAllowRowResize; }
  void SetColumnResize(bool b = true) { m_bAllowColumnResize = b; }
  bool GetColumnResize() const { return m_bAllowColumnResize; }
  void EnableDragAndDrop(bool b = true) { m_bAllowDragAndDrop = b; }
  bool GetDragAndDrop() const { return m_bAllowDragAndDrop; }
  void EnableHiddenColUnhide(bool b = true) { m_bHiddenColUnhide = b; }
  bool GetHiddenColUnhide() const { return m_bHiddenColUnhide; }
  void EnableHiddenRowUnhide(bool b = true) { m_bHiddenRowUnhide = b; }
  bool GetHiddenRowUnhide() const { return m_bHiddenRowUnhide; }
  void EnableColumnHide(bool b = true) { m_bAllowColHide = b; }
  bool GetColumnHide() const { return m_bAllowColHide; }
  void EnableRowHide(bool b = true) { m_bAllowRowHide = b; }
  bool GetRowHide() const { return m_bAllowRowHide; }
  void SetAutoSizeStyle(int n = GVS_BOTH) { m_nAutoSizeColumnStyle = n; }
  int GetAutoSizeStyle() const { return m_nAutoSizeColumnStyle; }
  void SetSortColumn(int nCol);
  int GetSortColumn() const { return m_nSortColumn; }
  void SetSortAscending(bool b) { m_bAscending = b; }
  bool GetSortAscending() const { return m_bAscending; }
  void SetMouseWheelLines(int n) { m_nRowsPerWheelNotch = n; }
  int GetMouseWheelLines() const { return m_nRowsPerWheelNotch; }
  bool IsRedrawAllowed() const { return m_bAllowDraw; }

  // --- Colours
  void SetTextColor(COLORREF cr) { m_crWindowText = cr; }
  COLORREF GetTextColor() const { return m_crWindowText; }
  void SetTextBkColor(COLORREF cr) { m_crWindowColour = cr; }
  COLORREF GetTextBkColor() const { return m_crWindowColour; }
  void SetFixedBkColor(COLORREF cr) { m_crFixedBk = cr; }
  COLORREF GetFixedBkColor() const { return m_crFixedBk; }
  // The colour right of and below the last cell.
  void SetBkColor(COLORREF cr) {
    m_crGridBkColour = cr;
    Refresh();
  }
  COLORREF GetBkColor() const { return m_crGridBkColour; }
  void SetGridLineColor(COLORREF cr) { m_crGridLineColour = cr; }
  COLORREF GetGridLineColor() const { return m_crGridLineColour; }
  void SetTitleTipBackClr(COLORREF cr = CLR_DEFAULT) { m_crTTipBackClr = cr; }
  COLORREF GetTitleTipBackClr() const { return m_crTTipBackClr; }
  void SetTitleTipTextClr(COLORREF cr = CLR_DEFAULT) { m_crTTipTextClr = cr; }
  COLORREF GetTitleTipTextClr() const { return m_crTTipTextClr; }
  // Follows a change of the desktop's colours.
  void OnSysColorChange();

  // --- Fonts: the grid's font goes to all four default cells.
  void SetGridFont(const LOGFONT* plf);
  CFont* GetGridFont() const;

  // --- The one in-place editor (made by the first edit), null until then.
  CInPlaceEdit* GetEditWnd() const { return m_pInPlaceEdit; }

  // --- What needs a window. The model alone does nothing here.
  virtual void EndEditing() {}
  // Asks for the cell to be repainted; false when it is not on screen.
  virtual bool RedrawCell(int /*nRow*/, int /*nCol*/, CDC* /*pDC*/ = nullptr) { return false; }
  bool RedrawCell(const CCellID& cell, CDC* pDC = nullptr) { return RedrawCell(cell.row, cell.col, pDC); }
  // Asks for the whole grid to be repainted.
  virtual void Refresh() {}
  virtual void ResetScrollBars() {}
  // A context to measure text in, or null when there is no screen.
  virtual std::unique_ptr<CDC> GetMeasureDC();
  // The cell under the pointer chose the arrow.
  virtual void SetArrowCursor() {}
  // The cells' side of the editor: hand it a typed character, end its edit,
  // hide it. Without an editor nothing happens.
  virtual void SendCharToEditWnd(unsigned /*nChar*/) {}
  virtual void EndEditWnd() {}
  virtual void HideEditWnd() {}

 protected:
  virtual CGridCellBase* CreateCell(int nRow, int nCol);
  virtual void DestroyCell(int nRow, int nCol);
  bool SetCell(int nRow, int nCol, CGridCellBase* pCell);
  // Repaints the whole grid at once (selection changes).
  virtual void RedrawNow() {}
  // Forgets the cached top-left non-fixed cell.
  void ForgetTopLeft() { m_idTopLeftCell = CCellID(); }
  // Deselects every cell and forgets the previous selection, keeping the
  // focus and any edit.
  void ClearSelection();

  using CGridRow = std::vector<std::unique_ptr<CGridCellBase>>;
  static std::uint64_t SelectionKey(int nRow, int nCol) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(nCol)) << 32) | static_cast<std::uint32_t>(nRow);
  }

  // Structure
  int m_nRows = 0;
  int m_nFixedRows = 0;
  int m_nCols = 0;
  int m_nFixedCols = 0;
  std::vector<int> m_arRowHeights;
  mutable int m_nAltoVirtual = -1;  // sum of m_arRowHeights; -1 until asked after a change
  std::vector<int> m_arColWidths;
  std::vector<CGridRow> m_RowData;
  CGridCellClass m_pRtcDefault = GridCellClass<CGridCell>();
  std::unique_ptr<CGridDefaultCell> m_cellDefault;
  std::unique_ptr<CGridDefaultCell> m_cellFixedColDef;
  std::unique_ptr<CGridDefaultCell> m_cellFixedRowDef;
  std::unique_ptr<CGridDefaultCell> m_cellFixedRowColDef;

  // State shared with input and editing
  CCellID m_idCurrentCell;
  CInPlaceEdit* m_pInPlaceEdit = nullptr;
  // The cell the editor was last put on, followed through row insertions
  // and deletions. A line split, join or deletion only hides the editor, so
  // that cell's edit never ends and its editing flag stays set; the next
  // edit ends it here (CGridCtrl::EndHiddenEdit).
  CCellID m_idCeldaEditada;
  int m_nPosChar = 0;
  bool m_bModified = false;
  CCellID m_idTopLeftCell;
  std::unordered_map<std::uint64_t, CCellID> m_SelectedCellMap;
  std::unordered_map<std::uint64_t, CCellID> m_PrevSelectedCellMap;

  // Owner
  CGridOwner* m_pOwner = nullptr;
  CGridEvents* m_pEvents = nullptr;
  int m_nCtrlID = 0;

  // Colours
  COLORREF m_crWindowText;
  COLORREF m_crWindowColour = RGB(255, 255, 255);
  COLORREF m_crFixedBk = RGB(210, 210, 210);
  COLORREF m_crShadow;
  COLORREF m_crGridBkColour;
  COLORREF m_crGridLineColour = RGB(192, 192, 192);
  COLORREF m_crTTipBackClr = CLR_DEFAULT;
  COLORREF m_crTTipTextClr = CLR_DEFAULT;

  // Settings
  int m_nGridLines = GVL_BOTH;
  bool m_bEditable = true;
  bool m_bEnableSelection = true;
  bool m_bListMode = false;
  bool m_bSingleRowSelection = false;
  bool m_bSingleColSelection = false;
  bool m_bFixedRowSelection = true;
  bool m_bFixedColumnSelection = true;
  bool m_bSortOnClick = false;
  bool m_bHandleTabKey = true;
  bool m_bDoubleBuffer = true;
  bool m_bTitleTips = true;
  bool m_bTrackFocusCell = true;
  bool m_bFrameFocus = true;
  bool m_bAllowRowResize = true;
  bool m_bAllowColumnResize = true;
  bool m_bAllowDragAndDrop = false;
  bool m_bHiddenColUnhide = true;
  bool m_bHiddenRowUnhide = true;
  bool m_bAllowColHide = true;
  bool m_bAllowRowHide = true;
  int m_nAutoSizeColumnStyle = GVS_BOTH;
  int m_nSortColumn = -1;
  bool m_bAscending = true;
  int m_nRowsPerWheelNotch = 3;
  bool m_bAllowDraw = true;

 private:
  void SetupDefaultCells();

  // The editor's notices come in order: a verse changes only on the row of
  // the edit begun last, and an edit ends only in the cell it began in. Rows
  // inserted or deleted above move that cell with them. Checked in debug
  // builds.
  void CheckNoticeOrder(int nRow, int nCol, int nMessage);
  CCellID m_idEdicionAvisada;
};
