#include "platform/DC.h"

#include <cmath>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <QStringList>

#include "platform/FontData.h"
#include "platform/QtText.h"
#include "platform/System.h"

namespace {

CPen g_penBlack(PS_SOLID, 1, RGB(0, 0, 0));
CPen g_penNull(PS_NULL, 1, 0);
CBrush g_brushWhite(RGB(255, 255, 255));

QColor ToQColor(COLORREF cr) { return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }

// A brush of one pixel in `cr` and one clear pixel, across (horizontal) or
// down: filling a one-pixel line with it, its origin on the first dot, draws
// a dotted line in a single fill. Grids draw many dotted boxes in very few
// colours, so the brushes are kept.
const QBrush& DotBrush(COLORREF cr, bool bHorizontal) {
  struct Entry {
    COLORREF cr;
    bool bHorizontal;
    QBrush brush;
  };
  static std::vector<Entry> brushes;
  for (const Entry& e : brushes)
    if (e.cr == cr && e.bHorizontal == bHorizontal) return e.brush;
  if (brushes.size() >= 16) brushes.clear();
  QImage dots(bHorizontal ? 2 : 1, bHorizontal ? 1 : 2, QImage::Format_ARGB32_Premultiplied);
  dots.fill(Qt::transparent);
  dots.setPixelColor(0, 0, ToQColor(cr));
  brushes.push_back({cr, bHorizontal, QBrush(dots)});
  return brushes.back().brush;
}

// The default font of a context: the desktop's message font.
CFont& DefaultFont() {
  static CFont font;
  if (!font.IsCreated()) {
    LOGFONT lf = metrova::GetMessageFont();
    font.CreateFontIndirect(&lf);
  }
  return font;
}

// "&x" marks x as the mnemonic (underlined), "&&" is a literal "&".
QString StripPrefix(const QString& s, int* pnMnemonic) {
  QString out;
  out.reserve(s.size());
  *pnMnemonic = -1;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != u'&') *pnMnemonic = static_cast<int>(out.size());
    }
    out.append(s[i]);
  }
  return out;
}

QString TrimRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return s.left(n);
}

// Greedy word wrap: lines break after the spaces that end a word; a word
// wider than the line stays whole on a line of its own.
void WrapLine(const QString& line, int nWidth, const QFontMetrics& fm, QStringList& out) {
  if (line.isEmpty()) {
    out.append(QString());
    return;
  }
  QString current;
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n) {
    qsizetype j = i;
    while (j < n && line[j] != u' ') ++j;
    while (j < n && line[j] == u' ') ++j;
    const QString word = line.mid(i, j - i);
    if (!current.isEmpty() && fm.horizontalAdvance(TrimRight(current + word)) > nWidth) {
      out.append(TrimRight(current));
      current = word;
    } else {
      current += word;
    }
    i = j;
  }
  out.append(TrimRight(current));
}

QStringList SplitLines(const QString& s) {
  QStringList lines;
  QString current;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'\r' || c == u'\n') {
      lines.append(current);
      current.clear();
      if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
    } else {
      current.append(c);
    }
  }
  lines.append(current);
  return lines;
}

}  // namespace

CDC::CDC(QPainter* pPainter, const CRect& rcClip, bool bPrinting)
    : m_pPainter(pPainter), m_rcClip(rcClip), m_bHasClip(true), m_bPrinting(bPrinting) {
  m_state.pPen = &g_penBlack;
  m_state.pBrush = &g_brushWhite;
  if (m_pPainter && m_bPrinting) m_pLote = std::make_unique<CLotePagina>();
}

CDC::~CDC() { Flush(); }

QPainter* CDC::GetPainter() const {
  Flush();
  m_bKnownBack = false;
  return m_pPainter;
}

void CDC::Flush() const {
  if (m_pLote && !m_pLote->IsEmpty()) m_pLote->Flush(*m_pPainter);
}

std::unique_ptr<CDC> CDC::CreateMeasureDC() {
  if (!metrova::HasScreen()) return nullptr;
  auto p = std::unique_ptr<CDC>(new CDC(nullptr, CRect(), false));
  p->m_bHasClip = false;
  return p;
}

bool CDC::GetClipBox(CRect& rc) const {
  if (!m_bHasClip) return false;
  rc = m_rcClip;
  return true;
}

int CDC::SaveDC() {
  m_saved.push_back(m_state);
  return static_cast<int>(m_saved.size());
}

bool CDC::RestoreDC(int nSaved) {
  if (m_saved.empty()) return false;
  if (nSaved < 0) nSaved = static_cast<int>(m_saved.size()) + 1 + nSaved;
  if (nSaved < 1 || nSaved > static_cast<int>(m_saved.size())) return false;
  m_state = m_saved[static_cast<size_t>(nSaved - 1)];
  m_saved.resize(static_cast<size_t>(nSaved - 1));
  return true;
}

int CDC::SetBkMode(int nMode) {
  const int nOld = m_state.nBkMode;
  m_state.nBkMode = nMode;
  return nOld;
}

COLORREF CDC::SetBkColor(COLORREF cr) {
  const COLORREF old = m_state.crBk;
  m_state.crBk = cr;
  return old;
}

COLORREF CDC::SetTextColor(COLORREF cr) {
  const COLORREF old = m_state.crText;
  m_state.crText = cr;
  return old;
}

CFont* CDC::SelectObject(CFont* pFont) {
  CFont* pOld = m_state.pFont;
  m_state.pFont = pFont;
  return pOld;
}

CPen* CDC::SelectObject(CPen* pPen) {
  CPen* pOld = m_state.pPen;
  m_state.pPen = pPen ? pPen : &g_penNull;
  m_state.nDotPhase = 0;
  return pOld;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  CBrush* pOld = m_state.pBrush;
  m_state.pBrush = pBrush ? pBrush : &g_brushWhite;
  return pOld;
}

const CFontData& CDC::FontData() const {
  const CFont* pFont = m_state.pFont;
  if (!pFont || !pFont->IsCreated()) pFont = &DefaultFont();
  return pFont->GetData();
}

void CDC::FillPixels(int x, int y, int w, int h, COLORREF cr) {
  m_bKnownBack = false;
  if (!m_pPainter || w <= 0 || h <= 0) return;
  if (m_pLote) {
    m_pLote->Fill(QRect(x, y, w, h), ToQColor(cr).rgb());
    return;
  }
  m_pPainter->fillRect(QRect(x, y, w, h), ToQColor(cr));
}

void CDC::PlotPixels(const std::vector<int>& xy, COLORREF cr) {
  m_bKnownBack = false;
  if (!m_pPainter || xy.empty()) return;
  Flush();
  QPolygon points;
  points.reserve(static_cast<qsizetype>(xy.size() / 2));
  for (size_t i = 0; i + 1 < xy.size(); i += 2) points.append(QPoint(xy[i], xy[i + 1]));
  QPen pen(ToQColor(cr));
  pen.setWidth(1);
  pen.setCosmetic(true);
  m_pPainter->setPen(pen);
  m_pPainter->drawPoints(points);
}

void CDC::FillSolidRect(const CRect& rc, COLORREF cr) {
  FillPixels(rc.left, rc.top, rc.Width(), rc.Height(), cr);
  m_bKnownBack = m_pPainter && !rc.IsRectEmpty();
  m_rcKnownBack = rc;
  m_crKnownBack = cr;
}

void CDC::FillRect(const CRect& rc, const CBrush* pBrush) {
  if (pBrush) FillSolidRect(rc, pBrush->m_crColor);
}

void CDC::FrameRect(const CRect& rc, const CBrush* pBrush) {
  if (!pBrush || rc.IsRectEmpty()) return;
  const COLORREF cr = pBrush->m_crColor;
  FillPixels(rc.left, rc.top, rc.Width(), 1, cr);
  FillPixels(rc.left, rc.bottom - 1, rc.Width(), 1, cr);
  FillPixels(rc.left, rc.top, 1, rc.Height(), cr);
  FillPixels(rc.right - 1, rc.top, 1, rc.Height(), cr);
}

CPoint CDC::MoveTo(int x, int y) {
  const CPoint old = m_state.ptPos;
  m_state.ptPos = CPoint(x, y);
  m_state.nDotPhase = 0;
  return old;
}

bool CDC::LineTo(int x, int y) {
  m_bKnownBack = false;
  const CPoint from = m_state.ptPos;
  m_state.ptPos = CPoint(x, y);
  const CPen* pPen = m_state.pPen;
  if (!pPen || pPen->m_nStyle == PS_NULL || from == m_state.ptPos) return true;
  const COLORREF cr = pPen->m_crColor;
  const int w = pPen->m_nWidth;
  if (pPen->m_nStyle == PS_SOLID && (from.x == x || from.y == y)) {
    // Axis-aligned solid lines are plain fills: exact and fast.
    if (from.y == y) {
      if (x > from.x)
        FillPixels(from.x, y, x - from.x, w, cr);
      else
        FillPixels(x + 1, y, from.x - x, w, cr);
    } else {
      if (y > from.y)
        FillPixels(x, from.y, w, y - from.y, cr);
      else
        FillPixels(x, y + 1, w, from.y - y, cr);
    }
    return true;
  }
  if (pPen->m_nStyle == PS_DOT && (from.x == x || from.y == y)) {
    // Every other pixel from the first one, the phase carried on from the
    // previous line: a pixel is drawn when its distance from the start plus
    // the phase is even, which a two-pixel brush anchored at start - phase
    // reproduces in either direction.
    const bool bHorizontal = from.y == y;
    const int n = bHorizontal ? std::abs(x - from.x) : std::abs(y - from.y);
    const int nPhase = m_state.nDotPhase & 1;
    QRect rc;
    if (bHorizontal)
      rc = x > from.x ? QRect(from.x, y, n, 1) : QRect(x + 1, y, n, 1);
    else
      rc = y > from.y ? QRect(x, from.y, 1, n) : QRect(x, y + 1, 1, n);
    m_state.nDotPhase += n;
    if (!m_pPainter) return true;
    Flush();
    QBrush brush = DotBrush(cr, bHorizontal);
    brush.setTransform(QTransform::fromTranslate(bHorizontal ? from.x - nPhase : 0, bHorizontal ? 0 : from.y - nPhase));
    m_pPainter->fillRect(rc, brush);
    return true;
  }
  // Bresenham, end point excluded; dotted pens keep every other pixel.
  std::vector<int> xy;
  int x0 = from.x, y0 = from.y;
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  const bool bDot = pPen->m_nStyle == PS_DOT;
  while (x0 != x || y0 != y) {
    if (!bDot || (m_state.nDotPhase & 1) == 0) {
      xy.push_back(x0);
      xy.push_back(y0);
    }
    ++m_state.nDotPhase;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  PlotPixels(xy, cr);
  return true;
}

bool CDC::DrawEdge(CRect& rc, unsigned nEdge, unsigned nFlags) {
  // Each border is one pixel: outer first, then inner inside it.
  struct Border {
    unsigned bit;
    ESysColor topLeft, bottomRight;
  };
  static const Border outer[] = {{BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW},
                                 {BDR_SUNKENOUTER, COLOR_3DSHADOW, COLOR_3DHILIGHT}};
  static const Border inner[] = {{BDR_RAISEDINNER, COLOR_3DHILIGHT, COLOR_3DSHADOW},
                                 {BDR_SUNKENINNER, COLOR_3DDKSHADOW, COLOR_3DLIGHT}};
  CRect r = rc;
  auto draw = [&](const Border* borders) {
    for (int i = 0; i < 2; ++i) {
      if (!(nEdge & borders[i].bit)) continue;
      if (r.IsRectEmpty()) return;
      const COLORREF tl = metrova::GetSysColor(borders[i].topLeft);
      const COLORREF br = metrova::GetSysColor(borders[i].bottomRight);
      // Top and left stop one short of the far corners, which belong to
      // the bottom and right lines.
      if (nFlags & BF_TOP) FillPixels(r.left, r.top, r.Width() - 1, 1, tl);
      if (nFlags & BF_LEFT) FillPixels(r.left, r.top, 1, r.Height() - 1, tl);
      if (nFlags & BF_BOTTOM) FillPixels(r.left, r.bottom - 1, r.Width(), 1, br);
      if (nFlags & BF_RIGHT) FillPixels(r.right - 1, r.top, 1, r.Height(), br);
      if (nFlags & BF_LEFT) ++r.left;
      if (nFlags & BF_TOP) ++r.top;
      if (nFlags & BF_RIGHT) --r.right;
      if (nFlags & BF_BOTTOM) --r.bottom;
      return;
    }
  };
  draw(outer);
  draw(inner);
  if (nFlags & BF_ADJUST) rc = r;
  return true;
}

void CDC::InvertRect(const CRect& rc) {
  m_bKnownBack = false;
  if (!m_pPainter || rc.IsRectEmpty()) return;
  Flush();
  m_pPainter->save();
  // White minus each channel: inverting twice gives the pixels back.
  m_pPainter->setCompositionMode(QPainter::CompositionMode_Difference);
  m_pPainter->fillRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()), Qt::white);
  m_pPainter->restore();
  m_pAppliedFont = nullptr;
}

void CDC::DrawImage(int x, int y, const QImage& image) {
  m_bKnownBack = false;
  if (!m_pPainter) return;
  Flush();
  m_pPainter->drawImage(QPoint(x, y), image);
}

int CDC::DrawText(std::string_view text, CRect& rc, unsigned nFormat) {
  return DrawText(metrova::ToQString(text), rc, nFormat);
}

int CDC::DrawText(const QString& text, CRect& rc, unsigned nFormat) {
  const CFontData& fd = FontData();
  const QFontMetrics& fm = fd.metrics;
  int nMnemonic = -1;
  const QString s = (nFormat & DT_NOPREFIX) ? text : StripPrefix(text, &nMnemonic);
  const int nLineHeight = fm.height();
  const int nWidth = rc.Width();

  QStringList lines;
  if (nFormat & DT_SINGLELINE) {
    lines.append(s);
  } else {
    const QStringList raw = SplitLines(s);
    if (nFormat & DT_WORDBREAK) {
      for (const QString& line : raw) WrapLine(line, nWidth, fm, lines);
    } else {
      lines = raw;
    }
    if (lines.size() > 1) nMnemonic = -1;  // underline only single lines
  }
  const int nHeight = nLineHeight * static_cast<int>(lines.size());

  if (nFormat & DT_CALCRECT) {
    int nMax = 0;
    for (const QString& line : lines) nMax = std::max(nMax, fm.horizontalAdvance(line));
    rc.right = rc.left + nMax;
    rc.bottom = rc.top + nHeight;
    return nHeight;
  }
  if (!m_pPainter) return nHeight;

  int y = rc.top;
  if (nFormat & DT_SINGLELINE) {
    if (nFormat & DT_VCENTER)
      y = rc.top + (rc.Height() - nLineHeight) / 2;
    else if (nFormat & DT_BOTTOM)
      y = rc.bottom - nLineHeight;
  }

  // Lay the lines out first: clipping costs, and is needed only when some
  // text reaches outside the rectangle.
  struct Placed {
    const CTextRun* pRun;
    int x, y, w;
  };
  std::vector<Placed> placed;
  placed.reserve(static_cast<size_t>(lines.size()));
  // With several lines, later lookups may move the cache's entries: each
  // line keeps a copy of its run.
  std::vector<CTextRun> copies;
  copies.reserve(lines.size() > 1 ? static_cast<size_t>(lines.size()) : 0);
  bool bClip = false;
  for (const QString& line : lines) {
    // A printing context hands its texts to CLotePagina, which lays them
    // out for its own device: here they need only their width.
    const CTextRun& run = fd.Run(line, (nFormat & DT_END_ELLIPSIS) ? std::max(nWidth, 0) : -1, !m_pLote);
    const int w = run.nWidth;
    int x = rc.left;
    if (nFormat & DT_CENTER)
      x = rc.left + (nWidth - w) / 2;
    else if (nFormat & DT_RIGHT)
      x = rc.right - w;
    if (x < rc.left || x + w > rc.right || y < rc.top || y + nLineHeight > rc.bottom) bClip = true;
    if (lines.size() > 1) copies.push_back(run);
    placed.push_back({lines.size() > 1 ? &copies.back() : &run, x, y, w});
    y += nLineHeight;
  }
  if (nFormat & DT_NOCLIP) bClip = false;
  if (bClip && rc.IsRectEmpty()) return nHeight;

  const QRect rcClip(rc.left, rc.top, rc.Width(), rc.Height());
  for (const Placed& p : placed) {
    const TextItem item{&fd, p.pRun, p.x, p.y, m_state.crText, bClip, rcClip, nMnemonic};
    if (m_pLote) {
      if (m_state.nBkMode == OPAQUE) FillPixels(p.x, p.y, p.w, nLineHeight, m_state.crBk);
      m_pLote->Text(*m_pPainter, fd.font, p.pRun->shown, QPoint(p.x, p.y), p.w, ToQColor(m_state.crText).rgb(),
                    bClip ? std::optional<QRect>(rcClip) : std::nullopt);
      DrawMnemonic(item);
      continue;
    }
    if (m_state.nBkMode == OPAQUE)
      FillPixels(p.x, p.y, p.w, nLineHeight, m_state.crBk);
    else if (lines.size() == 1 && DrawRunImage(item))
      continue;
    DrawRun(item);
  }
  m_bKnownBack = false;
  return nHeight;
}

bool CDC::DrawRunImage(const TextItem& item) {
  if (!m_bTextImages || !m_bKnownBack || m_bPrinting || !m_pPainter) return false;
  const CTextRun& run = *item.pRun;
  if (run.shown.isEmpty() || run.rcInk.isEmpty()) return false;
  // Where the ink may fall, inside the text's clip when it has one, must
  // lie on the plain background: the image is clipped the same way.
  const QRect rcInk = run.rcInk.translated(item.x, item.y);
  const CRect& b = m_rcKnownBack;
  const QRect rcBack(b.left, b.top, b.Width(), b.Height());
  if (!rcBack.contains(item.bClip ? rcInk & item.rcClip : rcInk)) return false;
  // Copying pixels matches drawing only on a raster device, whole pixels
  // apart, with plain source-over painting.
  QPaintEngine* pEngine = m_pPainter->paintEngine();
  if (!pEngine || pEngine->type() != QPaintEngine::Raster) return false;
  const QTransform t = m_pPainter->deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) return false;
  if (m_pPainter->compositionMode() != QPainter::CompositionMode_SourceOver || m_pPainter->opacity() != 1.0)
    return false;
  const QImage* pTarget = dynamic_cast<const QImage*>(pEngine->paintDevice());
  const QImage::Format format = pTarget ? pTarget->format() : QImage::Format_RGB32;
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return false;

  const QRgb crText = ToQColor(item.crText).rgb(), crBack = ToQColor(m_crKnownBack).rgb();
  const QImage* pImage = nullptr;
  for (const CTextRun::Image& i : run.images)
    if (i.crText == crText && i.crBack == crBack && i.format == format) pImage = &i.image;
  if (pImage == nullptr) {
    if (run.images.size() >= 4) run.images.erase(run.images.begin());
    QImage image(rcInk.size(), format);
    image.fill(crBack);
    {
      QPainter p(&image);
      p.setRenderHints(m_pPainter->renderHints());
      p.setFont(item.pFont->font);
      p.setPen(QPen(QColor(crText)));
      p.drawStaticText(QPoint(-run.rcInk.left(), -run.rcInk.top()), run.glyphs);
    }
    item.pFont->NoteImage(image);  // first: it may drop every image kept
    run.images.push_back({crText, crBack, format, image});
    pImage = &run.images.back().image;
  }
  if (item.bClip) {
    m_pPainter->save();
    m_pPainter->setClipRect(item.rcClip, Qt::IntersectClip);
  }
  m_pPainter->drawImage(rcInk.topLeft(), *pImage);
  if (item.bClip) m_pPainter->restore();
  DrawMnemonic(item);
  return true;
}

void CDC::DrawRun(const TextItem& item) {
  const CFontData& fd = *item.pFont;
  if (item.bClip) {
    m_pPainter->save();
    m_pPainter->setClipRect(item.rcClip, Qt::IntersectClip);
    m_pAppliedFont = nullptr;
  }
  if (m_pAppliedFont != &fd) {
    m_pPainter->setFont(fd.font);
    m_pAppliedFont = &fd;
  }
  const QColor crText = ToQColor(item.crText);
  if (m_pPainter->pen().color() != crText || m_pPainter->pen().style() != Qt::SolidLine ||
      m_pPainter->pen().isCosmetic())
    m_pPainter->setPen(QPen(crText));
  m_pPainter->drawStaticText(QPoint(item.x, item.y), item.pRun->glyphs);
  DrawMnemonic(item);
  if (item.bClip) {
    m_pPainter->restore();
    m_pAppliedFont = nullptr;
  }
}

void CDC::DrawMnemonic(const TextItem& item) {
  const QString& shown = item.pRun->shown;
  if (item.nMnemonic < 0 || item.nMnemonic >= shown.size()) return;
  const QFontMetrics& fm = item.pFont->metrics;
  const int ux = item.x + fm.horizontalAdvance(shown.left(item.nMnemonic));
  FillPixels(ux, item.y + fm.ascent() + 1, fm.horizontalAdvance(shown.at(item.nMnemonic)), 1, item.crText);
}

bool CDC::TextOut(int x, int y, std::string_view text) {
  const QString s = metrova::ToQString(text);
  const CSize sz = GetTextExtent(s);
  CRect rc(x, y, x + sz.cx, y + sz.cy);
  DrawText(s, rc, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  return true;
}

CSize CDC::GetTextExtent(std::string_view text) const { return GetTextExtent(metrova::ToQString(text)); }

CSize CDC::GetTextExtent(const QString& text) const {
  const QFontMetrics& fm = FontData().metrics;
  return CSize(fm.horizontalAdvance(text), fm.height());
}

bool CDC::GetTextMetrics(TEXTMETRIC& tm) const {
  const CFontData& fd = FontData();
  const QFontMetrics& fm = fd.metrics;
  tm.tmHeight = fm.height();
  tm.tmAscent = fm.ascent();
  tm.tmDescent = fm.descent();
  tm.tmInternalLeading = std::max(0, fm.height() - fd.font.pixelSize());
  tm.tmExternalLeading = fm.leading();
  tm.tmAveCharWidth = fm.averageCharWidth();
  tm.tmMaxCharWidth = fm.maxWidth();
  tm.tmOverhang = fd.nOverhang;
  return true;
}

void DrawRaisedEdges(CDC* pDC, const CRect& rect) {
  CPen penLight(PS_SOLID, 1, metrova::GetSysColor(COLOR_3DHILIGHT));
  CPen penDark(PS_SOLID, 1, metrova::GetSysColor(COLOR_3DDKSHADOW));
  CPen* pOldPen = pDC->SelectObject(&penLight);
  pDC->MoveTo(rect.right, rect.top);
  pDC->LineTo(rect.left, rect.top);
  pDC->LineTo(rect.left, rect.bottom);
  pDC->SelectObject(&penDark);
  pDC->MoveTo(rect.right, rect.top);
  pDC->LineTo(rect.right, rect.bottom);
  pDC->LineTo(rect.left, rect.bottom);
  pDC->SelectObject(pOldPen);
}
