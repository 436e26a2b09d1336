// The standard cell and the default cell.
//
// CGridCell keeps text, data word, format, colours, an optional font and
// margins. A colour of CLR_DEFAULT, a margin or format of -100 and a missing
// font all mean "as the default cell of this position"; that is resolved
// when read (margins, format, font) or when drawn (colours).
//
// Everything but the text, the data word and the state lives in a look
// shared with the cells that look the same (CellLook.h): a cell is small.
//
// CGridDefaultCell holds those defaults for one kind of position (normal,
// fixed row, fixed column, both), with a column width and row height for
// new columns and rows. It is always read-only.
#pragma once

#include <memory>
#include <string>

#include "grid/CellLook.h"
#include "grid/GridCellBase.h"
#include "platform/Font.h"

constexpr int GV_MARGIN_DEFAULT = -100;

class CGridCell : public CGridCellBase {
 public:
  CGridCell();
  ~CGridCell() override;

  void SetText(const std::string& strText) override { m_strText = strText; }
  void SetImage(int nImage) override {
    m_look.Change([=](CCellLook& l) { l.nImage = nImage; });
  }
  void SetData(std::intptr_t lParam) override { m_lParam = lParam; }
  void SetFormat(unsigned nFormat) override {
    m_look.Change([=](CCellLook& l) { l.nFormat = nFormat; });
  }
  void SetTextClr(COLORREF cr) override {
    m_look.Change([=](CCellLook& l) { l.crFg = cr; });
  }
  void SetBackClr(COLORREF cr) override {
    m_look.Change([=](CCellLook& l) { l.crBk = cr; });
  }
  // Null drops the cell's own font.
  void SetFont(const LOGFONT* plf) override;
  void SetMarginL(int n) override {
    m_look.Change([=](CCellLook& l) { l.nMarginL = n; });
  }
  void SetMarginT(int n) override {
    m_look.Change([=](CCellLook& l) { l.nMarginT = n; });
  }
  void SetMarginR(int n) override {
    m_look.Change([=](CCellLook& l) { l.nMarginR = n; });
  }
  void SetMarginB(int n) override {
    m_look.Change([=](CCellLook& l) { l.nMarginB = n; });
  }
  void SetGrid(CGridModel* pGrid) override {
    m_look.Change([=](CCellLook& l) { l.pGrid = pGrid; });
  }
  void SetCoords(int /*nRow*/, int /*nCol*/) override {}

  const std::string& GetText() const override { return m_strText; }
  int GetImage() const override { return m_look->nImage; }
  std::intptr_t GetData() const override { return m_lParam; }
  unsigned GetFormat() const override;
  COLORREF GetTextClr() const override { return m_look->crFg; }
  COLORREF GetBackClr() const override { return m_look->crBk; }
  // Valid until the cell is next changed.
  const LOGFONT* GetFont() const override;
  // A cell with its own font answers with one font object shared by all
  // cells, remade on each call: only valid until the next call.
  CFont* GetFontObject() const override;
  CGridModel* GetGrid() const override { return m_look->pGrid; }
  CInPlaceEdit* GetEditWnd() const override;
  int GetMarginL() const override;
  int GetMarginT() const override;
  int GetMarginR() const override;
  int GetMarginB() const override;

  // Starts editing; a cell already editing hands the character on to the
  // editor as if typed.
  bool Edit(int nRow, int nCol, CRect rect, CPoint point, unsigned nID, unsigned nChar) override;
  // Ends the edit through the editor, which reports back to the grid.
  void EndEdit() override;
  // The edit has ended: hides the editor (which is kept for the next edit).
  void OnEndEdit() override;

  bool IsDefaultFont() const override { return !m_look->bFont; }
  bool IsEditing() const override { return m_bEditing; }
  void SetEditing(bool bEditing) { m_bEditing = bEditing; }

  void Reset() override;

 protected:
  // Kept in this order, the cell fits 64 bytes and the verse cells' own
  // fields fit the next 8.
  bool m_bEditing = false;
  std::string m_strText;
  std::intptr_t m_lParam = 0;
  CCellLookRef m_look;
};

class CGridDefaultCell : public CGridCell {
 public:
  CGridDefaultCell();
  ~CGridDefaultCell() override;

  unsigned GetState() const override { return m_nState | GVIS_READONLY; }
  void SetData(std::intptr_t /*lParam*/) override {}
  void SetState(unsigned /*nState*/) override {}
  void SetCoords(int /*nRow*/, int /*nCol*/) override {}
  const LOGFONT* GetFont() const override { return m_look->bFont ? &m_look->lf : nullptr; }
  CFont* GetFontObject() const override { return const_cast<CFont*>(&m_Font); }
  unsigned GetFormat() const override { return m_look->nFormat; }
  int GetMarginL() const override { return m_look->nMarginL; }
  int GetMarginT() const override { return m_look->nMarginT; }
  int GetMarginR() const override { return m_look->nMarginR; }
  int GetMarginB() const override { return m_look->nMarginB; }
  // Takes the font and measures from it the margins and the size that new
  // columns and rows get. Null changes nothing.
  void SetFont(const LOGFONT* plf) override;

  virtual int GetWidth() const { return m_nWidth; }
  virtual int GetHeight() const { return m_nHeight; }
  virtual void SetWidth(int n) { m_nWidth = n; }
  virtual void SetHeight(int n) { m_nHeight = n; }

 private:
  int m_nWidth = 30;
  int m_nHeight = 10;
  CFont m_Font;
};
