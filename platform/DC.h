// The drawing context: the operations the grid, its cells, the title tip,
// printing and the dialogs draw with, over a QPainter. The same class draws
// on a widget, an image and a printer.
//
// Pixel rules, as the drawing code relies on them:
// - fills, frames and text rectangles exclude their right and bottom edges;
// - LineTo draws from the current position up to, not including, its end
//   point; dotted pens draw every other pixel, the pattern running on along
//   connected lines;
// - text is drawn with the text colour, on the background colour only in
//   OPAQUE mode;
// - without a painter the context only measures (see CreateMeasureDC).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QRect>

#include "platform/Font.h"
#include "platform/FontData.h"
#include "platform/LotePagina.h"
#include "platform/Types.h"

class QPainter;
class QImage;
class QString;

class CPen {
 public:
  CPen() = default;
  CPen(int nStyle, int nWidth, COLORREF crColor) { CreatePen(nStyle, nWidth, crColor); }
  bool CreatePen(int nStyle, int nWidth, COLORREF crColor) {
    m_nStyle = nStyle;
    m_nWidth = nWidth < 1 ? 1 : nWidth;
    m_crColor = crColor;
    return true;
  }
  int m_nStyle = PS_SOLID;
  int m_nWidth = 1;
  COLORREF m_crColor = 0;
};

class CBrush {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor) : m_crColor(crColor) {}
  bool CreateSolidBrush(COLORREF crColor) {
    m_crColor = crColor;
    return true;
  }
  COLORREF m_crColor = 0;
};

struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmOverhang = 0;
};

class CDC {
 public:
  // Draws through the painter (which stays the caller's). rcClip is the
  // part that needs drawing, in the painter's logical coordinates.
  CDC(QPainter* pPainter, const CRect& rcClip, bool bPrinting = false);
  ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // A context that measures text in the screen's fonts and draws nothing;
  // null when no GUI is running.
  static std::unique_ptr<CDC> CreateMeasureDC();

  // Whoever draws through the painter directly leaves the context unsure
  // of what lies under the next text.
  // A printing context first hands the painter what it has gathered.
  QPainter* GetPainter() const;
  // Draws what a printing context has gathered so far (see CLotePagina):
  // before the page ends, or the painter is used or changed directly.
  void Flush() const;
  bool IsPrinting() const { return m_bPrinting; }
  // The area to draw; false when the context has none.
  bool GetClipBox(CRect& rc) const;

  int SaveDC();
  // Restores the state saved by SaveDC with that number, or the last one
  // for -1.
  bool RestoreDC(int nSaved);

  int SetBkMode(int nMode);
  int GetBkMode() const { return m_state.nBkMode; }
  COLORREF SetBkColor(COLORREF cr);
  COLORREF GetBkColor() const { return m_state.crBk; }
  COLORREF SetTextColor(COLORREF cr);
  COLORREF GetTextColor() const { return m_state.crText; }

  // Select returns what was selected before. A null pen selects the null
  // pen (draws nothing); a null font the default font.
  CFont* SelectObject(CFont* pFont);
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CFont* GetCurrentFont() const { return m_state.pFont; }

  void FillSolidRect(const CRect& rc, COLORREF cr);
  void FillRect(const CRect& rc, const CBrush* pBrush);
  void FrameRect(const CRect& rc, const CBrush* pBrush);
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(CPoint pt) { return MoveTo(pt.x, pt.y); }
  bool LineTo(int x, int y);
  bool LineTo(CPoint pt) { return LineTo(pt.x, pt.y); }
  CPoint GetCurrentPosition() const { return m_state.ptPos; }
  // Borders BDR_* on the sides BF_*; with BF_ADJUST rc shrinks by them.
  bool DrawEdge(CRect& rc, unsigned nEdge, unsigned nFlags);
  void InvertRect(const CRect& rc);
  void DrawImage(int x, int y, const QImage& image);

  // Text (Windows-1252) into a rectangle with the DT_ flags; returns the
  // height of the text. With DT_CALCRECT nothing is drawn and rc receives
  // the text's extent.
  // Single-line text on a background just filled with FillSolidRect is
  // drawn, once enabled, from an image of the text on that colour kept
  // with the font: the same pixels, copied instead of blended glyph by
  // glyph, which is most of the cost of repainting a grid. Only for
  // screen painting without scaling; callers that enable it draw only
  // through this context.
  void EnableTextImages(bool bEnable) { m_bTextImages = bEnable; }
  int DrawText(std::string_view text, CRect& rc, unsigned nFormat);
  int DrawText(const QString& text, CRect& rc, unsigned nFormat);
  // Single-line text with its top-left corner at (x, y).
  bool TextOut(int x, int y, std::string_view text);
  CSize GetTextExtent(std::string_view text) const;
  CSize GetTextExtent(const QString& text) const;
  bool GetTextMetrics(TEXTMETRIC& tm) const;

 private:
  struct State {
    CFont* pFont = nullptr;
    CPen* pPen = nullptr;
    CBrush* pBrush = nullptr;
    COLORREF crText = 0;
    COLORREF crBk = RGB(255, 255, 255);
    int nBkMode = OPAQUE;
    CPoint ptPos;
    int nDotPhase = 0;
  };

  // One placed line of text.
  struct TextItem {
    const CFontData* pFont;
    const CTextRun* pRun;
    int x, y;
    COLORREF crText;
    bool bClip;
    QRect rcClip;
    int nMnemonic;
  };

  const CFontData& FontData() const;
  void DrawRun(const TextItem& item);
  // Draws the run from its image when what lies under its ink is known;
  // false when it is not.
  bool DrawRunImage(const TextItem& item);
  // The underline of the mnemonic letter, if the item has one.
  void DrawMnemonic(const TextItem& item);
  void PlotPixels(const std::vector<int>& xy, COLORREF cr);
  void FillPixels(int x, int y, int w, int h, COLORREF cr);

  QPainter* m_pPainter = nullptr;
  CRect m_rcClip;
  bool m_bHasClip = false;
  bool m_bPrinting = false;
  State m_state;
  std::vector<State> m_saved;
  // Printing: the page's fills and texts, drawn grouped on Flush.
  std::unique_ptr<CLotePagina> m_pLote;
  // What the painter holds now, to skip redundant changes.
  const CFontData* m_pAppliedFont = nullptr;
  // Text images, and the area last filled with a plain colour while
  // nothing has been drawn on it since.
  bool m_bTextImages = false;
  mutable bool m_bKnownBack = false;
  CRect m_rcKnownBack;
  COLORREF m_crKnownBack = 0;
};

// The raised edges of a fixed cell on its inclusive rectangle: light top
// and left, dark right and bottom. The screen and the printout both draw them.
void DrawRaisedEdges(CDC* pDC, const CRect& rect);
