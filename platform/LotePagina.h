// The drawing of a printed page, gathered and handed to the painter in
// fewer, cheaper calls.
//
// A printout is thousands of small fills and short texts per page, and a
// page description writer (QPdfWriter, a printer) pays for every painter
// call: a fill through QPainter::fillRect sets the brush and pen and puts
// them back, and a text drawn at a point is laid out again each time on a
// device that is not a raster image. Here the page's fills and texts are
// kept in their order and, on Flush, drawn in that same order: consecutive
// fills of one colour under one brush, consecutive texts of one font and
// colour under one pen, each text laid out once per job and drawn from its
// glyphs.
//
// Nothing is reordered: what ends up on paper, and on a screen at any
// resolution, is what the same calls made one by one would give.
//
// Everything kept is drawn with the painter's transform and clip as they
// are at Flush: whoever changes them, or draws through the painter directly,
// flushes first (CDC does).
//
// On the program's own PDF device (platform/PdfLigero) nothing is laid out:
// the fills and texts go to the device as they are, each text stretched to
// the width it was placed with.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHashFunctions>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;
class CPdfLigero;

class CLotePagina {
 public:
  CLotePagina() = default;
  CLotePagina(const CLotePagina&) = delete;
  CLotePagina& operator=(const CLotePagina&) = delete;

  // A rectangle filled with an opaque colour, in the painter's logical units.
  void Fill(const QRect& rc, QRgb cr);
  // One line of text with its top-left corner at pt, as the painter draws a
  // text given at a point: in font as realised on the painter's device,
  // clipped to rcClip when given. nWidth is the width it was placed by.
  void Text(QPainter& painter, const QFont& font, const QString& text, QPoint pt, int nWidth, QRgb cr,
            const std::optional<QRect>& rcClip);

  bool IsEmpty() const { return m_arrGrupos.empty(); }
  // Draws what was kept, in order, and forgets it. The painter's state is
  // as before the call.
  void Flush(QPainter& painter);

  // Texts laid out so far, kept from page to page.
  size_t GetLayoutCount() const { return m_nTrazados; }

 private:
  // A text laid out in one font: its glyph runs from the top-left corner.
  struct Trazado {
    std::vector<QGlyphRun> runs;
  };
  // pTrazado is null on a PDF device, which takes the text itself.
  struct Texto {
    const Trazado* pTrazado;
    QPoint pt;
    QString strTexto;
    int nAncho;
  };
  // One paint: a fill colour, or a text font, colour and clip.
  struct Pintura {
    bool bTexto = false;
    QRgb cr = 0;
    int nFuente = -1;
    std::optional<QRect> rcClip;
    bool operator==(const Pintura& o) const {
      return bTexto == o.bTexto && cr == o.cr && nFuente == o.nFuente && rcClip == o.rcClip;
    }
  };
  // A run of consecutive operations in one paint.
  struct Grupo {
    Pintura pintura;
    std::vector<QRect> arrRects;
    std::vector<Texto> arrTextos;
  };

  Grupo& GrupoDe(const Pintura& pintura);
  // Flush onto the program's PDF device.
  void FlushPdf(CPdfLigero& pdf, QPainter& painter);
  int FuenteId(QPainter& painter, const QFont& font);
  const Trazado& Traza(int nFuente, const QString& text);

  std::vector<Grupo> m_arrGrupos;

  // The fonts as realised on the device, and the texts laid out in each.
  struct HashTexto {
    size_t operator()(const QString& s) const { return qHash(s); }
  };
  std::vector<QFont> m_arrFuentes;
  std::vector<std::unordered_map<QString, Trazado, HashTexto>> m_arrTrazados;
  size_t m_nTrazados = 0;
  // The font last asked for, and its index.
  QFont m_fontUltima;
  int m_nUltimaFuente = -1;
};
