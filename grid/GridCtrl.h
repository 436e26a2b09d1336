// The poem grid as a window: a scroll area whose viewport is the client
// area, over the model of CGridModel. This part places the cells (origins,
// rectangles, hit tests, visible ranges), scrolls by whole rows and columns
// with positions in pixels, paints, and shows title tips.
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

#include <QAbstractScrollArea>
#include <memory>

#include "grid/GridModel.h"

class CTitleTip;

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

class CGridCtrl : public QAbstractScrollArea, public CGridModel {
  Q_OBJECT

 public:
  explicit CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0,
                     QWidget* pParent = nullptr);
  ~CGridCtrl() override;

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
  int GetScrollMax(int nBar) const { return nBar == SB_VERT ? m_nVScrollMax : m_nHScrollMax; }
  int GetScrollPage(int nBar) const;
  bool IsVisibleVScroll() const { return (m_nBarState & 2) != 0; }
  bool IsVisibleHScroll() const { return (m_nBarState & 1) != 0; }
  void OnVScroll(int nSBCode);
  void OnHScroll(int nSBCode);
  // One wheel turn of nDelta (120 a notch), vertical or horizontal.
  void OnMouseWheel(int nDelta, bool bHorizontal = false);

  // --- Title tips
  CTitleTip* GetTitleTip() const { return m_pTitleTip.get(); }

  std::unique_ptr<CDC> GetMeasureDC() override;
  void SetArrowCursor() override;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;
  void RedrawNow() override;

  // Fills the background of the areas the cells will not cover.
  void EraseBkgnd(CDC* pDC);
  void InvalidateClient(const CRect& rect);
  void InvalidateNonFixedArea(bool bVertical);

 private:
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
};
