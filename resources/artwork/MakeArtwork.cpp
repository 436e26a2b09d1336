// Draws the program's icon and the about-box picture and writes them as PNG
// files into the folder given on the command line (the resources folder).
// The pictures are committed; run this only to change them
// (scripts/make-artwork).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

const QColor kInk(34, 52, 102);
const QColor kStressed(150, 205, 255);  // the stressed-syllable blue
const QColor kSinalefa(214, 40, 40);
const QColor kDieresis(24, 150, 60);

// A quill lying from the top right down to its nib at the bottom left, in a
// 256-unit square.
void DrawQuill(QPainter& p, qreal rScale) {
  p.save();
  p.scale(rScale, rScale);
  QPainterPath vane;
  vane.moveTo(236, 18);
  vane.cubicTo(206, 26, 150, 70, 118, 150);
  vane.lineTo(108, 176);
  vane.cubicTo(132, 150, 150, 142, 172, 118);
  vane.cubicTo(200, 88, 226, 56, 236, 18);
  QLinearGradient grad(236, 18, 110, 176);
  grad.setColorAt(0, QColor(255, 255, 255));
  grad.setColorAt(1, QColor(196, 214, 240));
  p.setPen(QPen(kInk, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(grad);
  p.drawPath(vane);
  // The shaft, running on into the nib.
  QPainterPath shaft;
  shaft.moveTo(230, 26);
  shaft.cubicTo(180, 70, 130, 140, 96, 206);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 6, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(shaft);
  // Barbs.
  p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 4; ++i) {
    const qreal t = 0.22 + i * 0.16;
    const QPointF a = shaft.pointAtPercent(t);
    p.drawLine(a, a + QPointF(20 - i * 2, 6 + i * 2));
  }
  // Nib and a drop of ink.
  QPainterPath nib;
  nib.moveTo(104, 192);
  nib.lineTo(84, 226);
  nib.lineTo(94, 200);
  nib.closeSubpath();
  p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kInk);
  p.drawPath(nib);
  p.restore();
}

// Rows of syllable cells, one stressed (blue), a synalepha boxed in red and
// a dieresis boxed in green: what the program shows of a verse.
void DrawCells(QPainter& p, qreal rScale, bool bSmall) {
  p.save();
  p.scale(rScale, rScale);
  const int nRows = bSmall ? 2 : 3;
  const int nCols = bSmall ? 3 : 4;
  const qreal w = bSmall ? 44 : 34, h = bSmall ? 46 : 32, gap = bSmall ? 10 : 8;
  const qreal x0 = bSmall ? 30 : 24, y0 = bSmall ? 108 : 104;
  const qreal rLine = bSmall ? 8 : 3;
  for (int r = 0; r < nRows; ++r) {
    for (int c = 0; c < nCols; ++c) {
      const QRectF cell(x0 + c * (w + gap), y0 + r * (h + gap), w, h);
      const bool bStressed = (r == 0 && c == 1) || (r == 1 && c == (bSmall ? 2 : 3));
      p.setPen(QPen(QColor(120, 130, 150), bSmall ? 4 : 2));
      p.setBrush(bStressed ? kStressed : QColor(255, 255, 255));
      p.drawRoundedRect(cell, 4, 4);
    }
  }
  p.setBrush(Qt::NoBrush);
  // The synalepha box spans two cells of the first row.
  QPen red(kSinalefa, rLine, bSmall ? Qt::SolidLine : Qt::DotLine, Qt::RoundCap);
  p.setPen(red);
  p.drawRoundedRect(QRectF(x0 + 2 * (w + gap) - 5, y0 - 5, (bSmall ? 1 : 2) * (w + gap) - gap + 10, h + 10), 6, 6);
  if (!bSmall) {
    p.setPen(QPen(kDieresis, rLine, Qt::DotLine, Qt::RoundCap));
    p.drawRoundedRect(QRectF(x0 - 5, y0 + 2 * (h + gap) - 5, w + 10, h + 10), 6, 6);
  }
  p.restore();
}

QImage MakeIcon(int nSize) {
  QImage image(nSize, nSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal k = nSize / 256.0;
  const bool bSmall = nSize <= 32;

  // A tile with the dialogs' gradient: white at the top left, blue at the
  // bottom right.
  const QRectF tile(8 * k, 8 * k, 240 * k, 240 * k);
  QLinearGradient grad(tile.topLeft(), tile.bottomRight());
  grad.setColorAt(0, QColor(255, 255, 255));
  grad.setColorAt(0.55, QColor(214, 226, 240));
  grad.setColorAt(1, QColor(140, 198, 255));
  p.setPen(QPen(QColor(52, 80, 130), std::max(1.0, 8 * k)));
  p.setBrush(grad);
  p.drawRoundedRect(tile.adjusted(4 * k, 4 * k, -4 * k, -4 * k), 46 * k, 46 * k);

  DrawCells(p, k, bSmall);
  // At 16 pixels the quill would only smudge the cells.
  if (nSize > 16) DrawQuill(p, k);
  p.end();
  return image;
}

// The about box's picture: a poet's desk at night, an open book whose verse
// is split into syllables, a quill in its ink pot and the moon.
QImage MakeAboutPicture(int nWidth, int nHeight) {
  QImage image(nWidth, nHeight, QImage::Format_RGB888);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(nWidth / 116.0, nHeight / 138.0);

  QLinearGradient sky(0, 0, 0, 138);
  sky.setColorAt(0, QColor(18, 28, 66));
  sky.setColorAt(0.6, QColor(64, 96, 160));
  sky.setColorAt(1, QColor(140, 198, 255));
  p.fillRect(QRectF(0, 0, 116, 138), sky);

  // Stars.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 230));
  const QPointF stars[] = {{12, 12}, {30, 26}, {52, 9}, {70, 30}, {20, 44}, {44, 38}, {100, 50}};
  for (const QPointF& s : stars) p.drawEllipse(s, 0.9, 0.9);

  // A crescent moon: a disc with a sky-coloured disc taken out of it.
  QPainterPath moon;
  moon.addEllipse(QPointF(88, 22), 13, 13);
  QPainterPath bite;
  bite.addEllipse(QPointF(94, 17), 11, 11);
  QRadialGradient glow(QPointF(84, 26), 16);
  glow.setColorAt(0, QColor(255, 250, 210));
  glow.setColorAt(1, QColor(244, 226, 150));
  p.setBrush(glow);
  p.drawPath(moon.subtracted(bite));

  // The desk.
  QLinearGradient wood(0, 104, 0, 138);
  wood.setColorAt(0, QColor(150, 98, 56));
  wood.setColorAt(1, QColor(92, 56, 30));
  p.fillRect(QRectF(0, 104, 116, 34), wood);

  // The open book, two pages bowing towards the spine.
  p.setPen(QPen(QColor(90, 70, 50), 0.8));
  p.setBrush(QColor(250, 246, 232));
  QPainterPath left;
  left.moveTo(58, 76);
  left.cubicTo(46, 70, 26, 70, 12, 74);
  left.lineTo(8, 118);
  left.cubicTo(24, 113, 46, 114, 58, 121);
  left.closeSubpath();
  QPainterPath right;
  right.moveTo(58, 76);
  right.cubicTo(70, 70, 90, 70, 104, 74);
  right.lineTo(108, 118);
  right.cubicTo(92, 113, 70, 114, 58, 121);
  right.closeSubpath();
  p.drawPath(left);
  p.drawPath(right);
  p.drawLine(QPointF(58, 76), QPointF(58, 121));

  // Verses on the left page.
  p.setPen(QPen(QColor(120, 120, 140), 1.2, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 6; ++i) {
    const qreal y = 82 + i * 5.5;
    p.drawLine(QPointF(16, y), QPointF(i % 2 ? 48 : 52, y));
  }
  // On the right page one verse split into syllable cells.
  p.setPen(QPen(QColor(110, 120, 140), 0.6));
  for (int c = 0; c < 5; ++c) {
    const QRectF cell(63 + c * 8, 86, 7, 7);
    p.setBrush(c == 1 || c == 3 ? kStressed : QColor(255, 255, 255));
    p.drawRect(cell);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kSinalefa, 0.8, Qt::DotLine));
  p.drawRect(QRectF(77.5, 84.5, 17, 10));
  p.setPen(QPen(QColor(120, 120, 140), 1.2, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 3; ++i) {
    const qreal y = 100 + i * 5.5;
    p.drawLine(QPointF(64, y), QPointF(i == 2 ? 88 : 100, y));
  }

  // The ink pot and its quill.
  p.setPen(QPen(QColor(20, 20, 30), 0.8));
  p.setBrush(QColor(30, 36, 60));
  p.drawRoundedRect(QRectF(90, 116, 16, 14), 3, 3);
  p.setBrush(QColor(60, 70, 100));
  p.drawRect(QRectF(94, 112, 8, 5));
  QPainterPath feather;
  feather.moveTo(98, 114);
  feather.cubicTo(96, 94, 100, 70, 113, 52);
  feather.cubicTo(116, 74, 110, 96, 98, 114);
  p.setPen(QPen(QColor(34, 52, 102), 0.8));
  p.setBrush(QColor(236, 240, 250));
  p.drawPath(feather);
  p.end();
  return image;
}

bool Save(const QImage& image, const QString& strPath) {
  if (image.save(strPath, "PNG")) return true;
  std::fprintf(stderr, "make-artwork: cannot write %s\n", qPrintable(strPath));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  bool bOk = true;
  for (int n : {16, 32, 48, 256}) bOk = Save(MakeIcon(n), out.filePath(QStringLiteral("icon-%1.png").arg(n))) && bOk;
  bOk = Save(MakeAboutPicture(116, 138), out.filePath(QStringLiteral("acercade.png"))) && bOk;
  return bOk ? 0 : 1;
}
