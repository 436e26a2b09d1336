// CxDib: a device-independent bitmap held in memory, in one block: header,
// palette, pixels. Rows are stored bottom-up (the first stored row is the
// bottom row of the picture) and padded to 4 bytes; 24-bit pixels are blue,
// green, red; 1-, 4- and 8-bit pixels are palette indices.
//
// The dialogs make their gradient background with it, the shaded buttons
// their three noisy reliefs; after that the pictures are only copied to the
// screen. A picture whose memory could not be had is empty, and drawing an
// empty picture does nothing.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "platform/Types.h"

class CDC;

class CxDib {
 public:
  struct SHeader {
    std::int32_t nWidth = 0;
    std::int32_t nHeight = 0;  // positive: bottom-up rows
    std::uint16_t nPlanes = 1;
    std::uint16_t nBitCount = 0;
    std::uint32_t nCompression = 0;  // none
    std::uint32_t nSizeImage = 0;    // stride x height
  };
  struct SPaletteEntry {
    std::uint8_t byBlue = 0;
    std::uint8_t byGreen = 0;
    std::uint8_t byRed = 0;
    std::uint8_t byReserved = 0;
  };

  CxDib() = default;
  ~CxDib() = default;
  CxDib(const CxDib&) = delete;
  CxDib& operator=(const CxDib&) = delete;

  // Frees any previous block and allocates a new one; the bit count is
  // rounded up to 1, 4, 8 or 24. Pixels and palette are left as they come.
  // Returns the block's header, or null (and an empty picture) when the size
  // is not positive or the memory cannot be had.
  SHeader* Create(int nWidth, int nHeight, int nBitCount);
  void Clear();
  bool IsValid() const { return m_pBlock != nullptr; }

  // A bilinear gradient over a 24-bit picture with the four corner colours.
  void FillDifuminado(COLORREF crTopLeft, COLORREF crTopRight, COLORREF crBottomLeft, COLORREF crBottomRight);
  // A 256-entry ramp from dark (index 0) to light (index 255).
  void ConstructPalette(COLORREF crDark, COLORREF crLight);
  // Fills an 8-bit picture with palette indices: a relief of the given shade
  // type with a grain of +-nGranularity steps from metrova::Rand(). Shade
  // types other than SHADE_RELIEF give an even mid-tone with the same grain.
  // False (nothing done) when the picture is not 8 bits deep.
  bool ConstructBitmap(unsigned int nShadeType, std::uint8_t nGranularity);

  // Copies the whole picture 1:1 with its top-left corner at (x, y).
  void Draw(CDC& dc, int x, int y) const;
  // Copies the part under rc (picture coordinates, top-left origin) to (x, y).
  void Draw2(CDC& dc, int x, int y, const CRect& rc) const;

  int GetWidth() const { return m_pHeader ? m_pHeader->nWidth : 0; }
  int GetHeight() const { return m_pHeader ? m_pHeader->nHeight : 0; }
  int GetBitCount() const { return m_pHeader ? m_pHeader->nBitCount : 0; }
  int GetStride() const { return m_nStride; }
  int GetPaletteSize() const { return m_nPaletteSize; }
  const SHeader* GetHeader() const { return m_pHeader; }
  // Read-only: every change goes through the operations above, which keep
  // the screen copy in step.
  const SPaletteEntry* GetPalette() const { return m_pPalette; }
  const std::uint8_t* GetBits() const { return m_pBits; }

  // The colour of pixel (x, y), top-left origin, through the palette when
  // there is one; 0 outside the picture.
  COLORREF GetPixelColor(int x, int y) const;
  // The raw value of pixel (x, y) of a palette picture; -1 outside it or for
  // 24 bits.
  int GetPixelIndex(int x, int y) const;

 private:
  std::uint8_t* RowBits(int y);  // picture row y, top-left origin
  const std::uint8_t* RowBits(int y) const;
  const QImage& Image() const;
  void Touch() { m_bImageValid = false; }

  std::unique_ptr<std::uint8_t[]> m_pBlock;
  SHeader* m_pHeader = nullptr;
  SPaletteEntry* m_pPalette = nullptr;
  std::uint8_t* m_pBits = nullptr;
  int m_nStride = 0;
  int m_nPaletteSize = 0;
  // The screen copy of the picture, made on the first draw after a change:
  // repaints then cost one image copy.
  mutable QImage m_image;
  mutable bool m_bImageValid = false;
};

// The shade type that the program's buttons use: lightest at the top-left,
// darkest at the bottom-right, with a soft transition both ways.
constexpr unsigned int SHADE_RELIEF = 6;
