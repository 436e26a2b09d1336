// A PDF file of the program's printouts, written directly: a paint device
// that QPainter draws on, as it would on QPdfWriter, and that keeps the file
// small and quick to make.
//
// A printout is tens of thousands of plain fills and short single-line texts
// per page. Here each page is one content stream in units of 1/1200 inch
// (one "cm" maps them onto the paper), a fill is "x y w h re f", a colour is
// written only when it changes, and a text is written in one of the
// standard PDF fonts (Helvetica, Times, Courier and their bold and italic
// faces, which every reader has) with WinAnsiEncoding: the program's text is
// Windows-1252, so every character it holds has its code, and a character
// outside that set is drawn as "?", as everywhere else in the program.
//
// Widths. The caller placed each text by Qt's measure of its own font; a
// standard font has other widths. Every text is stretched or narrowed
// ("Tz") so that it spans exactly the width Qt laid it out in, and centred
// or right-aligned text stays where it was put. Its baseline is where Qt's
// font has it.
//
// What is not drawn natively still comes out: paths, polygons, lines and
// points are filled as outlines, pens by their stroke, text under a rotation
// as the outline of its glyphs. What cannot be drawn at all (images, pattern
// and gradient brushes, composition modes, glyphs given without their text)
// is not dropped silently: the device records why, and painter.end() fails.
//
// The whole file is made in memory and handed over once the painter has
// ended (GetDocumento), so that the caller writes it through the program's
// one safe save.
#pragma once

#include <QPaintDevice>
#include <QPageLayout>
#include <QRgb>
#include <QString>
#include <memory>
#include <string>

#include "platform/Resultado.h"

class QFont;
class QPainter;
class QPointF;
class QRectF;
class QTransform;
class CMotorPdf;

class CPdfLigero : public QPaintDevice {
 public:
  // Pages of this layout (paper, orientation, margins); the device's pixels
  // are the layout's printable area at nResolution dots per inch.
  CPdfLigero(const QPageLayout& layout, int nResolution);
  ~CPdfLigero() override;
  CPdfLigero(const CPdfLigero&) = delete;
  CPdfLigero& operator=(const CPdfLigero&) = delete;

  void SetTitulo(const QString& strTitulo);
  void SetCreador(const QString& strCreador);

  QPaintEngine* paintEngine() const override;
  // Ends the page being drawn and starts the next one. False when no
  // painter is drawing on the device.
  bool NewPage();

  // The whole file, once a painter has ended on the device with success;
  // empty otherwise.
  const std::string& GetDocumento() const;
  // Success while everything drawn could be written; otherwise a failure
  // that says what the file could not hold ("el PDF no puede llevar una
  // imagen").
  metrova::CResultado GetResultado() const;

  // The device the painter draws on, if it is one of these.
  static CPdfLigero* De(QPainter& painter);

  // Drawing without going through QPainter, for callers that draw a great
  // deal (platform/LotePagina). t is the painter's combined transform, and
  // the painter must have no clip of its own. Each draws in order with what
  // the painter drew before.
  // A rectangle filled with an opaque colour, in logical units.
  void Fill(const QTransform& t, const QRectF& rc, QRgb cr);
  // One line of text whose top-left corner is at pt, dWidth wide as Qt laid
  // it out in font; clipped to pClip when given.
  void Text(const QTransform& t, const QFont& font, const QString& text, const QPointF& pt, double dWidth, QRgb cr,
            const QRectF* pClip);

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QPageLayout m_layout;
  int m_nResolution;
  std::unique_ptr<CMotorPdf> m_pMotor;
};
