/*
 * Implements an in-memory bitmap held in one block, drawn through a cached QImage. Create lays out
 * the header, the palette and the bottom-up pixel rows in that block and points the members into
 * it. FillDifuminado, ConstructPalette and ConstructBitmap write pixels or palette and then call
 * Touch, which marks the screen copy stale. Image rebuilds that copy only on the next Draw or
 * Draw2.
 */
#include "chrome/XDib.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "platform/DC.h"
#include "platform/Random.h"

namespace {

// Any depth above 8 becomes 24; depths 2 and 3 become 4.
int RoundBitCount(int nBitCount) {
  if (nBitCount <= 1) return 1;
  if (nBitCount <= 4) return 4;
  if (nBitCount <= 8) return 8;
  return 24;
}

struct SRgb {
  int r, g, b;
};

SRgb Channels(COLORREF cr) { return {GetRValue(cr), GetGValue(cr), GetBValue(cr)}; }

// c1 x (1 - t) + c2 x t per channel, in single precision, truncated.
SRgb Mix(const SRgb& c1, const SRgb& c2, float t) {
  const float k = 1.0f - t;
  return {static_cast<int>(static_cast<float>(c1.r) * k + static_cast<float>(c2.r) * t),
          static_cast<int>(static_cast<float>(c1.g) * k + static_cast<float>(c2.g) * t),
          static_cast<int>(static_cast<float>(c1.b) * k + static_cast<float>(c2.b) * t)};
}

}  // namespace

CxDib::SHeader* CxDib::Create(int nWidth, int nHeight, int nBitCount) {
  // The old block is freed before any check, so a failed call leaves the picture empty rather than
  // as it was.
  Clear();
  if (nWidth <= 0 || nHeight <= 0) return nullptr;
  const int nBits = RoundBitCount(nBitCount);
  // Rows are padded to whole 32-bit words: 10 pixels take (240 + 31) / 32 x 4 = 32 bytes at 24
  // bits, and (80 + 31) / 32 x 4 = 12 bytes at 8 bits.
  const std::int64_t nStride = (static_cast<std::int64_t>(nWidth) * nBits + 31) / 32 * 4;
  const std::int64_t nImage = nStride * nHeight;
  const int nPalette = nBits == 24 ? 0 : 1 << nBits;
  const std::int64_t nTotal =
      static_cast<std::int64_t>(sizeof(SHeader)) + nPalette * static_cast<std::int64_t>(sizeof(SPaletteEntry)) + nImage;
  // The header records the image size in 32 bits; anything larger is refused
  // rather than allocated with a size that wrapped.
  if (nImage > std::numeric_limits<std::int32_t>::max()) return nullptr;
  std::unique_ptr<std::uint8_t[]> pBlock(new (std::nothrow) std::uint8_t[static_cast<size_t>(nTotal)]);
  if (!pBlock) return nullptr;

  m_pBlock = std::move(pBlock);
  // The header is built in place at the start of the block, with palette and pixels after it, so
  // one reset frees all three.
  m_pHeader = new (m_pBlock.get()) SHeader;
  m_pHeader->nWidth = nWidth;
  m_pHeader->nHeight = nHeight;
  m_pHeader->nPlanes = 1;
  m_pHeader->nBitCount = static_cast<std::uint16_t>(nBits);
  m_pHeader->nCompression = 0;
  m_pHeader->nSizeImage = static_cast<std::uint32_t>(nImage);
  m_pPalette = nPalette ? reinterpret_cast<SPaletteEntry*>(m_pBlock.get() + sizeof(SHeader)) : nullptr;
  m_pBits = m_pBlock.get() + sizeof(SHeader) + nPalette * sizeof(SPaletteEntry);
  m_nStride = static_cast<int>(nStride);
  m_nPaletteSize = nPalette;
  Touch();
  return m_pHeader;
}

void CxDib::Clear() {
  m_pBlock.reset();
  m_pHeader = nullptr;
  m_pPalette = nullptr;
  m_pBits = nullptr;
  m_nStride = 0;
  m_nPaletteSize = 0;
  m_image = QImage();
  Touch();
}

// Stored row 0 is the picture's bottom row: in a 20-row picture, y = 0 maps to stored row 19.
std::uint8_t* CxDib::RowBits(int y) { return m_pBits + static_cast<std::ptrdiff_t>(GetHeight() - 1 - y) * m_nStride; }

const std::uint8_t* CxDib::RowBits(int y) const {
  return m_pBits + static_cast<std::ptrdiff_t>(GetHeight() - 1 - y) * m_nStride;
}

void CxDib::FillDifuminado(COLORREF crTopLeft, COLORREF crTopRight, COLORREF crBottomLeft, COLORREF crBottomRight) {
  if (!IsValid() || GetBitCount() != 24) return;
  const int nWidth = GetWidth();
  const int nHeight = GetHeight();
  const SRgb tl = Channels(crTopLeft), tr = Channels(crTopRight);
  const SRgb bl = Channels(crBottomLeft), br = Channels(crBottomRight);

  // First along the top and bottom edges...
  std::vector<SRgb> top(static_cast<size_t>(nWidth)), bottom(static_cast<size_t>(nWidth));
  // Example with 3 columns: ds = 0.5, so s runs 0, 0.5, 1. A single column takes the left colours
  // only.
  const float ds = nWidth > 1 ? 1.0f / static_cast<float>(nWidth - 1) : 0.0f;
  float s = 0.0f;
  for (int x = 0; x < nWidth; ++x) {
    // The running sum of single-precision steps mostly falls just short of
    // 1, which would leave the far corners one step off their colours.
    if (x == nWidth - 1 && x > 0) s = 1.0f;
    top[static_cast<size_t>(x)] = Mix(tl, tr, s);
    bottom[static_cast<size_t>(x)] = Mix(bl, br, s);
    s += ds;
  }
  // ...then down each column.
  const float du = nHeight > 1 ? 1.0f / static_cast<float>(nHeight - 1) : 0.0f;
  float u = 0.0f;
  for (int y = 0; y < nHeight; ++y) {
    if (y == nHeight - 1 && y > 0) u = 1.0f;
    std::uint8_t* p = RowBits(y);
    for (int x = 0; x < nWidth; ++x) {
      // Each column mixes its top and bottom edge colours by the row fraction, which gives the
      // bilinear blend of the four corners; bytes go out blue, green, red.
      const SRgb c = Mix(top[static_cast<size_t>(x)], bottom[static_cast<size_t>(x)], u);
      *p++ = static_cast<std::uint8_t>(c.b);
      *p++ = static_cast<std::uint8_t>(c.g);
      *p++ = static_cast<std::uint8_t>(c.r);
    }
    u += du;
  }
  Touch();
}

void CxDib::ConstructPalette(COLORREF crDark, COLORREF crLight) {
  if (!m_pPalette || m_nPaletteSize != 256) return;
  const SRgb dark = Channels(crDark), light = Channels(crLight);
  for (int i = 0; i < 256; ++i) {
    // Index 0 is exactly the dark colour and index 255 exactly the light one; in between, Mix
    // truncates each channel.
    const float t = static_cast<float>(i) / 255.0f;
    const SRgb c = Mix(dark, light, t);
    m_pPalette[i].byRed = static_cast<std::uint8_t>(c.r);
    m_pPalette[i].byGreen = static_cast<std::uint8_t>(c.g);
    m_pPalette[i].byBlue = static_cast<std::uint8_t>(c.b);
    m_pPalette[i].byReserved = 0;
  }
  Touch();
}

bool CxDib::ConstructBitmap(unsigned int nShadeType, std::uint8_t nGranularity) {
  if (!IsValid() || GetBitCount() != 8) return false;
  const int nWidth = GetWidth();
  const int nHeight = GetHeight();
  const int g = nGranularity;
  // Noise in -g..g; with no granularity the divisor would be zero, so the
  // whole range of the generator is used instead.
  const int nDivisor = g == 0 ? metrova::RAND_MAXIMUM : metrova::RAND_MAXIMUM / (2 * g);

  for (int i = 0; i < nHeight; ++i) {  // stored rows: 0 is the bottom
    std::uint8_t* p = m_pBits + static_cast<std::ptrdiff_t>(i) * m_nStride;
    // a runs from -127 on the bottom stored row up toward 127 on the top row. b runs from 128 at
    // the left edge down toward -127 at the right. Cubing and dividing by 16384 maps 127 to 125
    // and 128 to 128.
    const int a = i * 255 / nHeight - 127;
    for (int x = 0; x < nWidth; ++x) {
      int v = 128;
      if (nShadeType == SHADE_RELIEF) {
        const int b = (nWidth - x) * 255 / nWidth - 127;
        v = (a * a * a / 16384 + b * b * b / 16384) * (128 - g) / 128 + 128;
      }
      // Example at the top-left with granularity 8: (125 + 128) x 120 / 128 + 128 = 365, clamped
      // to 247; the noise then lifts it to 255 at most.
      if (v < g) v = g;
      if (v > 255 - g) v = 255 - g;
      const int n = metrova::Rand() / nDivisor - g;
      // Granularities beyond 127 and the zero case can push the index past
      // the palette; a wrapped byte would put a dark speck in a light area.
      p[x] = static_cast<std::uint8_t>(std::clamp(v + n, 0, 255));
    }
  }
  Touch();
  return true;
}

COLORREF CxDib::GetPixelColor(int x, int y) const {
  if (!IsValid() || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return 0;
  if (GetBitCount() == 24) {
    const std::uint8_t* p = RowBits(y) + static_cast<std::ptrdiff_t>(x) * 3;
    return RGB(p[2], p[1], p[0]);
  }
  // The index fits the palette: 1, 4 and 8 bits give at most 1, 15 and 255, against 2, 16 and 256
  // entries.
  const SPaletteEntry& e = m_pPalette[GetPixelIndex(x, y)];
  return RGB(e.byRed, e.byGreen, e.byBlue);
}

int CxDib::GetPixelIndex(int x, int y) const {
  if (!IsValid() || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return -1;
  const std::uint8_t* row = RowBits(y);
  switch (GetBitCount()) {
    case 8: return row[x];
    // Two pixels share a byte, with even x in the high nibble; 1-bit pixels start from the most
    // significant bit.
    case 4: return (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
    case 1: return (row[x / 8] >> (7 - (x & 7))) & 1;
    default: return -1;
  }
}

const QImage& CxDib::Image() const {
  if (m_bImageValid) return m_image;
  // The copy is marked valid before it is built, so an empty result stays cached until the next
  // change.
  m_bImageValid = true;
  if (!IsValid()) {
    m_image = QImage();
    return m_image;
  }
  const int nWidth = GetWidth();
  const int nHeight = GetHeight();
  QImage image(nWidth, nHeight, QImage::Format_RGB32);
  if (image.isNull()) {  // no memory for the screen copy: draw nothing
    m_image = QImage();
    return m_image;
  }
  for (int y = 0; y < nHeight; ++y) {
    QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    const std::uint8_t* p = RowBits(y);
    if (GetBitCount() == 24) {
      for (int x = 0; x < nWidth; ++x, p += 3) out[x] = qRgb(p[2], p[1], p[0]);
    } else {
      for (int x = 0; x < nWidth; ++x) {
        const SPaletteEntry& e = m_pPalette[GetPixelIndex(x, y)];
        out[x] = qRgb(e.byRed, e.byGreen, e.byBlue);
      }
    }
  }
  m_image = std::move(image);
  return m_image;
}

void CxDib::Draw(CDC& dc, int x, int y) const {
  if (!IsValid()) return;
  const QImage& image = Image();
  if (!image.isNull()) dc.DrawImage(x, y, image);
}

void CxDib::Draw2(CDC& dc, int x, int y, const CRect& rc) const {
  if (!IsValid() || !dc.GetPainter()) return;
  CRect rcPart;
  // Only the part of rc inside the picture is copied. For example, rc starting at (-5, -5) puts
  // the picture's corner at (x + 5, y + 5).
  if (!rcPart.IntersectRect(rc, CRect(0, 0, GetWidth(), GetHeight()))) return;
  const QImage& image = Image();
  if (image.isNull()) return;
  // A part cut at the picture's top or left edge keeps its place.
  dc.GetPainter()->drawImage(QPoint(x + rcPart.left - rc.left, y + rcPart.top - rc.top), image,
                             QRect(rcPart.left, rcPart.top, rcPart.Width(), rcPart.Height()));
}
