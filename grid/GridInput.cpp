// The grid's input: mouse, keys, focus and selection, the auto-scroll
// timer, column sizing, and the grid's side of the verse editor.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <algorithm>

#include "grid/GridCtrl.h"
#include "grid/GridKeys.h"
#include "grid/InPlaceEdit.h"
#include "grid/TitleTip.h"
#include "platform/QtText.h"

// The grid's constants (SB_, MK_, MOUSE_...), this file's own vocabulary.
using namespace metrova;

namespace {

// Turns the Qt button and modifier state into the MK_ flag word the handlers take. buttons() lists
// the buttons held during the event, so on a release the released button is already gone from the
// flags. A left press with Shift held gives MK_LBUTTON | MK_SHIFT.
unsigned FlagsOf(const QMouseEvent* pEvent) {
  unsigned nFlags = 0;
  if (pEvent->buttons() & Qt::LeftButton) nFlags |= MK_LBUTTON;
  if (pEvent->buttons() & Qt::RightButton) nFlags |= MK_RBUTTON;
  if (pEvent->modifiers() & Qt::ShiftModifier) nFlags |= MK_SHIFT;
  if (pEvent->modifiers() & Qt::ControlModifier) nFlags |= MK_CONTROL;
  return nFlags;
}

// Rounds the event's floating-point position to whole pixels, because the cell hit tests below
// work on integer points.
CPoint PointOf(const QMouseEvent* pEvent) {
  const QPoint pt = pEvent->position().toPoint();
  return CPoint(pt.x(), pt.y());
}

}  // namespace

// ---------------------------------------------------------------- Qt events

void CGridCtrl::mousePressEvent(QMouseEvent* pEvent) {
  // Only the left press is routed. A right press does nothing until its release, where OnRButtonUp
  // asks the owner for the menu. Accepting stops the event from reaching the parent widget.
  if (pEvent->button() == Qt::LeftButton) OnLButtonDown(FlagsOf(pEvent), PointOf(pEvent));
  pEvent->accept();
}

// Left and right releases go to separate handlers. A middle release is accepted and dropped.
void CGridCtrl::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::LeftButton)
    OnLButtonUp(FlagsOf(pEvent), PointOf(pEvent));
  else if (pEvent->button() == Qt::RightButton)
    OnRButtonUp(FlagsOf(pEvent), PointOf(pEvent));
  pEvent->accept();
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::LeftButton) OnLButtonDblClk(FlagsOf(pEvent), PointOf(pEvent));
  pEvent->accept();
}

// Moves are passed on whether or not a button is held. OnMouseMove tells a drag from a hover by
// m_bLMouseButtonDown, not by these flags.
void CGridCtrl::mouseMoveEvent(QMouseEvent* pEvent) {
  OnMouseMove(FlagsOf(pEvent), PointOf(pEvent));
  pEvent->accept();
}

void CGridCtrl::contextMenuEvent(QContextMenuEvent* pEvent) {
  // The owner shows its menu at the right release (NM_LAUNCHMENU).
  pEvent->accept();
}

bool CGridCtrl::event(QEvent* pEvent) {
  switch (pEvent->type()) {
    case QEvent::KeyPress: {
      // Tab moves the focus cell, not the focus between windows.
      auto* pKey = static_cast<QKeyEvent*>(pEvent);
      // Unless m_bHandleTabKey is set and Ctrl is up, Tab falls through to the base class, which
      // can pass the focus to another widget.
      if ((pKey->key() == Qt::Key_Tab || pKey->key() == Qt::Key_Backtab) && m_bHandleTabKey &&
          !(pKey->modifiers() & Qt::ControlModifier)) {
        keyPressEvent(pKey);
        return true;
      }
      break;
    }
    // Losing the window, or being hidden, ends any press in progress. The release may never reach
    // the grid, so capture and the auto-scroll timer are dropped now rather than left running.
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
      if (m_bCapture || m_nTimerID) OnCaptureChanged();
      break;
    default: break;
  }
  return QAbstractScrollArea::event(pEvent);
}

void CGridCtrl::keyPressEvent(QKeyEvent* pEvent) {
  // Alt combinations are system keys: the window's menus take them.
  if (pEvent->modifiers() & Qt::AltModifier) {
    pEvent->ignore();
    return;
  }
  // A key can yield both a move code and typed characters. The move goes to OnKeyDown first, then
  // each character goes to OnChar.
  const bool bCtrl = (pEvent->modifiers() & Qt::ControlModifier) != 0;
  const bool bShift = (pEvent->modifiers() & Qt::ShiftModifier) != 0;
  if (const unsigned nKey = VirtualKeyFromEvent(pEvent)) OnKeyDown(nKey, bCtrl, bShift);
  // The cast to unsigned char keeps bytes above 127 positive: a char of -23 arrives as 233, not as
  // a huge unsigned value.
  for (char c : TypedChars(pEvent)) OnChar(static_cast<unsigned char>(c), bCtrl);
  pEvent->accept();
}

// m_nQtTimerID is the id Qt gave the timer, and m_nTimerID is the grid's own event code handed to
// OnTimer. Any other timer goes to the base class.
void CGridCtrl::timerEvent(QTimerEvent* pEvent) {
  if (pEvent->timerId() == m_nQtTimerID)
    OnTimer(m_nTimerID);
  else
    QAbstractScrollArea::timerEvent(pEvent);
}

// ---------------------------------------------------------------- Capture and timer

void CGridCtrl::StartAutoScroll() {
  // A second start makes no second Qt timer: the running one keeps going and only the event code
  // is set again.
  if (!m_nQtTimerID) m_nQtTimerID = startTimer(AUTOSCROLL_INTERVAL_MS);
  m_nTimerID = WM_LBUTTONDOWN_TIMER;
}

// Both ids are cleared. timerEvent then matches nothing, and a later StartAutoScroll starts a
// fresh timer.
void CGridCtrl::StopAutoScroll() {
  if (m_nQtTimerID) killTimer(m_nQtTimerID);
  m_nQtTimerID = 0;
  m_nTimerID = 0;
}

// m_nConfineLeft is reset on every release, captured or not, so a later move is never clamped to a
// column edge left over from an earlier sizing. The timer is stopped only while capture was held.
void CGridCtrl::ReleaseCapture() {
  m_nConfineLeft = -1;
  if (m_bCapture) {
    m_bCapture = false;
    StopAutoScroll();
  }
}

// Unlike ReleaseCapture, this stops the timer whether or not capture was held, and leaves
// m_nConfineLeft alone. Only a drag mode is dropped to MOUSE_NOTHING; any other mode stays as it
// is.
void CGridCtrl::OnCaptureChanged() {
  m_bCapture = false;
  StopAutoScroll();
  if (m_MouseMode == MOUSE_DRAGGING) ChangeMouseMode(MOUSE_NOTHING);
}

void CGridCtrl::PostClickCommand() {
  // Posted, as a command: the owner hears of it after the click is done.
  QMetaObject::invokeMethod(
      this,
      [this]() {
        // m_pOwner is read when the queued call runs, not when it is posted. A change of owner in
        // between is seen by the call.
        if (m_pOwner) m_pOwner->OnGridCommand(GetDlgCtrlID(), 0);
      },
      Qt::QueuedConnection);
}

// Runs on each tick while a left press that started a body selection is held. It reads
// m_ptPointer, which OnMouseMove keeps even outside the client area. Each step moves the focus
// cell with a key, then stretches the selection to the cell under the pointer, pulled back onto
// the grid's edge.
void CGridCtrl::OnTimer(unsigned nIDEvent) {
  if (nIDEvent != WM_LBUTTONDOWN_TIMER) return;
  const CPoint origPt = m_ptPointer;
  const CRect rect = GetClientRect();
  const int nFixedRowHeight = GetFixedRowHeight();
  const int nFixedColWidth = GetFixedColumnWidth();
  auto clamp = [](int n, int nLow, int nHigh) { return std::max(nLow, std::min(n, nHigh)); };

  CPoint pt = origPt;
  // The vertical and horizontal tests are independent. A pointer past the bottom-right corner
  // moves the focus down and then right in the same tick.
  if (pt.y >= rect.bottom) {
    OnKeyDown(VK_DOWN);
    pt = CPoint(clamp(pt.x, rect.left, rect.right), rect.bottom);
    OnSelecting(GetCellFromPt(pt));
  } else if (pt.y < nFixedRowHeight) {
    OnKeyDown(VK_UP);
    // Above the header the point is put one pixel below the fixed rows, so the hit lands on a
    // scrollable row rather than a heading.
    pt = CPoint(clamp(pt.x, rect.left, rect.right), nFixedRowHeight + 1);
    OnSelecting(GetCellFromPt(pt));
  }
  pt = origPt;
  // The horizontal tests start again from the original point, not from the point clamped above.
  if (pt.x >= rect.right) {
    OnKeyDown(VK_RIGHT);
    pt = CPoint(rect.right, clamp(pt.y, rect.top, rect.bottom));
    OnSelecting(GetCellFromPt(pt));
  } else if (pt.x < nFixedColWidth) {
    OnKeyDown(VK_LEFT);
    pt = CPoint(nFixedColWidth + 1, clamp(pt.y, rect.top, rect.bottom));
    OnSelecting(GetCellFromPt(pt));
  }
}

// ---------------------------------------------------------------- Borders and cursor

bool CGridCtrl::MouseOverColumnResizeArea(const CPoint& point) {
  // Only the fixed header rows hold column borders. A point counts when it lies within
  // m_nResizeCaptureRange of the cell's left edge, except in column 0, or of its right edge. With
  // a range of 3 and a cell starting at x 100 that is 80 wide, x 101 and x 178 are on a border,
  // but x 140 is not.
  if (point.y >= GetFixedRowHeight()) return false;
  const CCellID cell = GetCellFromPt(point);
  CPoint start;
  if (!GetCellOrigin(cell, start)) return false;
  const int nEndX = start.x + GetColumnWidth(cell.col);
  return (point.x - start.x < m_nResizeCaptureRange && cell.col != 0) || nEndX - point.x < m_nResizeCaptureRange;
}

// The same test turned on its side, for row borders in the fixed columns. TrackBorders does not
// call it.
bool CGridCtrl::MouseOverRowResizeArea(const CPoint& point) {
  if (point.x >= GetFixedColumnWidth()) return false;
  const CCellID cell = GetCellFromPt(point);
  CPoint start;
  if (!GetCellOrigin(cell, start)) return false;
  const int nEndY = start.y + GetRowHeight(cell.row);
  return (point.y - start.y < m_nResizeCaptureRange && cell.row != 0) || nEndY - point.y < m_nResizeCaptureRange;
}

// Sets the sizing cursor and mode on entering a column border, and goes back to the arrow and
// MOUSE_NOTHING on leaving it. Off a border, any mode other than MOUSE_NOTHING is reset, so the
// callers reach it only with no press in progress.
void CGridCtrl::TrackBorders(const CPoint& point) {
  if (m_bAllowColumnResize && MouseOverColumnResizeArea(point)) {
    if (m_MouseMode != MOUSE_OVER_COL_DIVIDE) {
      viewport()->setCursor(Qt::SizeHorCursor);
      ChangeMouseMode(MOUSE_OVER_COL_DIVIDE);
    }
  } else if (m_MouseMode != MOUSE_NOTHING) {
    viewport()->setCursor(Qt::ArrowCursor);
    ChangeMouseMode(MOUSE_NOTHING);
  }
  // Rows are never sized by hand here: the window turns row sizing off.
}

void CGridCtrl::SetTrackingBar(int x) {
  const CRect rcClient = GetClientRect();
  // The old two-pixel strip is invalidated before m_nTrackX changes, so the old bar is erased. A
  // value of -1 only erases, drawing no new bar.
  if (m_nTrackX >= 0) InvalidateClient(CRect(m_nTrackX, 0, m_nTrackX + 2, rcClient.bottom));
  m_nTrackX = x;
  if (m_nTrackX >= 0) InvalidateClient(CRect(m_nTrackX, 0, m_nTrackX + 2, rcClient.bottom));
}

void CGridCtrl::ShowTitleTip(const CCellID& cell) {
  CGridCellBase* pCell = GetCell(cell.row, cell.col);
  if (!pCell) return;
  // The cell hears of the hover even when no tip is then shown.
  pCell->OnMouseOver();
  const std::string strTip = pCell->GetTipTextAt(cell.row, cell.col);
  if (!m_bTitleTips || strTip.empty() || pCell->IsEditing()) return;
  CRect rcCell;
  if (!GetCellRect(cell, rcCell)) return;
  CRect rcText = rcCell;
  // A cell that reports no text rectangle gets no tip.
  if (!pCell->GetTipTextRect(rcText)) return;
  // A tip of its own is not the text cut short: the tip shows it whatever
  // room the cell has, which it is told by a text rectangle of one pixel.
  if (strTip != pCell->GetTextAt(cell.row, cell.col)) rcText.right = rcText.left + 1;
  m_pTitleTip->Show(rcText, strTip, 0, &rcCell, pCell->GetFont(), GetTitleTipTextClr(), GetTitleTipBackClr());
}

// ---------------------------------------------------------------- Mouse

void CGridCtrl::OnLButtonDown(unsigned nFlags, CPoint point) {
  // Focus is taken first, so the keys that follow the click reach the grid. m_ptPointer gives
  // OnTimer a position before any move.
  setFocus(Qt::MouseFocusReason);
  m_LeftClickDownPoint = point;
  m_bLMouseButtonDown = true;
  m_ptPointer = point;

  m_LeftClickDownCell = GetCellFromPt(point);
  // A press off the cells, such as in the blank area past the last row, only records the point and
  // the button state.
  if (!IsValid(m_LeftClickDownCell)) return;

  // Without Shift the pressed cell becomes the anchor. With Shift the old anchor is kept, or the
  // focus cell is used when there is none, so the range runs from it to the pressed cell.
  if (!(nFlags & MK_SHIFT))
    m_SelectionStartCell = m_LeftClickDownCell;
  else if (!IsValid(m_SelectionStartCell))
    m_SelectionStartCell = m_idCurrentCell;

  // An editable cell opens the editor on the press itself.
  if (IsCellEditable(m_LeftClickDownCell)) {
    OnEditCell(m_LeftClickDownCell.row, m_LeftClickDownCell.col, point, 1);
  } else {
    // Any other cell first ends a running edit, so that edit does not stay open while the click
    // acts elsewhere.
    EndEditing();
    if (CGridCellBase* pCell = GetCell(m_LeftClickDownCell.row, m_LeftClickDownCell.col))
      pCell->OnClickDown(GetPointClicked(m_LeftClickDownCell.row, m_LeftClickDownCell.col, point));
  }
  // The owner may have changed the grid while editing started.
  if (!IsValid(m_LeftClickDownCell)) return;

  // A press on the focus cell changes no selection. If that cell is editable, MOUSE_PREPARE_EDIT
  // makes the release open the editor there.
  if (m_LeftClickDownCell == m_idCurrentCell) {
    if (IsCellEditable(m_LeftClickDownCell)) ChangeMouseMode(MOUSE_PREPARE_EDIT);
    return;
  }
  if (IsCellSelected(m_LeftClickDownCell)) {
    if (nFlags & MK_CONTROL) {
      // Ctrl keeps what else is selected and moves the focus here.
      SetFocusCell(m_LeftClickDownCell);
      m_PrevSelectedCellMap = m_SelectedCellMap;
      if (GetListMode())
        SelectRows(m_LeftClickDownCell, true, true);
      else
        SelectCells(m_LeftClickDownCell, true, true);
      return;
    }
    // A plain press on a selected cell waits for the release. There, MOUSE_PREPARE_DRAG clicks the
    // cell and clears the range.
    if (m_bAllowDragAndDrop) ChangeMouseMode(MOUSE_PREPARE_DRAG);
  } else if (m_MouseMode != MOUSE_OVER_COL_DIVIDE && m_MouseMode != MOUSE_OVER_ROW_DIVIDE) {
    // The focus is kept out of the fixed rows and columns. With one fixed row, a press on row 0 of
    // column 3 puts the focus on row 1, column 3.
    if (GetRowCount() > m_nFixedRows && GetColumnCount() > m_nFixedCols) {
      SetFocusCell(std::max(m_LeftClickDownCell.row, m_nFixedRows), std::max(m_LeftClickDownCell.col, m_nFixedCols));
    }
  }

  // m_bCapture lets ReleaseCapture and OnCaptureChanged stop the timer that may be started below.
  m_bCapture = true;

  // A press can land on a border that no move has marked yet, so the border test is repeated here.
  if (m_MouseMode == MOUSE_NOTHING && m_bAllowColumnResize && MouseOverColumnResizeArea(point)) {
    viewport()->setCursor(Qt::SizeHorCursor);
    ChangeMouseMode(MOUSE_OVER_COL_DIVIDE);
  }

  if (m_MouseMode == MOUSE_OVER_COL_DIVIDE) {
    ChangeMouseMode(MOUSE_SIZING_COL);
    CPoint start;
    if (!GetCellOrigin(m_LeftClickDownCell, start)) return;

    // A last column too narrow to grab is taken at the end of the cells.
    CRect rcVisible;
    GetVisibleNonFixedCellRange(&rcVisible);
    if (GetColumnWidth(m_nCols - 1) < m_nResizeCaptureRange &&
        std::abs(point.x - rcVisible.right) < m_nResizeCaptureRange) {
      // With a range of 3, a last column 2 pixels wide and the visible cells ending at x 500, a
      // press at x 498 sizes the last column.
      m_LeftClickDownCell.col = m_nCols - 1;
      GetCellOrigin(m_LeftClickDownCell, start);
    }
    // Near the left edge the border is that of the column to the left.
    if (point.x - start.x < m_nResizeCaptureRange && m_LeftClickDownCell.col > 0) {
      // Unless hidden columns are to be unhidden, zero-width columns are skipped. A press just
      // right of a hidden column 5 then sizes column 4 instead.
      int nCol = m_LeftClickDownCell.col - 1;
      if (!m_bHiddenColUnhide) {
        while (nCol > 0 && GetColumnWidth(nCol) == 0) --nCol;
      }
      m_LeftClickDownCell.col = nCol;
      GetCellOrigin(m_LeftClickDownCell, start);
    }
    // The pointer stays right of the grabbed column's left edge.
    m_nConfineLeft = start.x;
    SetTrackingBar(std::max(point.x, m_nConfineLeft));
  } else if (m_MouseMode != MOUSE_PREPARE_DRAG) {
    // The parent is told before the selection changes, and its answer may change the grid, so the
    // cell is checked again.
    SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, LVN_ITEMCHANGING);
    if (!IsValid(m_LeftClickDownCell)) return;
    m_PrevSelectedCellMap.clear();
    // With Ctrl held, the current selection is copied into m_PrevSelectedCellMap before the new
    // range is set. Without Ctrl, the map is left empty.
    if (nFlags & MK_CONTROL) m_PrevSelectedCellMap = m_SelectedCellMap;

    if (m_LeftClickDownCell.row < m_nFixedRows) {
      OnFixedRowClick(m_LeftClickDownCell);
    } else if (m_LeftClickDownCell.col < m_nFixedCols) {
      OnFixedColumnClick(m_LeftClickDownCell);
    } else {
      // A body press starts a drag selection. OnMouseMove stretches it, and the timer scrolls when
      // the pointer leaves the client area.
      ChangeMouseMode(m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS);
      OnSelecting(m_LeftClickDownCell);
      StartAutoScroll();
    }
  }
  m_LastMousePoint = point;
}

void CGridCtrl::OnFixedRowClick(CCellID& cell) {
  if (!IsValid(cell)) return;
  // Sorting by a header is never turned on here.
  if (m_bFixedRowSelection) {
    // The corner cell, inside both the fixed rows and the fixed columns, selects everything. Any
    // other header cell selects its column. With m_bFixedRowSelection off, the click does nothing.
    ChangeMouseMode(cell.col < m_nFixedCols ? MOUSE_SELECT_ALL : MOUSE_SELECT_COL);
    OnSelecting(cell);
  }
}

// The same for the fixed columns: the corner selects all, and any other cell selects its row.
void CGridCtrl::OnFixedColumnClick(CCellID& cell) {
  if (!IsValid(cell)) return;
  if (m_bFixedColumnSelection) {
    ChangeMouseMode(cell.row < m_nFixedRows ? MOUSE_SELECT_ALL : MOUSE_SELECT_ROW);
    OnSelecting(cell);
  }
}

void CGridCtrl::OnMouseMove(unsigned /*nFlags*/, CPoint point) {
  m_ptPointer = point;
  // m_ptPointer keeps the true position for OnTimer; only the copy used here is clamped. While a
  // column is being sized, x is held at the column's left edge, so with the edge at 100 a pointer
  // at 60 reads as 100.
  if (m_nConfineLeft >= 0) point.x = std::max(point.x, m_nConfineLeft);
  // Points outside the client area do nothing here, but they still drive the auto-scroll through
  // m_ptPointer.
  if (!GetClientRect().PtInRect(point)) return;

  if (m_bLMouseButtonDown && m_MouseMode != MOUSE_NOTHING) {
    if (!IsValid(m_LeftClickDownCell)) {
      m_LastMousePoint = point;
      return;
    }
    switch (m_MouseMode) {
      case MOUSE_SELECT_ALL: break;
      case MOUSE_SELECT_COL:
      case MOUSE_SELECT_ROW:
      case MOUSE_SELECT_CELLS: {
        const CCellID cell = GetCellFromPt(point);
        // Moving within the focus cell does nothing, so the selection is rebuilt only when the
        // pointer crosses into another cell.
        if (!IsValid(cell) || cell == m_idCurrentCell) break;
        OnSelecting(cell);
        const bool bFixed = cell.row < m_nFixedRows || cell.col < m_nFixedCols;
        // In cell selection the focus never follows the pointer into a header cell. In row or
        // column selection it does.
        if (!bFixed || m_MouseMode == MOUSE_SELECT_COL || m_MouseMode == MOUSE_SELECT_ROW) SetFocusCell(cell);
        break;
      }
      // The bar only tracks the pointer here; the width is set at the release.
      case MOUSE_SIZING_COL: SetTrackingBar(point.x); break;
      case MOUSE_PREPARE_EDIT:
      // A move with the button down turns a pending edit into MOUSE_PREPARE_DRAG. The release then
      // clicks the cell instead of opening the editor.
      case MOUSE_PREPARE_DRAG:
        // Dragging cells is never turned on here.
        ChangeMouseMode(MOUSE_PREPARE_DRAG);
        break;
      default: break;
    }
  } else {
    // With no press in progress, a move only updates the border cursor and, when the pointer is
    // over no border, the cell's tip.
    TrackBorders(point);
    if (m_MouseMode == MOUSE_NOTHING) {
      const CCellID cell = GetCellFromPt(point);
      if (IsValid(cell)) ShowTitleTip(cell);
    }
  }
  m_LastMousePoint = point;
}

void CGridCtrl::OnLButtonUp(unsigned /*nFlags*/, CPoint point) {
  m_bLMouseButtonDown = false;
  // The value is copied before ReleaseCapture resets it, because the sizing case below still needs
  // it.
  const int nConfineLeft = m_nConfineLeft;
  ReleaseCapture();

  switch (m_MouseMode) {
    // The release on an editable focus cell opens the editor there, completing MOUSE_PREPARE_EDIT
    // from the press.
    case MOUSE_PREPARE_EDIT: OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, point, 1); break;
    case MOUSE_PREPARE_DRAG: {
      // The order is: the cell's click, NM_CLICK, then the changing and changed pair around
      // clearing the selection.
      if (CGridCellBase* pCell = GetCell(m_LeftClickDownCell.row, m_LeftClickDownCell.col))
        pCell->OnClick(GetPointClicked(m_LeftClickDownCell.row, m_LeftClickDownCell.col, point));
      SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, NM_CLICK);
      SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, LVN_ITEMCHANGING);
      ResetSelectedRange();
      SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, LVN_ITEMCHANGED);
      break;
    }
    case MOUSE_SIZING_COL: {
      SetTrackingBar(-1);
      // A release at the press point, or at (0,0), leaves the width unchanged.
      if (!(point == m_LeftClickDownPoint) && !(point == CPoint(0, 0))) {
        CPoint start;
        if (!GetCellOrigin(m_LeftClickDownCell, start)) break;
        const int x = nConfineLeft >= 0 ? std::max(point.x, nConfineLeft) : point.x;
        // The width is the release x less the column's left edge, and it is at least 1 unless
        // columns may be hidden. With the edge at 100 and a release at 100, the width is 0 when
        // hiding is allowed, otherwise 1.
        const int nWidth = std::max(x - start.x, m_bAllowColHide ? 0 : 1);
        SetColumnWidth(m_LeftClickDownCell.col, nWidth);
        ResetScrollBars();
        Refresh();
      }
      break;
    }
    default: {
      // Ends a drag selection or a header click. The new selection is reported first, then the
      // cell and the parent hear of the click.
      SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, LVN_ITEMCHANGED);
      if (CGridCellBase* pCell = GetCell(m_LeftClickDownCell.row, m_LeftClickDownCell.col))
        pCell->OnClick(GetPointClicked(m_LeftClickDownCell.row, m_LeftClickDownCell.col, point));
      SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, NM_CLICK);
      break;
    }
  }

  ChangeMouseMode(MOUSE_NOTHING);
  viewport()->setCursor(Qt::ArrowCursor);
  // Letting the mouse go is a move over whatever lies under it: a border
  // picks up its cursor again, ready for a double click.
  if (GetClientRect().PtInRect(point)) TrackBorders(point);

  // Every release that began on a cell posts the click command, sizing included.
  if (IsValid(m_LeftClickDownCell)) PostClickCommand();
}

void CGridCtrl::OnLButtonDblClk(unsigned /*nFlags*/, CPoint point) {
  CCellID cell = GetCellFromPt(point);
  if (!IsValid(cell)) return;

  // A double click on a border sizes the column to fit its contents.
  if (m_MouseMode == MOUSE_OVER_COL_DIVIDE) {
    CPoint start;
    if (!GetCellOrigin(cell, start)) return;
    // Near the left edge the column to the left is meant. Zero-width columns are skipped, so with
    // columns 3 and 4 hidden a double click at the left edge of column 5 fits column 2.
    if (point.x - start.x < m_nResizeCaptureRange && cell.col > 0) cell.col--;
    while (cell.col > 0 && GetColumnWidth(cell.col) == 0) cell.col--;
    AutoSizeColumn(cell.col, GetAutoSizeStyle(), true);
    Refresh();
  } else if (m_MouseMode == MOUSE_NOTHING) {
    // A cell and its parent hear of a double click only when no mouse mode is set.
    if (CGridCellBase* pCell = GetCell(cell.row, cell.col))
      pCell->OnDblClick(GetPointClicked(cell.row, cell.col, point));
    SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
  }
}

// The menu comes at every right release, wherever the pointer is.
void CGridCtrl::OnRButtonUp(unsigned /*nFlags*/, CPoint /*point*/) { LaunchMenu(); }

// The message always names cell (0,0), not the cell under the pointer.
void CGridCtrl::LaunchMenu() { SendMessageToParent(0, 0, NM_LAUNCHMENU); }

// ---------------------------------------------------------------- Selection

void CGridCtrl::OnSelecting(const CCellID& currentCell) {
  // Maps the mouse mode to one selection call. Any other mode, such as sizing, selects nothing.
  if (!m_bEnableSelection) return;
  switch (m_MouseMode) {
    case MOUSE_SELECT_ALL: SelectAllCells(); break;
    case MOUSE_SELECT_COL: SelectColumns(currentCell, false, true); break;
    case MOUSE_SELECT_ROW: SelectRows(currentCell, false, true); break;
    case MOUSE_SELECT_CELLS: SelectCells(currentCell, false, true); break;
    default: break;
  }
}

void CGridCtrl::SelectRows(CCellID currentCell, bool bForceRedraw, bool bSelectCells) {
  if (!m_bEnableSelection || !IsValid(currentCell) || currentCell.row < m_nFixedRows) return;
  // Rows span every non-fixed column. In list mode with single-row selection, only the given row
  // is selected. Otherwise every row between the anchor and it is selected: an anchor at row 5 and
  // a current row of 2 select rows 2 to 5.
  if (m_bListMode && m_bSingleRowSelection) {
    SetSelectedRange(currentCell.row, m_nFixedCols, currentCell.row, m_nCols - 1, bForceRedraw, bSelectCells);
  } else {
    SetSelectedRange(std::min(m_SelectionStartCell.row, currentCell.row), m_nFixedCols,
                     std::max(m_SelectionStartCell.row, currentCell.row), m_nCols - 1, bForceRedraw, bSelectCells);
  }
}

// Columns span every non-fixed row, either the given column alone or every column between the
// anchor and it.
void CGridCtrl::SelectColumns(CCellID currentCell, bool bForceRedraw, bool bSelectCells) {
  if (!m_bEnableSelection || !IsValid(currentCell) || currentCell.col < m_nFixedCols) return;
  if (m_bSingleColSelection) {
    SetSelectedRange(m_nFixedRows, currentCell.col, m_nRows - 1, currentCell.col, bForceRedraw, bSelectCells);
  } else {
    SetSelectedRange(m_nFixedRows, std::min(m_SelectionStartCell.col, currentCell.col), m_nRows - 1,
                     std::max(m_SelectionStartCell.col, currentCell.col), bForceRedraw, bSelectCells);
  }
}

// Selects the rectangle with the anchor and the current cell at opposite corners. Fixed cells are
// never a corner here.
void CGridCtrl::SelectCells(CCellID currentCell, bool bForceRedraw, bool bSelectCells) {
  if (!m_bEnableSelection || !IsValid(currentCell) || IsCellFixed(currentCell.row, currentCell.col)) return;
  SetSelectedRange(std::min(m_SelectionStartCell.row, currentCell.row),
                   std::min(m_SelectionStartCell.col, currentCell.col),
                   std::max(m_SelectionStartCell.row, currentCell.row),
                   std::max(m_SelectionStartCell.col, currentCell.col), bForceRedraw, bSelectCells);
}

// LVN_ITEMCHANGING names the last pressed cell, while LVN_ITEMCHANGED names the focus cell.
void CGridCtrl::OnEditSelectAll() {
  SendMessageToParent(m_LeftClickDownCell.row, m_LeftClickDownCell.col, LVN_ITEMCHANGING);
  SelectAllCells();
  SendMessageToParent(m_idCurrentCell.row, m_idCurrentCell.col, LVN_ITEMCHANGED);
}

// ---------------------------------------------------------------- Keys

void CGridCtrl::OnKeyDown(unsigned nChar, bool bCtrl, bool bShift) {
  // With no focus cell, no key does anything. The Ctrl shortcuts run before any move.
  if (!IsValid(m_idCurrentCell)) return;

  if (bCtrl) {
    switch (nChar) {
      case 'A': OnEditSelectAll(); break;
      case 'X': OnEditCut(); break;
      case VK_INSERT:
      case 'C': OnEditCopy(); break;
      case 'V': OnEditPaste(); break;
      default: break;
    }
  } else if (bShift && nChar == VK_INSERT) {
    OnEditPaste();
  }
  // A cut or paste can change the grid, so the focus cell is checked again.
  if (!IsValid(m_idCurrentCell)) return;

  CCellID next = m_idCurrentCell;
  bool bWrapped = false;
  // The column helpers skip zero-width columns and return -1 when there is none, which leaves the
  // column as it is.
  auto leftOf = [this](int nCol) {
    for (int c = nCol - 1; c >= m_nFixedCols; --c)
      if (GetColumnWidth(c) > 0) return c;
    return -1;
  };
  auto rightOf = [this](int nCol) {
    for (int c = nCol + 1; c < m_nCols; ++c)
      if (GetColumnWidth(c) > 0) return c;
    return -1;
  };
  // The row helpers fall back on the first or last scrollable row when every row is hidden.
  auto firstRow = [this]() {
    for (int r = m_nFixedRows; r < m_nRows; ++r)
      if (GetRowHeight(r) > 0) return r;
    return m_nFixedRows;
  };
  auto lastRow = [this]() {
    for (int r = m_nRows - 1; r >= m_nFixedRows; --r)
      if (GetRowHeight(r) > 0) return r;
    return m_nRows - 1;
  };

  switch (nChar) {
    case VK_LEFT:
      if (int c = leftOf(next.col); c >= 0) next.col = c;
      break;
    case VK_RIGHT:
      if (int c = rightOf(next.col); c >= 0) next.col = c;
      break;
    // Tab past the last visible column wraps to the first non-fixed column of the next row.
    // Shift+Tab wraps to the last column of the row above. The wrap is flagged for the scrolling
    // below.
    case VK_TAB:
      if (bShift) {
        if (int c = leftOf(next.col); c >= 0) {
          next.col = c;
        } else if (next.row > m_nFixedRows) {
          next.row--;
          next.col = m_nCols - 1;
          bWrapped = true;
        }
      } else {
        if (int c = rightOf(next.col); c >= 0) {
          next.col = c;
        } else if (next.row < m_nRows - 1) {
          next.row++;
          next.col = m_nFixedCols;
          bWrapped = true;
        }
      }
      break;
    case VK_UP:
      for (int r = next.row - 1; r >= m_nFixedRows; --r) {
        if (GetRowHeight(r) > 0) {
          next.row = r;
          break;
        }
      }
      break;
    case VK_DOWN:
      for (int r = next.row + 1; r < m_nRows; ++r) {
        if (GetRowHeight(r) > 0) {
          next.row = r;
          break;
        }
      }
      break;
    case VK_PRIOR: {
      // The focus moves as many rows as the top row moved. With the top going from 40 to 20, a
      // focus on row 45 goes to row 25. If the page did not move, the focus goes to the first
      // scrollable row.
      const int nOldTop = GetTopleftNonFixedCell().row;
      OnVScroll(SB_PAGEUP);
      const int nMoved = nOldTop - GetTopleftNonFixedCell(true).row;
      next.row = nMoved > 0 ? std::max(next.row - nMoved, m_nFixedRows) : m_nFixedRows;
      break;
    }
    case VK_NEXT: {
      // The same going down. If nothing scrolled, the focus goes to the last row.
      const int nOldTop = GetTopleftNonFixedCell().row;
      OnVScroll(SB_PAGEDOWN);
      const int nMoved = GetTopleftNonFixedCell(true).row - nOldTop;
      next.row = nMoved > 0 ? std::min(next.row + nMoved, m_nRows - 1) : m_nRows - 1;
      break;
    }
    case VK_HOME:
      OnHScroll(SB_LEFT);
      // Starting the search left of the first non-fixed column finds the first visible one.
      if (int c = rightOf(m_nFixedCols - 1); c >= 0) next.col = c;
      if (bCtrl) {
        OnVScroll(SB_TOP);
        next.row = firstRow();
      }
      break;
    case VK_END:
      OnHScroll(SB_RIGHT);
      // Starting the search at m_nCols finds the last visible column.
      if (int c = leftOf(m_nCols); c >= 0) next.col = c;
      if (bCtrl) {
        OnVScroll(SB_BOTTOM);
        next.row = lastRow();
      }
      break;
    case VK_DELETE:
      // Delete clears an editable cell through the same checks as an edit, so the parent and the
      // cell can refuse.
      if (IsCellEditable(m_idCurrentCell))
        ValidateAndModifyCellContents(m_idCurrentCell.row, m_idCurrentCell.col, std::string());
      break;
    case VK_F2: OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), 1); break;
    default: break;
  }
  // Keys that move nothing, such as Delete or F2, or an arrow at the grid's edge, stop here.
  if (next == m_idCurrentCell || !IsValid(next)) return;

  // With no mouse action running, a move rebuilds the selection. Without Shift, or for Tab, the
  // new cell becomes the anchor and the selection shrinks to it. With Shift and an arrow, the
  // range stretches from the kept anchor. The mode is set only for the OnSelecting call and then
  // put back.
  if (m_MouseMode == MOUSE_NOTHING) {
    m_PrevSelectedCellMap.clear();
    if (!bShift || nChar == VK_TAB) m_SelectionStartCell = next;
    ChangeMouseMode(m_bListMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS);
    OnSelecting(next);
    ChangeMouseMode(MOUSE_NOTHING);
  }
  SetFocusCell(next);

  // The scroll positions are saved so that an end-of-scroll notice goes out only when this key
  // actually scrolled.
  const int nVPos = GetScrollPos32(SB_VERT), nHPos = GetScrollPos32(SB_HORZ);
  // An off-screen cell first gets a one-step scroll in the key's direction, then EnsureVisible
  // does the rest.
  if (!IsCellVisible(next)) {
    switch (nChar) {
      case VK_RIGHT: OnHScroll(SB_LINERIGHT); break;
      case VK_LEFT: OnHScroll(SB_LINELEFT); break;
      case VK_DOWN: OnVScroll(SB_LINEDOWN); break;
      case VK_UP: OnVScroll(SB_LINEUP); break;
      case VK_TAB:
        if (bWrapped && bShift) {
          OnVScroll(SB_LINEUP);
          OnHScroll(SB_RIGHT);
        } else if (bWrapped) {
          OnVScroll(SB_LINEDOWN);
          OnHScroll(SB_LEFT);
        } else {
          OnHScroll(bShift ? SB_LINELEFT : SB_LINERIGHT);
        }
        break;
      default: break;
    }
    EnsureVisible(next);
    Refresh();
  }
  EnsureVisible(next);
  if (GetScrollPos32(SB_VERT) != nVPos) OnVScroll(SB_ENDSCROLL);
  if (GetScrollPos32(SB_HORZ) != nHPos) OnHScroll(SB_ENDSCROLL);
}

// Ctrl characters, characters typed during a mouse action, and Escape open nothing.
void CGridCtrl::OnChar(unsigned nChar, bool bCtrl) {
  if (bCtrl || m_MouseMode != MOUSE_NOTHING || nChar == VK_ESCAPE) return;
  // When the grid handles Tab, the Tab character is dropped here because OnKeyDown already moved
  // the focus for it. Any other character opens the editor on the focus cell with that character.
  if (nChar == VK_TAB && m_bHandleTabKey) return;
  OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), nChar);
}

// ---------------------------------------------------------------- Editing

CInPlaceEdit* CGridCtrl::PlaceEditor(int nRow, int nCol, const CRect& rect, unsigned nChar) {
  // One editor is made on first use and reused for every cell. nChar reaches the constructor only
  // on that first call.
  if (!m_pInPlaceEdit) {
    m_pInPlaceEdit = new CInPlaceEdit(this, rect, 0, IDC_INPLACE_CONTROL, nRow, nCol, std::string(), nChar);
  }
  CInPlaceEdit* pEdit = m_pInPlaceEdit;
  if (const LOGFONT* plf = GetItemFont(nRow, nCol)) pEdit->SetLogFont(*plf);
  // Each call moves the editor onto the cell, clamping a negative size to 0, and loads the cell's
  // text as both the starting text and the shown text.
  pEdit->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
  pEdit->m_nRow = nRow;
  pEdit->m_nColumn = nCol;
  pEdit->m_strInitText = GetItemText(nRow, nCol);
  pEdit->setText(metrova::ToQString(pEdit->m_strInitText));
  return pEdit;
}

// Keeps a shown editor over its cell. A hidden editor, or a cell with no rectangle, is left where
// it is.
void CGridCtrl::FollowEditCell() {
  CRect rc;
  if (!m_pInPlaceEdit || !m_pInPlaceEdit->isVisible() ||
      !GetCellRect(m_pInPlaceEdit->m_nRow, m_pInPlaceEdit->m_nColumn, rc))
    return;
  m_pInPlaceEdit->setGeometry(rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()));
}

// Any running edit is ended, and the tip is hidden, before the new edit starts. The cell is
// scrolled into view before its rectangle is read.
void CGridCtrl::OnEditCell(int nRow, int nCol, CPoint point, unsigned nChar) {
  if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol)) return;
  EndEditing();
  EndHiddenEdit();
  m_pTitleTip->Hide();
  EnsureVisible(nRow, nCol);
  CRect rect;
  if (!IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, rect)) return;
  // A negative answer from the parent refuses the edit. The rectangle is read again afterwards,
  // since the parent may have changed the grid.
  if (SendMessageToParent(nRow, nCol, LVN_BEGINLABELEDIT) < 0) return;
  CGridCellBase* pCell = GetCell(nRow, nCol);
  if (!pCell || !GetCellRect(nRow, nCol, rect)) return;

  CInPlaceEdit* pEdit = PlaceEditor(nRow, nCol, rect, nChar);
  pEdit->show();
  // Where a click would have put the caret.
  const QPoint ptEdit(point.x - pEdit->x(), point.y - pEdit->y());
  pEdit->setCursorPosition(pEdit->cursorPositionAt(ptEdit));
  pEdit->setFocus(Qt::MouseFocusReason);
  pCell->Edit(nRow, nCol, rect, point, IDC_INPLACE_CONTROL, nChar);
  // m_idCeldaEditada records the cell so EndHiddenEdit can later close its edit.
  m_idCeldaEditada = CCellID(nRow, nCol);
  int nStart, nEnd;
  pEdit->GetSel(nStart, nEnd);
  // The caret position the cell left in the editor is recorded through SetPosChar.
  SetPosChar(nStart);
}

// Opens the editor at a caret position instead of a point, and also moves the focus cell there.
// The position is recorded before the parent is consulted.
void CGridCtrl::OnEditCell(int nRow, int nCol, int nCaretPos) {
  if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol)) return;
  EndEditing();
  EndHiddenEdit();
  m_pTitleTip->Hide();
  EnsureVisible(nRow, nCol);
  CRect rect;
  if (!IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, rect)) return;
  SetPosChar(nCaretPos);
  if (SendMessageToParent(nRow, nCol, LVN_BEGINLABELEDIT) < 0) return;
  CGridCellBase* pCell = GetCell(nRow, nCol);
  if (!pCell) return;
  if (!m_pInPlaceEdit) {
    m_pInPlaceEdit = new CInPlaceEdit(this, rect, 0, IDC_INPLACE_CONTROL, nRow, nCol, std::string(), 0);
  }
  SetFocusCell(nRow, nCol);
  if (!GetCellRect(nRow, nCol, rect)) return;

  CInPlaceEdit* pEdit = PlaceEditor(nRow, nCol, rect, 0);
  const int nLength = static_cast<int>(pEdit->text().size());
  // With text 10 long, a position of 4 stays 4. Both 12 and -1 give 10, and -5 gives 0.
  const int nCaret = (nCaretPos == -1 || nCaretPos > nLength) ? nLength : std::max(nCaretPos, 0);
  pEdit->setCursorPosition(nCaret);
  pEdit->show();
  pCell->Edit(nRow, nCol, rect, CPoint(0, 0), IDC_INPLACE_CONTROL, 0);
  m_idCeldaEditada = CCellID(nRow, nCol);
  pEdit->setFocus(Qt::OtherFocusReason);
}

void CGridCtrl::EndHiddenEdit() {
  // Left set, the flag would make the cell take its next edit for a key
  // typed into a running one: the click's button code, or the 0 of a move,
  // would reach the editor as a character and report an unchanged line as
  // changed.
  const CCellID id = m_idCeldaEditada;
  m_idCeldaEditada = CCellID();
  CGridCellBase* pCell = GetCell(id.row, id.col);
  // Only a cell still editing with the editor hidden is closed. A shown editor is left to
  // EndEditing.
  if (pCell && pCell->IsEditing() && m_pInPlaceEdit && m_pInPlaceEdit->isHidden()) pCell->OnEndEdit();
}

// Acts on the focus cell, not on m_idCeldaEditada, and only while the editor is shown.
void CGridCtrl::EndEditing() {
  if (!IsValid(m_idCurrentCell)) return;
  CGridCellBase* pCell = GetCell(m_idCurrentCell.row, m_idCurrentCell.col);
  if (!pCell || !m_pInPlaceEdit || m_pInPlaceEdit->isHidden()) return;
  pCell->EndEdit();
}

void CGridCtrl::SendCharToEditWnd(unsigned nChar) {
  if (m_pInPlaceEdit) m_pInPlaceEdit->OnChar(nChar, false);
}

void CGridCtrl::EndEditWnd() {
  if (m_pInPlaceEdit) m_pInPlaceEdit->EndEdit();
}

// Hiding calls no cell's end of edit. EndHiddenEdit closes a cell left editing this way.
void CGridCtrl::HideEditWnd() {
  if (m_pInPlaceEdit) m_pInPlaceEdit->hide();
}

int CGridCtrl::OnEndInPlaceEdit(GV_DISPINFO* pDispInfo) {
  if (!pDispInfo) return 0;
  // item.lParam carries the key that ended the edit.
  const GV_ITEM& item = pDispInfo->item;
  OnEndEditCell(item.row, item.col, item.strText);
  // An edit left with Tab or a move key goes on to the next cell.
  const auto nKey = static_cast<unsigned>(item.lParam);
  // The range test counts on VK_PRIOR through VK_DOWN being numbered in one run, as in the Windows
  // key codes, which covers the page keys, End, Home and the arrows. The editor then reopens on
  // the new focus cell with that key.
  if (nKey == VK_TAB || (nKey >= VK_PRIOR && nKey <= VK_DOWN)) {
    OnKeyDown(nKey);
    OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), nKey);
  }
  return 0;
}

// With no cell, any text passes.
bool CGridCtrl::ValidateEdit(int nRow, int nCol, const std::string& strText) {
  CGridCellBase* pCell = GetCell(nRow, nCol);
  return pCell ? pCell->ValidateEdit(strText) : true;
}

void CGridCtrl::OnEndEditCell(int nRow, int nCol, const std::string& strText) {
  // The new text is written first, then validated, then sent to the parent. Either refusal puts
  // the old text back. Unchanged text skips all three, but the cell's OnEndEdit runs in every
  // case.
  const std::string strOld = GetItemText(nRow, nCol);
  if (strText != strOld) {
    SetItemText(nRow, nCol, strText);
    if (ValidateEdit(nRow, nCol, strText)) {
      if (SendMessageToParent(nRow, nCol, LVN_ENDLABELEDIT) < 0)
        SetItemText(nRow, nCol, strOld);
      else
        RedrawCell(nRow, nCol);
    } else {
      SetItemText(nRow, nCol, strOld);
    }
  }
  if (CGridCellBase* pCell = GetCell(nRow, nCol)) pCell->OnEndEdit();
}

// The same path without the editor, with the parent also asked before the change. Unchanged text
// stops right after that first question.
void CGridCtrl::ValidateAndModifyCellContents(int nRow, int nCol, const std::string& strText) {
  if (SendMessageToParent(nRow, nCol, LVN_BEGINLABELEDIT) < 0) return;
  const std::string strOld = GetItemText(nRow, nCol);
  if (strText == strOld) return;
  SetItemText(nRow, nCol, strText);
  if (!ValidateEdit(nRow, nCol, strText)) {
    SetItemText(nRow, nCol, strOld);
    return;
  }
  if (SendMessageToParent(nRow, nCol, LVN_ENDLABELEDIT) < 0)
    SetItemText(nRow, nCol, strOld);
  else
    RedrawCell(nRow, nCol);
}

// Gives an empty string when no editor exists yet.
std::string CGridCtrl::GetEditText() const { return m_pInPlaceEdit ? m_pInPlaceEdit->GetText() : std::string(); }

void CGridCtrl::NotifyVerseChanged(int nRow) {
  SendMessageToParent(nRow, 0, NM_VERSECHANGED);
  // The text is read only when someone listens: a key costs no copy of the
  // line otherwise.
  if (CGridEvents* pEvents = GetEvents()) pEvents->OnVerseChanged(nRow, GetEditText());
}

// Turns Qt's position and size into edges: x 10 with width 50 gives left 10 and right 60.
CRect CGridCtrl::GetRectEdit() const {
  if (!m_pInPlaceEdit) return CRect();
  const QRect r = m_pInPlaceEdit->geometry();
  return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}

// The editor's row must be valid with a column 1 and not be a fixed row; otherwise nothing is
// deleted.
void CGridCtrl::DeleteRow2(bool bCopy) {
  // Never the heading: after the last verse goes the editor rests on row 0.
  if (m_pInPlaceEdit && IsValid(m_pInPlaceEdit->m_nRow, 1) && m_pInPlaceEdit->m_nRow >= m_nFixedRows)
    m_pInPlaceEdit->DeleteRow(bCopy);
}

// Tells whether a change between two mouse modes is one the handlers in this file make. Staying in
// a mode, or going back to MOUSE_NOTHING, always passes. For example, MOUSE_OVER_COL_DIVIDE to
// MOUSE_SIZING_COL passes, while MOUSE_NOTHING to MOUSE_SIZING_COL fails, because sizing needs the
// border hover first.
bool CGridCtrl::IsMouseModeMove(int nFrom, int nTo) {
  if (nFrom == nTo || nTo == MOUSE_NOTHING) return true;
  // A press starts from no mode, or from the pointer resting on a border.
  const bool bPress = nFrom == MOUSE_NOTHING || nFrom == MOUSE_OVER_COL_DIVIDE;
  switch (nTo) {
    case MOUSE_OVER_COL_DIVIDE: return nFrom == MOUSE_NOTHING;
    case MOUSE_SIZING_COL: return nFrom == MOUSE_OVER_COL_DIVIDE;
    case MOUSE_PREPARE_DRAG: return bPress || nFrom == MOUSE_PREPARE_EDIT;
    case MOUSE_PREPARE_EDIT:
    case MOUSE_SELECT_ALL:
    case MOUSE_SELECT_COL:
    case MOUSE_SELECT_ROW:
    case MOUSE_SELECT_CELLS: return bPress;
    // Never entered: no scrolling by hand, no row sizing, no cell dragging.
    default: return false;
  }
}
