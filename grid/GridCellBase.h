// The cell interface of the grid. Every cell of a CGridModel derives from
// CGridCellBase; the base answers with neutral defaults (no text, no font,
// no grid) so that a cell class overrides only what it keeps.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/Types.h"

class CDC;
class CFont;
class CGridModel;
class CGridDefaultCell;
class CInPlaceEdit;

// Bits of a cell's state word.
constexpr unsigned GVIS_FOCUSED = 0x0001;
constexpr unsigned GVIS_SELECTED = 0x0002;
constexpr unsigned GVIS_DROPHILITED = 0x0004;
constexpr unsigned GVIS_READONLY = 0x0008;
constexpr unsigned GVIS_FIXED = 0x0010;
constexpr unsigned GVIS_FIXEDROW = 0x0020;
constexpr unsigned GVIS_FIXEDCOL = 0x0040;
constexpr unsigned GVIS_MODIFIED = 0x0080;
constexpr unsigned GVIS_POEMA = 0x1000;

class CGridCellBase {
 public:
  CGridCellBase() = default;
  virtual ~CGridCellBase() = default;
  CGridCellBase(const CGridCellBase&) = delete;
  CGridCellBase& operator=(const CGridCellBase&) = delete;

  virtual void SetText(const std::string& /*strText*/) {}
  virtual void SetImage(int /*nImage*/) {}
  virtual void SetData(std::intptr_t /*lParam*/) {}
  virtual void SetState(unsigned nState) { m_nState = nState; }
  virtual void SetFormat(unsigned /*nFormat*/) {}
  virtual void SetTextClr(COLORREF /*cr*/) {}
  virtual void SetBackClr(COLORREF /*cr*/) {}
  virtual void SetFont(const LOGFONT* /*plf*/) {}
  virtual void SetMarginL(int /*n*/) {}
  virtual void SetMarginT(int /*n*/) {}
  virtual void SetMarginR(int /*n*/) {}
  virtual void SetMarginB(int /*n*/) {}
  virtual void SetGrid(CGridModel* /*pGrid*/) {}
  virtual void SetCoords(int /*nRow*/, int /*nCol*/) {}

  // Text is Windows-1252. The base cell has none.
  virtual const std::string& GetText() const;
  virtual const std::string& GetTipText() const { return GetText(); }
  // The text the cell shows at (nRow, nCol): its own text, unless it
  // computes one from where it stands (the verse numbers). Drawing,
  // printing, the item getters, copying and title tips read this.
  virtual std::string GetTextAt(int /*nRow*/, int /*nCol*/) const { return GetText(); }
  // The title tip's text at (nRow, nCol): the text shown, unless the cell
  // tells more in its tip than it has room for (a rhythm's name). A tip
  // that is not the text shown is shown however wide the cell is.
  virtual std::string GetTipTextAt(int nRow, int nCol) const { return GetTextAt(nRow, nCol); }
  virtual int GetImage() const { return -1; }
  virtual std::intptr_t GetData() const { return 0; }
  virtual unsigned GetState() const { return m_nState; }
  virtual unsigned GetFormat() const { return 0; }
  virtual COLORREF GetTextClr() const { return 0; }
  virtual COLORREF GetBackClr() const { return 0; }
  virtual const LOGFONT* GetFont() const { return nullptr; }
  virtual CFont* GetFontObject() const { return nullptr; }
  virtual CGridModel* GetGrid() const { return nullptr; }
  virtual CInPlaceEdit* GetEditWnd() const { return nullptr; }
  virtual int GetMarginL() const { return 0; }
  virtual int GetMarginT() const { return 0; }
  virtual int GetMarginR() const { return 0; }
  virtual int GetMarginB() const { return 0; }
  // The grid's default cell for this cell's fixed-row and fixed-column bits.
  virtual CGridDefaultCell* GetDefaultCell() const;

  virtual bool IsDefaultFont() const { return false; }
  virtual bool IsEditing() const { return false; }
  virtual bool IsFocused() const { return (GetState() & GVIS_FOCUSED) != 0; }
  virtual bool IsFixed() const { return (GetState() & GVIS_FIXED) != 0; }
  // Fixed, and not the row's verse cell (which prints like a normal cell).
  virtual bool IsFixedNoPoema(int nRow) const;
  virtual bool IsPoema() const { return (GetState() & GVIS_POEMA) != 0; }
  virtual bool IsFixedCol() const { return (GetState() & GVIS_FIXEDCOL) != 0; }
  virtual bool IsFixedRow() const { return (GetState() & GVIS_FIXEDROW) != 0; }
  virtual bool IsSelected() const { return (GetState() & GVIS_SELECTED) != 0; }
  virtual bool IsReadOnly() const { return (GetState() & GVIS_READONLY) != 0; }
  virtual bool IsModified() const { return (GetState() & GVIS_MODIFIED) != 0; }
  virtual bool IsDropHighlighted() const { return (GetState() & GVIS_DROPHILITED) != 0; }

  // Copies another cell through the setters: grid, text, image, data,
  // state, format, colours, font (none when it uses the default), margins.
  virtual void Assign(const CGridCellBase& cell);
  virtual void Reset() { m_nState = 0; }

  // Draws the cell into its inclusive rectangle; false when nothing could
  // be drawn (no grid, no context, an empty rectangle).
  virtual bool Draw(CDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd = true);
  virtual bool GetTextRect(CRect& /*rect*/) { return true; }
  virtual bool GetTipTextRect(CRect& rect) { return GetTextRect(rect); }
  // Size the text needs in this cell, margins included. Without a context
  // one is taken from the grid; without that, the default cell's size.
  virtual CSize GetTextExtent(const std::string& strText, CDC* pDC = nullptr);
  virtual CSize GetCellExtent(CDC* pDC) { return GetTextExtent(GetText(), pDC); }

  virtual bool Edit(int /*nRow*/, int /*nCol*/, CRect /*rect*/, CPoint /*point*/, unsigned /*nID*/,
                    unsigned /*nChar*/) {
    return false;
  }
  virtual bool ValidateEdit(const std::string& /*strText*/) { return true; }
  virtual void EndEdit() {}
  virtual void OnEndEdit() {}

  virtual void OnMouseEnter() {}
  virtual void OnMouseOver() {}
  virtual void OnMouseLeave() {}
  virtual void OnClick(CPoint /*pointCellRelative*/) {}
  virtual void OnClickDown(CPoint /*pointCellRelative*/) {}
  virtual void OnRClick(CPoint /*pointCellRelative*/) {}
  virtual void OnDblClick(CPoint /*pointCellRelative*/) {}
  // The cell chooses the pointer shape over it: the arrow.
  virtual bool OnSetCursor();

  void SetReadOnly(bool bReadOnly = true);
  // The grid's notification to its owner; 0 without a grid.
  int SendMessageToParent(int nRow, int nCol, int nMessage) const;

 protected:
  unsigned m_nState = 0;
};

// A cell class, as the grid makes cells by class.
using CGridCellClass = CGridCellBase* (*)();

template <class T>
CGridCellBase* NewGridCell() {
  return new T;
}

template <class T>
constexpr CGridCellClass GridCellClass() {
  static_assert(std::is_base_of_v<CGridCellBase, T>, "not a cell class");
  return &NewGridCell<T>;
}
