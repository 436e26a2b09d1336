// A font object: a font description realised as a Qt font. The Qt font is
// made on first use, so that models holding font objects need no GUI; equal
// descriptions share one realised font.
#pragma once

#include <memory>

#include "platform/Aspecto.h"
#include "platform/Types.h"

class QFont;
class QFontMetrics;

// The realised font and what drawing keeps asking of it.
struct CFontData;

class CFont {
 public:
  CFont();
  explicit CFont(const LOGFONT& lf);
  ~CFont();
  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;

  // Replaces the font by one made from the description; false for null.
  bool CreateFontIndirect(const LOGFONT* plf);
  void DeleteObject();
  bool IsCreated() const { return m_bCreated; }

  const LOGFONT& GetLogFont() const { return m_lf; }
  // Needs a GUI application object (see HasScreen).
  const CFontData& GetData() const;
  std::shared_ptr<const CFontData> GetDataPtr() const;
  const QFont& GetQFont() const;
  const QFontMetrics& GetMetrics() const;

 private:
  LOGFONT m_lf;
  bool m_bCreated = false;
  mutable std::shared_ptr<const CFontData> m_pData;
};

// The font that a description asks for.
QFont QFontFromLogFont(const LOGFONT& lf);
// The description of a Qt font, its height as a negative pixel size.
LOGFONT LogFontFromQFont(const QFont& font);
// The description of a font given by its face and character height: the
// rest as the system's message font has it.
LOGFONT LogFontDe(const CFuenteTabla& fuente);
