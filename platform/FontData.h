// The realised part of CFont; only drawing code needs to see it.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <vector>

// One line of text as drawn in a font: the text shown (shortened with an
// ellipsis when it had to fit a width), its width and its laid-out glyphs.
struct CTextRun {
  QString shown;
  int nWidth = 0;
  QStaticText glyphs;
  // Where its ink may fall, from the top-left corner it is drawn at.
  QRect rcInk;
  // Whether glyphs and rcInk are there: printing needs only the text and
  // its width.
  bool bGlyphs = false;
  // The run already drawn on a plain background, per pair of colours.
  struct Image {
    QRgb crText, crBack;
    QImage::Format format;
    QImage image;
  };
  mutable std::vector<Image> images;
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
  // Without bGlyphs the run may lack its glyphs and ink box (a printout
  // lays its texts out on its own device, or not at all).
  const CTextRun& Run(const QString& line, int nElideWidth, bool bGlyphs = true) const;

  // Counts the bytes of a run image just kept; past a bound every run's
  // images are dropped, to be drawn again when needed.
  void NoteImage(const QImage& image) const;

 private:
  mutable QHash<QPair<QString, int>, CTextRun> m_runs;
  mutable qsizetype m_nImageBytes = 0;
};
