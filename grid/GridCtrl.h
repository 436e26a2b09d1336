// The poem grid as a window: a scroll area whose viewport is the client
// area, over the model of CGridModel. It places the cells (origins,
// rectangles, hit tests, visible ranges), scrolls by whole rows and columns
// with positions in pixels, paints, shows title tips, and takes the mouse
// and the keyboard: selection, focus, column sizing, the verse editor
// (CInPlaceEdit) and the clipboard of the cell selection.
//
// Input notifications (GV_CELLNOTIFY to the owner, synchronous): NM_CLICK
// and LVN_ITEMCHANGED at a left release, NM_DBLCLK at a double click,
// LVN_ITEMCHANGING at a press that selects, LVN_BEGINLABELEDIT before an
// edit (a negative answer cancels it), LVN_ENDLABELEDIT after a changed text
// (a negative answer restores the old one), NM_LAUNCHMENU at a right
// release; the editor sends NM_VERSECHANGED through the grid. A typed
// listener (SetEvents) hears the verse's changes with their text, the rows
// coming and going, the double clicks and the menu, after the owner.
//
// Painting erases nothing and covers every pixel it is asked for; Qt's
// backing store supplies the off-screen buffer, so there is no flicker.
// Changes ask for a repaint of the cells they touch; Qt merges the requests
// into one paint.
//
// Cell rectangles are inclusive: a cell at (x, y) of width w and height h
// covers x..x+w-1 and y..y+h-1. The right and bottom pixel rows of a
// non-fixed cell are where the grid lines go.
#pragma once

#include <cassert>

#include <QAbstractScrollArea>
#include <QRect>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "grid/GridModel.h"
#include "platform/Resultado.h"

class CTitleTip;
class CGridPrint;

// The grid's constants keep the names the grid's design gives them, some
// of them Windows' own; they live in the program's namespace so that they
// meet no system header's macros or names.
namespace metrova {

// Scroll bars and scroll requests.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_BOTH = 3;
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_LEFT = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_RIGHT = 7;
constexpr int SB_ENDSCROLL = 8;

// The mouse modes (m_MouseMode): what the left button is doing. The moves
// between them (GridInput.cpp), MOUSE_ left out of the names:
//
//              hover on a column border           press
//   NOTHING -------------------------> OVER_COL_DIVIDE -------> SIZING_COL
//    | | |  <-------------------------       |                  (moves draw
//    | | |      hover off the border         | double click:      the tracking
//    | | |                                   | best width         bar)
//    | | |  press on the focused editable cell
//    | | +---------------------------------> PREPARE_EDIT
//    | |                                          | move
//    | |    press on a selected cell              v
//    | |    (drag and drop on) ------------> PREPARE_DRAG
//    | |
//    | +-- press on a cell: SELECT_CELLS (SELECT_ROW in list mode); on a
//    |     fixed row / column with header selection on: SELECT_COL /
//    |     SELECT_ROW, on the fixed corner SELECT_ALL. Moves extend the
//    |     selection; a timer scrolls while the pointer is past an edge.
//    |
//    +-- every mode returns to NOTHING at the release:
//          PREPARE_EDIT   the editor opens on the focused cell
//          PREPARE_DRAG   NM_CLICK, LVN_ITEMCHANGING, the selection is
//                         reset, LVN_ITEMCHANGED
//          SIZING_COL     the column takes the new width
//          SELECT_...     LVN_ITEMCHANGED, then NM_CLICK
//
// A double click acts only in NOTHING (NM_DBLCLK) and OVER_COL_DIVIDE. A
// key that moves the focus borrows SELECT_CELLS (SELECT_ROW) for its one
// selection step and leaves NOTHING behind; typed characters are ignored
// in any mode but NOTHING. Losing the mouse capture ends DRAGGING. Never
// entered by this program, kept for the design's numbering: SCROLLING_CELLS,
// OVER_ROW_DIVIDE and SIZING_ROW (rows are not sized by hand), DRAGGING (no
// drag and drop of cells).
constexpr int MOUSE_NOTHING = 0;
constexpr int MOUSE_SELECT_ALL = 1;
constexpr int MOUSE_SELECT_COL = 2;
constexpr int MOUSE_SELECT_ROW = 3;
constexpr int MOUSE_SELECT_CELLS = 4;
constexpr int MOUSE_SCROLLING_CELLS = 5;
constexpr int MOUSE_OVER_ROW_DIVIDE = 6;
constexpr int MOUSE_SIZING_ROW = 7;
constexpr int MOUSE_OVER_COL_DIVIDE = 8;
constexpr int MOUSE_SIZING_COL = 9;
constexpr int MOUSE_PREPARE_EDIT = 10;
constexpr int MOUSE_PREPARE_DRAG = 11;
constexpr int MOUSE_DRAGGING = 12;

// The auto-scroll timer while a selection is dragged past an edge.
constexpr unsigned WM_LBUTTONDOWN_TIMER = 513;
constexpr int AUTOSCROLL_INTERVAL_MS = 25;
// The editor's control id.
constexpr unsigned IDC_INPLACE_CONTROL = 8;

// Buttons and keys held, as input handlers take them.
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;

}  // namespace metrova

class CGridCtrl : public QAbstractScrollArea, public CGridModel {
  Q_OBJECT

 public:
  explicit CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0, QWidget* pParent = nullptr);
  ~CGridCtrl() override;

  // --- Printing (the job itself is CGridPrint's)
  void SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin, int nRightMargin, int nTopMargin,
                          int nBottomMargin, int nGap);
  void GetPrintMarginInfo(int& nHeaderHeight, int& nFooterHeight, int& nLeftMargin, int& nRightMargin, int& nTopMargin,
                          int& nBottomMargin, int& nGap);
  // Asks for a printer and prints the whole grid (see CGridPrint::Print).
  metrova::CResultado Print(short nOrientation = 0, const std::string& strTitle = std::string(),
                            const std::string& strDocName = std::string());
  CGridPrint& GetPrinter();

  // --- Drawing
  // Draws every cell and grid line that meets the context's clip box.
  virtual void OnDraw(CDC* pDC);
  // Asks for a repaint of the cell, without its last pixel column and row.
  bool RedrawCell(int nRow, int nCol, CDC* pDC = nullptr) override;
  using CGridModel::RedrawCell;
  bool RedrawRow(int nRow);
  bool RedrawColumn(int nCol);
  // Asks for a repaint of the cell, its last pixel column and row included.
  bool InvalidateCellRect(int nRow, int nCol);
  bool InvalidateCellRect(const CCellID& cell) { return InvalidateCellRect(cell.row, cell.col); }
  // The range, clipped to the visible non-fixed cells.
  bool InvalidateCellRect(const CCellRange& range);
  void Refresh() override;
  void SetRedraw(bool bAllowDraw, bool bResetScrollBars = false);

  // --- Geometry, in client coordinates
  CRect GetClientRect() const;
  CCellID GetCellFromPt(CPoint point, bool bAllowFixedCellCheck = true);
  bool GetCellOrigin(int nRow, int nCol, CPoint& point);
  bool GetCellOrigin(const CCellID& cell, CPoint& point) { return GetCellOrigin(cell.row, cell.col, point); }
  bool GetCellRect(int nRow, int nCol, CRect& rect);
  bool GetCellRect(const CCellID& cell, CRect& rect) { return GetCellRect(cell.row, cell.col, rect); }
  // The cell's pixels in the viewport as Qt takes them (the same inclusive
  // rectangle), or nothing when the cell has no origin in view.
  std::optional<QRect> GetCellArea(int nRow, int nCol);
  bool GetCellRangeRect(const CCellRange& range, CRect& rect);
  bool GetTextRect(int nRow, int nCol, CRect& rect);
  // The point relative to the cell's origin; (0, 0) when it has none.
  CPoint GetPointClicked(int nRow, int nCol, const CPoint& point);
  bool IsCellVisible(int nRow, int nCol);
  bool IsCellVisible(const CCellID& cell) { return IsCellVisible(cell.row, cell.col); }
  // Scrolls until the cell is in view, as far as scrolling can bring it.
  void EnsureVisible(int nRow, int nCol);
  void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }
  CCellID GetTopleftNonFixedCell(bool bForceRecalculation = false);
  CCellRange GetVisibleNonFixedCellRange(CRect* pRect = nullptr, bool bForceRecalculation = false);
  CCellRange GetUnobstructedNonFixedCellRange(bool bForceRecalculation = false);
  // Widens the column to its widest cell in the rows the style names.
  bool AutoSizeColumn(int nCol, int nAutoSizeStyle = GVS_BOTH, bool bResetScroll = true);

  // --- Scrolling. Positions and maxima are pixels of the non-fixed area.
  void ResetScrollBars() override;
  void EnableScrollBars(int nBar, bool bEnable = true);
  int GetScrollPos32(int nBar, bool bGetTrackPos = false) const;
  bool SetScrollPos32(int nBar, int nPos, bool bRedraw = true);
  // The scroll range's maximum (total - 1), 0 while the bar is hidden; the
  // furthest position is maximum - page + 1.
  int GetScrollMax(int nBar) const { return nBar == metrova::SB_VERT ? m_nVScrollMax : m_nHScrollMax; }
  int GetScrollPage(int nBar) const;
  bool IsVisibleVScroll() const { return (m_nBarState & 2) != 0; }
  bool IsVisibleHScroll() const { return (m_nBarState & 1) != 0; }
  void OnVScroll(int nSBCode);
  void OnHScroll(int nSBCode);
  void OnScroll(bool bVertical, int nSBCode);  // both bars
  // One wheel turn of nDelta (120 a notch), vertical or horizontal.
  void OnMouseWheel(int nDelta, bool bHorizontal = false);

  // --- Title tips
  CTitleTip* GetTitleTip() const { return m_pTitleTip.get(); }

  std::unique_ptr<CDC> GetMeasureDC() override;
  void SetArrowCursor() override;

  // --- Mouse, keys, focus and selection
  int GetMouseMode() const { return m_MouseMode; }
  // Whether the mouse modes' drawing above has a move from nFrom to nTo:
  // every mode returns to NOTHING, a mode stays as it is, and the others
  // are the hover, the presses and the move that the drawing shows. The
  // grid's own moves are checked against it in debug builds.
  static bool IsMouseModeMove(int nFrom, int nTo);
  // Returns the previous mode.
  int SetMouseMode(int nMode) {
    const int nOld = m_MouseMode;
    m_MouseMode = nMode;
    return nOld;
  }
  // The handlers of the window's input, with client points and MK_ flags;
  // the Qt events arrive here.
  void OnLButtonDown(unsigned nFlags, CPoint point);
  void OnMouseMove(unsigned nFlags, CPoint point);
  void OnLButtonUp(unsigned nFlags, CPoint point);
  void OnLButtonDblClk(unsigned nFlags, CPoint point);
  void OnRButtonUp(unsigned nFlags, CPoint point);
  // Virtual keys (GridKeys.h); the modifiers as held with the key.
  void OnKeyDown(unsigned nChar, bool bCtrl = false, bool bShift = false);
  void OnChar(unsigned nChar, bool bCtrl = false);
  void OnTimer(unsigned nIDEvent);
  // Another window took the mouse.
  void OnCaptureChanged();

  void SelectRows(CCellID currentCell, bool bForceRedraw = false, bool bSelectCells = true);
  void SelectColumns(CCellID currentCell, bool bForceRedraw = false, bool bSelectCells = true);
  void SelectCells(CCellID currentCell, bool bForceRedraw = false, bool bSelectCells = true);
  void OnSelecting(const CCellID& currentCell);
  bool MouseOverColumnResizeArea(const CPoint& point);
  bool MouseOverRowResizeArea(const CPoint& point);
  CCellID GetSelectionStartCell() const { return m_SelectionStartCell; }
  CCellID GetLeftClickDownCell() const { return m_LeftClickDownCell; }

  // --- Editing
  // Opens the editor on the cell with the caret at caretPos (-1 or beyond
  // the end: at the end), makes it the focus cell and gives it the keys.
  void OnEditCell(int nRow, int nCol, int nCaretPos);
  void EndEditing() override;
  virtual void OnEndEditCell(int nRow, int nCol, const std::string& strText);
  virtual bool ValidateEdit(int nRow, int nCol, const std::string& strText);
  // Changes one cell's text through LVN_BEGINLABELEDIT and LVN_ENDLABELEDIT.
  void ValidateAndModifyCellContents(int nRow, int nCol, const std::string& strText);
  // The editor's end-of-edit report; 0.
  int OnEndInPlaceEdit(GV_DISPINFO* pDispInfo);
  // The editor's text; empty without an editor.
  std::string GetEditText() const;
  // The editor's line on nRow changed: NM_VERSECHANGED (nRow, 0) to the
  // owner, then the line's text to the listener.
  void NotifyVerseChanged(int nRow);
  // The editor's rectangle in client coordinates; empty without an editor.
  CRect GetRectEdit() const;
  // A shown editor goes back over its cell, after the columns moved.
  void FollowEditCell();
  // Deletes the edited line through the editor, copying it first with bCopy.
  void DeleteRow2(bool bCopy);
  void LaunchMenu();
  void SendCharToEditWnd(unsigned nChar) override;
  void EndEditWnd() override;
  void HideEditWnd() override;

  // --- Clipboard of the cell selection
  // Copies the focus row's verse; nothing before the first edit.
  void CopyVerso();
  // The selection as text (TAB between cells, LF between rows), or nothing
  // when no cell is selected.
  std::optional<std::string> CopyTextFromGrid();
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnEditSelectAll();
  bool PasteTextToGrid(CCellID cell, const std::string& strText);
  void CutSelectedText();
  void ClearCells(CCellRange selection);

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;
  bool event(QEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;
  void RedrawNow() override;

  // Starts an edit at a client point (a click) or with a typed character.
  virtual void OnEditCell(int nRow, int nCol, CPoint point, unsigned nChar);
  virtual void OnFixedRowClick(CCellID& cell);
  virtual void OnFixedColumnClick(CCellID& cell);

  // Fills the background of the areas the cells will not cover.
  void EraseBkgnd(CDC* pDC);
  void InvalidateClient(const CRect& rect);
  void InvalidateNonFixedArea(bool bVertical);

 private:
  std::unique_ptr<CGridPrint> m_pPrint;  // made on first use

  // Makes the editor if there is none and lays it over the cell, loaded
  // with the cell's text and font.
  CInPlaceEdit* PlaceEditor(int nRow, int nCol, const CRect& rect, unsigned nChar);
  // Clears the editing flag a hidden editor left on its last cell.
  void EndHiddenEdit();
  void StartAutoScroll();
  void StopAutoScroll();
  void ReleaseCapture();
  // The inverted bar that follows a column border being dragged.
  void SetTrackingBar(int x);
  // The cursor and mode for a pointer resting over a border or a cell.
  void TrackBorders(const CPoint& point);
  void ShowTitleTip(const CCellID& cell);
  void PostClickCommand();

  void OnScrollBarAction(int nBar, int nAction);
  void OnScrollBarValue(int nBar);
  int BarExtent() const;

  int m_nVScrollMax = 0;
  int m_nHScrollMax = 0;
  int m_nBarState = 0;
  bool m_bInResetScrollBars = false;
  bool m_bSettingScrollPos = false;
  int m_nWheelDelta[2] = {0, 0};
  std::unique_ptr<CTitleTip> m_pTitleTip;

  // Input state
  int m_MouseMode = metrova::MOUSE_NOTHING;
  // The grid's own moves between mouse modes, checked in debug builds.
  void ChangeMouseMode(int nMode) {
    assert(IsMouseModeMove(m_MouseMode, nMode));
    m_MouseMode = nMode;
  }
  bool m_bLMouseButtonDown = false;
  bool m_bCapture = false;
  CPoint m_LeftClickDownPoint;
  CCellID m_LeftClickDownCell;
  CCellID m_SelectionStartCell;
  CPoint m_LastMousePoint;
  CPoint m_ptPointer;  // the pointer's last client position, in or out
  unsigned m_nTimerID = 0;
  int m_nQtTimerID = 0;
  int m_nResizeCaptureRange = 3;
  int m_nTrackX = -1;       // the sizing bar's x, -1 when none
  int m_nConfineLeft = -1;  // the pointer may not go left of this while sizing
};
