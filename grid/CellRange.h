// Grid coordinates: one cell, and an inclusive range of cells.
#pragma once

#include <algorithm>

// (-1, -1) is no cell. Validity is not checked against any grid.
class CCellID {
 public:
  // A cell is valid only when neither coordinate is negative, so (-1, 5) is as much no cell as the
  // default (-1, -1).
  int row = -1;
  int col = -1;

  constexpr CCellID() = default;
  constexpr CCellID(int nRow, int nCol) : row(nRow), col(nCol) {}
  constexpr bool IsValid() const { return row >= 0 && col >= 0; }
  constexpr bool operator==(const CCellID&) const = default;
};

// Rows minRow..maxRow and columns minCol..maxCol, both ends included; all -1
// when empty.
class CCellRange {
 public:
  constexpr CCellRange() = default;
  constexpr CCellRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
      : m_nMinRow(nMinRow), m_nMinCol(nMinCol), m_nMaxRow(nMaxRow), m_nMaxCol(nMaxCol) {}

  // Called with no arguments it empties the range, setting all four bounds back to -1.
  constexpr void Set(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1) {
    m_nMinRow = nMinRow;
    m_nMinCol = nMinCol;
    m_nMaxRow = nMaxRow;
    m_nMaxCol = nMaxCol;
  }
  constexpr int GetMinRow() const { return m_nMinRow; }
  constexpr int GetMinCol() const { return m_nMinCol; }
  constexpr int GetMaxRow() const { return m_nMaxRow; }
  constexpr int GetMaxCol() const { return m_nMaxCol; }
  constexpr void SetMinRow(int n) { m_nMinRow = n; }
  constexpr void SetMinCol(int n) { m_nMinCol = n; }
  constexpr void SetMaxRow(int n) { m_nMaxRow = n; }
  constexpr void SetMaxCol(int n) { m_nMaxCol = n; }

  // A span counts both ends: rows 2..4 give 4 - 2 + 1 = 3, and Count multiplies the spans, so rows
  // 2..4 by columns 1..2 hold 6 cells.
  constexpr int GetRowSpan() const { return m_nMaxRow - m_nMinRow + 1; }
  constexpr int GetColSpan() const { return m_nMaxCol - m_nMinCol + 1; }
  constexpr int Count() const { return GetRowSpan() * GetColSpan(); }
  // Rejects any negative bound and any reversed pair, so both the all -1 empty range and rows 5..3
  // are invalid.
  constexpr bool IsValid() const {
    return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= 0 && m_nMaxCol >= 0 && m_nMinRow <= m_nMaxRow &&
           m_nMinCol <= m_nMaxCol;
  }
  constexpr bool InRange(int nRow, int nCol) const {
    return nRow >= m_nMinRow && nRow <= m_nMaxRow && nCol >= m_nMinCol && nCol <= m_nMaxCol;
  }
  constexpr bool InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
  constexpr CCellID GetTopLeft() const { return CCellID(m_nMinRow, m_nMinCol); }
  // Takes the larger minimum and the smaller maximum on each axis: rows 2..5 with rows 4..9 give
  // 4..5. Ranges that do not overlap give a minimum past the maximum, which IsValid rejects.
  constexpr CCellRange Intersect(const CCellRange& rhs) const {
    return CCellRange(std::max(m_nMinRow, rhs.m_nMinRow), std::max(m_nMinCol, rhs.m_nMinCol),
                      std::min(m_nMaxRow, rhs.m_nMaxRow), std::min(m_nMaxCol, rhs.m_nMaxCol));
  }
  constexpr bool operator==(const CCellRange&) const = default;

 private:
  int m_nMinRow = -1;
  int m_nMinCol = -1;
  int m_nMaxRow = -1;
  int m_nMaxCol = -1;
};
