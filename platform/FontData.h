// The realised part of CFont; only drawing code needs to see it.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <QString>

// One line of text as drawn in a font: the text shown (shortened with an
// ellipsis when it had to fit a width), its width and its laid-out glyphs.
struct CTextRun {
  QString shown;
  int nWidth = 0;
  QStaticText glyphs;
};

struct CFontData {
  QFont font;
  QFontMetrics metrics;
  // How far the widest-reaching glyph of the program's character set passes
  // its advance width: added to measured widths so that no ink is cut.
  int nOverhang = 0;

  explicit CFontData(const QFont& f);

  // The run of a line, shortened to nElideWidth when that is >= 0 and the
  // line is wider. A grid repaints the same short texts over and over, so
  // runs are kept: laying text out is most of the cost of drawing it.
  const CTextRun& Run(const QString& line, int nElideWidth) const;

 private:
  mutable QHash<QPair<QString, int>, CTextRun> m_runs;
};
