// The realised part of CFont; only drawing code needs to see it.
#pragma once

#include <QFont>
#include <QFontMetrics>

struct CFontData {
  QFont font;
  QFontMetrics metrics;
  // How far the widest-reaching glyph of the program's character set passes
  // its advance width: added to measured widths so that no ink is cut.
  int nOverhang = 0;

  explicit CFontData(const QFont& f);
};
