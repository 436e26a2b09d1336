// Reading colours back from images, and printing them readably on failure.
#pragma once

#include <QImage>
#include <string>

#include "platform/Types.h"

inline COLORREF PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

inline std::string Rgb(COLORREF cr) {
  return "RGB(" + std::to_string(GetRValue(cr)) + "," + std::to_string(GetGValue(cr)) + "," +
         std::to_string(GetBValue(cr)) + ")";
}
