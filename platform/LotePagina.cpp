#include "platform/LotePagina.h"

#include <QColor>
#include <QPainter>
#include <QTextLayout>

#include "platform/PdfLigero.h"

namespace {

// Past this many texts laid out, the layouts are dropped at the next Flush
// and made again as needed.
constexpr size_t kMaxTrazados = 50000;

QRgb Opaco(QRgb cr) { return qRgb(qRed(cr), qGreen(cr), qBlue(cr)); }

}  // namespace

CLotePagina::Grupo& CLotePagina::GrupoDe(const Pintura& pintura) {
  if (m_arrGrupos.empty() || !(m_arrGrupos.back().pintura == pintura)) m_arrGrupos.push_back(Grupo{pintura, {}, {}});
  return m_arrGrupos.back();
}

void CLotePagina::Fill(const QRect& rc, QRgb cr) {
  if (rc.isEmpty()) return;
  Pintura p;
  p.cr = Opaco(cr);
  GrupoDe(p).arrRects.push_back(rc);
}

int CLotePagina::FuenteId(QPainter& painter, const QFont& font) {
  if (m_nUltimaFuente >= 0 && font == m_fontUltima) return m_nUltimaFuente;
  // The font the painter would draw with on this device.
  painter.save();
  painter.setFont(font);
  const QFont realizada = painter.font();
  painter.restore();
  m_fontUltima = font;
  for (size_t i = 0; i < m_arrFuentes.size(); ++i)
    if (m_arrFuentes[i] == realizada) return m_nUltimaFuente = static_cast<int>(i);
  m_arrFuentes.push_back(realizada);
  m_arrTrazados.emplace_back();
  return m_nUltimaFuente = static_cast<int>(m_arrFuentes.size() - 1);
}

const CLotePagina::Trazado& CLotePagina::Traza(int nFuente, const QString& text) {
  auto& mapa = m_arrTrazados[static_cast<size_t>(nFuente)];
  auto it = mapa.find(text);
  if (it != mapa.end()) return it->second;
  // Laid out as the painter lays out a text it is given at a point: lines
  // of unlimited width, leading included, from the top-left corner.
  QTextLayout layout(text, m_arrFuentes[static_cast<size_t>(nFuente)]);
  layout.setCacheEnabled(true);
  qreal dAlto = 0;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLeadingIncluded(true);
    line.setLineWidth(1e9);
    line.setPosition(QPointF(0, dAlto));
    dAlto += line.height();
  }
  layout.endLayout();
  Trazado t;
  const QList<QGlyphRun> runs = layout.glyphRuns();
  t.runs.assign(runs.begin(), runs.end());
  ++m_nTrazados;
  return mapa.emplace(text, std::move(t)).first->second;
}

void CLotePagina::Text(QPainter& painter, const QFont& font, const QString& text, QPoint pt, int nWidth, QRgb cr,
                       const std::optional<QRect>& rcClip) {
  if (text.isEmpty()) return;
  Pintura p;
  p.bTexto = true;
  p.cr = Opaco(cr);
  p.nFuente = FuenteId(painter, font);
  p.rcClip = rcClip;
  if (CPdfLigero::De(painter)) {
    GrupoDe(p).arrTextos.push_back(Texto{nullptr, pt, text, nWidth});
    return;
  }
  const Trazado& t = Traza(p.nFuente, text);
  GrupoDe(p).arrTextos.push_back(Texto{&t, pt, QString(), nWidth});
}

void CLotePagina::FlushPdf(CPdfLigero& pdf, QPainter& painter) {
  const QTransform t = painter.combinedTransform();
  for (const Grupo& g : m_arrGrupos) {
    const Pintura& p = g.pintura;
    if (!p.bTexto) {
      for (const QRect& rc : g.arrRects) pdf.Fill(t, QRectF(rc), p.cr);
      continue;
    }
    const QFont& font = m_arrFuentes[static_cast<size_t>(p.nFuente)];
    const std::optional<QRectF> rcClip = p.rcClip ? std::optional<QRectF>(QRectF(*p.rcClip)) : std::nullopt;
    for (const Texto& tx : g.arrTextos)
      pdf.Text(t, font, tx.strTexto, QPointF(tx.pt), tx.nAncho, p.cr, rcClip ? &*rcClip : nullptr);
  }
}

void CLotePagina::Flush(QPainter& painter) {
  if (m_arrGrupos.empty()) return;
  CPdfLigero* pPdf = CPdfLigero::De(painter);
  if (pPdf && !painter.hasClipping()) {
    FlushPdf(*pPdf, painter);
    m_arrGrupos.clear();
    return;
  }
  painter.save();
  for (const Grupo& g : m_arrGrupos) {
    const Pintura& p = g.pintura;
    if (!p.bTexto) {
      // Each rectangle stays a path of its own: renderers snap a lone
      // rectangle to the pixel grid, and a one-unit grid line must show as
      // crisp as it did alone.
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(p.cr));
      for (const QRect& rc : g.arrRects) painter.drawRect(rc);
      continue;
    }
    if (p.rcClip) {
      painter.save();
      painter.setClipRect(*p.rcClip, Qt::IntersectClip);
    }
    painter.setPen(QPen(QColor(p.cr)));
    for (const Texto& t : g.arrTextos) {
      // A PDF device under a clip of the painter's: its texts go through
      // the painter, which hands the device their characters.
      if (!t.pTrazado) {
        painter.setFont(m_arrFuentes[static_cast<size_t>(p.nFuente)]);
        painter.drawText(QRect(t.pt, QSize(1 << 24, 1 << 24)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         t.strTexto);
        continue;
      }
      for (const QGlyphRun& r : t.pTrazado->runs) painter.drawGlyphRun(QPointF(t.pt), r);
    }
    if (p.rcClip) painter.restore();
  }
  painter.restore();
  m_arrGrupos.clear();
  if (m_nTrazados > kMaxTrazados) {
    for (auto& mapa : m_arrTrazados) mapa.clear();
    m_nTrazados = 0;
  }
}
