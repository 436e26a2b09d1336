#include "platform/Font.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/Encoding.h"
#include "platform/FontData.h"
#include "platform/QtText.h"
#include "platform/System.h"

CFontData::CFontData(const QFont& f) : font(f), metrics(f) {
  int nMin = 0;
  for (int c = 0x21; c < 0x100; ++c) {
    if (c >= 0x7F && c < 0xA1) continue;
    const QChar ch(static_cast<char16_t>(metrova::Cp1252ToUnicode(static_cast<unsigned char>(c))));
    nMin = std::min(nMin, metrics.rightBearing(ch));
  }
  nOverhang = -nMin;
}

const CTextRun& CFontData::Run(const QString& line, int nElideWidth, bool bGlyphs) const {
  if (nElideWidth >= 0) {
    const CTextRun& whole = Run(line, -1, bGlyphs);
    if (whole.nWidth <= nElideWidth) return whole;
  }
  const QPair<QString, int> key(line, nElideWidth);
  auto it = m_runs.find(key);
  if (it == m_runs.end()) {
    if (m_runs.size() >= 8192) {
      m_runs.clear();
      m_nImageBytes = 0;
    }
    CTextRun run;
    run.shown = nElideWidth >= 0 ? metrics.elidedText(line, Qt::ElideRight, nElideWidth) : line;
    run.nWidth = metrics.horizontalAdvance(run.shown);
    it = m_runs.insert(key, run);
  }
  CTextRun& run = *it;
  if (bGlyphs && !run.bGlyphs) {
    run.glyphs.setText(run.shown);
    run.glyphs.setTextFormat(Qt::PlainText);
    run.glyphs.setPerformanceHint(QStaticText::AggressiveCaching);
    run.glyphs.prepare(QTransform(), font);
    // The glyphs' own box from the baseline, moved to the top-left corner,
    // with a pixel around it for antialiasing.
    run.rcInk = metrics.tightBoundingRect(run.shown).translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1);
    run.bGlyphs = true;
  }
  return run;
}

void CFontData::NoteImage(const QImage& image) const {
  m_nImageBytes += image.sizeInBytes();
  if (m_nImageBytes <= 32 * 1024 * 1024) return;
  for (CTextRun& run : m_runs) run.images.clear();
  m_nImageBytes = 0;
}

QFont QFontFromLogFont(const LOGFONT& lf) {
  QFont f;
  char face[33] = {};
  std::memcpy(face, lf.lfFaceName, 32);
  if (face[0]) f.setFamily(metrova::ToQString(face));
  if (lf.lfHeight < 0) {
    f.setPixelSize(-lf.lfHeight);
  } else if (lf.lfHeight > 0) {
    // A positive height is the whole cell height, leading included: scale
    // the character height until the line height matches.
    f.setPixelSize(lf.lfHeight);
    const int nCell = QFontMetrics(f).height();
    if (nCell > 0) f.setPixelSize(std::max(1, lf.lfHeight * lf.lfHeight / nCell));
  }
  if (lf.lfWeight > 0) f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 1, 1000)));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  // Grid text is drawn on whole pixels; hinting keeps it crisp.
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

LOGFONT LogFontFromQFont(const QFont& font) {
  LOGFONT lf;
  const QFontInfo info(font);
  lf.lfHeight = -info.pixelSize();
  lf.lfWeight = info.weight();
  lf.lfItalic = info.italic() ? 1 : 0;
  lf.lfUnderline = font.underline() ? 1 : 0;
  lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
  SetFaceName(lf, metrova::FromQString(font.family()).c_str());
  return lf;
}

namespace {

struct LogFontLess {
  bool operator()(const LOGFONT& a, const LOGFONT& b) const { return std::memcmp(&a, &b, sizeof(LOGFONT)) < 0; }
};

// Cells re-create their font object on every draw; realising a Qt font each
// time would dominate painting, so realised fonts are shared by description.
std::shared_ptr<const CFontData> Realise(const LOGFONT& lf) {
  static std::map<LOGFONT, std::shared_ptr<const CFontData>, LogFontLess> cache;
  auto it = cache.find(lf);
  if (it != cache.end()) return it->second;
  if (cache.size() >= 256) cache.clear();
  auto p = std::make_shared<const CFontData>(QFontFromLogFont(lf));
  cache.emplace(lf, p);
  return p;
}

}  // namespace

CFont::CFont() = default;

CFont::CFont(const LOGFONT& lf) { CreateFontIndirect(&lf); }

CFont::~CFont() = default;

bool CFont::CreateFontIndirect(const LOGFONT* plf) {
  if (!plf) return false;
  if (m_bCreated && *plf == m_lf) return true;
  m_lf = *plf;
  m_bCreated = true;
  m_pData.reset();
  return true;
}

void CFont::DeleteObject() {
  m_bCreated = false;
  m_lf = LOGFONT();
  m_pData.reset();
}

const CFontData& CFont::GetData() const { return *GetDataPtr(); }

std::shared_ptr<const CFontData> CFont::GetDataPtr() const {
  if (!m_pData) m_pData = Realise(m_bCreated ? m_lf : metrova::GetMessageFont());
  return m_pData;
}

const QFont& CFont::GetQFont() const { return GetData().font; }

const QFontMetrics& CFont::GetMetrics() const { return GetData().metrics; }

LOGFONT LogFontDe(const CFuenteTabla& fuente) {
  LOGFONT lf = metrova::GetMessageFont();
  SetFaceName(lf, fuente.strNombre.c_str());
  lf.lfHeight = -fuente.nAlto;
  return lf;
}
