// The grid's clipboard: the focus row's verse, and the cell selection as
// text with a TAB between cells and an LF between rows.
#include <algorithm>
#include <cctype>

#include "grid/GridCtrl.h"
#include "grid/InPlaceEdit.h"
#include "platform/Clipboard.h"

void CGridCtrl::CopyVerso() {
  // Before the first edit there is no verse to speak of.
  if (!IsValid(m_idCurrentCell) || !m_pInPlaceEdit) return;
  // Copies column 1 of the current row.
  metrova::SetClipboardText(GetItemText(m_idCurrentCell.row, 1));
}

std::optional<std::string> CGridCtrl::CopyTextFromGrid() {
  const CCellRange selection = GetSelectedCellRange();
  if (!IsValid(selection)) return std::nullopt;
  std::string strText;
  strText.reserve(4096);
  for (int r = selection.GetMinRow(); r <= selection.GetMaxRow(); ++r) {
    // Hidden rows and columns add nothing to the text, not even a separator.
    if (GetRowHeight(r) <= 0) continue;
    for (int c = selection.GetMinCol(); c <= selection.GetMaxCol(); ++c) {
      if (GetColumnWidth(c) <= 0) continue;
      CGridCellBase* pCell = GetCell(r, c);
      // A cell in the range that is not selected still gets its TAB, as an empty field. A 2 by 2
      // selection of a, b, c, d gives "a\tb\nc\td", with no final LF.
      if (pCell && pCell->IsSelected()) strText += pCell->GetTextAt(r, c);
      if (c != selection.GetMaxCol()) strText += '\t';
    }
    if (r != selection.GetMaxRow()) strText += '\n';
  }
  return strText;
}

void CGridCtrl::OnEditCopy() {
  if (std::optional<std::string> text = CopyTextFromGrid()) metrova::SetClipboardText(*text);
}

void CGridCtrl::OnEditCut() {
  if (!IsEditable()) return;
  std::optional<std::string> text = CopyTextFromGrid();
  if (!text) return;
  metrova::SetClipboardText(*text);
  CutSelectedText();
}

void CGridCtrl::CutSelectedText() {
  if (!IsEditable()) return;
  const CCellRange selection = GetSelectedCellRange();
  if (IsValid(selection)) ClearCells(selection);
}

void CGridCtrl::ClearCells(CCellRange selection) {
  for (int r = selection.GetMinRow(); r <= selection.GetMaxRow(); ++r) {
    if (GetRowHeight(r) <= 0) continue;
    for (int c = selection.GetMinCol(); c <= selection.GetMaxCol(); ++c) {
      if (GetColumnWidth(c) <= 0) continue;
      // Each cell goes through the same validation as an edit that sets an empty text.
      ValidateAndModifyCellContents(r, c, std::string());
    }
  }
  Refresh();
}

void CGridCtrl::OnEditPaste() {
  if (!IsEditable()) return;
  CCellID cell = m_idCurrentCell;
  // Without a current cell, the paste starts at the top-left scrolled cell.
  if (!IsValid(cell)) cell = GetTopleftNonFixedCell();
  if (!IsValid(cell)) return;
  // While the target cell is being edited, the clipboard text goes into the editor instead of the
  // cells.
  if (IsItemEditing(cell.row, cell.col)) {
    if (m_pInPlaceEdit) m_pInPlaceEdit->paste();
    return;
  }
  if (std::optional<std::string> text = metrova::GetClipboardText()) PasteTextToGrid(cell, *text);
}

bool CGridCtrl::PasteTextToGrid(CCellID cell, const std::string& strText) {
  if (!IsValid(cell) || !IsCellEditable(cell)) return false;

  auto trim = [](const std::string& s) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto first = std::find_if_not(s.begin(), s.end(), isSpace);
    auto last = std::find_if_not(s.rbegin(), s.rend(), isSpace).base();
    // Strips leading and trailing whitespace, so the CR left at the end of a CRLF line is dropped
    // as well.
    return first < last ? std::string(first, last) : std::string();
  };

  int nRow = cell.row;
  size_t nLineStart = 0;
  // Lines past the last row are dropped, and so are fields past the last column.
  while (nLineStart <= strText.size() && nRow < m_nRows) {
    // An empty text still yields one empty line with one empty field, so pasting it empties the
    // target cell. A text of "a\n" yields only its single line.
    size_t nLineEnd = strText.find('\n', nLineStart);
    if (nLineEnd == std::string::npos) nLineEnd = strText.size();
    // A line end closing the text opens no further line.
    if (nLineStart == strText.size() && nLineStart > 0) break;
    const std::string strLine = strText.substr(nLineStart, nLineEnd - nLineStart);

    while (nRow < m_nRows && GetRowHeight(nRow) <= 0) ++nRow;
    if (nRow >= m_nRows) break;
    int nCol = cell.col;
    size_t nFieldStart = 0;
    while (nFieldStart <= strLine.size() && nCol < m_nCols) {
      // A field ends at either a TAB or a comma, so "1,2\t3" fills three cells.
      size_t nFieldEnd = strLine.find_first_of("\t,", nFieldStart);
      if (nFieldEnd == std::string::npos) nFieldEnd = strLine.size();
      while (nCol < m_nCols && GetColumnWidth(nCol) <= 0) ++nCol;
      if (nCol >= m_nCols) break;
      ValidateAndModifyCellContents(nRow, nCol, trim(strLine.substr(nFieldStart, nFieldEnd - nFieldStart)));
      // Each pasted cell loses its selection.
      SetItemState(nRow, nCol, GetItemState(nRow, nCol) & ~GVIS_SELECTED);
      ++nCol;
      nFieldStart = nFieldEnd + 1;
    }
    ++nRow;
    nLineStart = nLineEnd + 1;
  }
  Refresh();
  return true;
}
