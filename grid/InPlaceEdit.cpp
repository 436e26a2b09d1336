#include "grid/InPlaceEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

#include "grid/GridCtrl.h"
#include "grid/GridKeys.h"
#include "platform/Clipboard.h"
#include "platform/Font.h"
#include "platform/QtText.h"

CInPlaceEdit::CInPlaceEdit(CGridCtrl* pParent, const CRect& rect, unsigned /*nStyle*/, unsigned nID, int nRow,
                           int nColumn, const std::string& strInitText, unsigned /*nFirstChar*/)
    : QLineEdit(pParent->viewport()),
      m_nRow(nRow),
      m_nColumn(nColumn),
      m_strInitText(strInitText),
      m_nID(nID),
      m_pGrid(pParent) {
  setObjectName(QStringLiteral("CInPlaceEdit"));
  setFrame(false);
  // Black on white whatever the desktop's colours.
  QPalette pal = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, Qt::white);
    pal.setColor(group, QPalette::Text, Qt::black);
  }
  setPalette(pal);
  setAutoFillBackground(true);
  setContextMenuPolicy(Qt::PreventContextMenu);
  if (const LOGFONT* plf = pParent->GetItemFont(0, 0)) SetLogFont(*plf);
  setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()));
  SetText(strInitText);
  show();
  setFocus(Qt::OtherFocusReason);
}

CInPlaceEdit::~CInPlaceEdit() = default;

// ---------------------------------------------------------------- Helpers

std::string CInPlaceEdit::GetText() const { return metrova::FromQString(text()); }

void CInPlaceEdit::SetText(const std::string& strText) { setText(metrova::ToQString(strText)); }

void CInPlaceEdit::GetSel(int& nStart, int& nEnd) const {
  if (hasSelectedText()) {
    nStart = selectionStart();
    nEnd = selectionEnd();
  } else {
    nStart = nEnd = cursorPosition();
  }
}

void CInPlaceEdit::SetLogFont(const LOGFONT& lf) {
  if (m_bHasFont && lf == m_lfFont) return;
  m_lfFont = lf;
  m_bHasFont = true;
  setFont(QFontFromLogFont(lf));
}

std::string CInPlaceEdit::CellText(int nRow) const {
  CGridCellBase* pCell = m_pGrid->GetCell(nRow, m_nColumn);
  return pCell ? pCell->GetText() : std::string();
}

void CInPlaceEdit::SetCellText(int nRow, const std::string& strText) {
  if (CGridCellBase* pCell = m_pGrid->GetCell(nRow, m_nColumn)) pCell->SetText(strText);
}

void CInPlaceEdit::Hide() {
  hide();
  m_pGrid->Refresh();
}

void CInPlaceEdit::GoTo(int nRow, int nCaret) {
  m_pGrid->OnEditCell(nRow, m_nColumn, nCaret);
  if (!isHidden()) repaint();
}

void CInPlaceEdit::MarkModified() { m_pGrid->SetModified(true, -1, -1); }

void CInPlaceEdit::Notify() { m_pGrid->NotifyVerseChanged(m_nRow); }

void CInPlaceEdit::KeepToCodePage() {
  const QString now = text();
  const QString kept = metrova::ToQString(metrova::FromQString(now));
  if (kept == now) return;
  // The caret stays after the same characters: composing accents shortens
  // the text before it.
  const int nCaret = static_cast<int>(metrova::FromQString(now.left(cursorPosition())).size());
  setText(kept);
  setCursorPosition(std::min(nCaret, static_cast<int>(kept.size())));
}

// ---------------------------------------------------------------- Events

bool CInPlaceEdit::event(QEvent* pEvent) {
  // Tab is the editor's, not the focus chain's.
  if (pEvent->type() == QEvent::KeyPress) {
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    if (pKey->key() == Qt::Key_Tab || pKey->key() == Qt::Key_Backtab) {
      keyPressEvent(pKey);
      return true;
    }
  }
  return QLineEdit::event(pEvent);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* pEvent) {
  // Alt combinations are for the window's menus and accelerators.
  if (pEvent->modifiers() & Qt::AltModifier) {
    pEvent->ignore();
    return;
  }
  const bool bCtrl = (pEvent->modifiers() & Qt::ControlModifier) != 0;
  const unsigned nKey = VirtualKeyFromEvent(pEvent);
  const std::string chars = TypedChars(pEvent);
  m_pKeyEvent = chars.empty() ? pEvent : nullptr;
  if (nKey != 0) OnKeyDown(nKey, bCtrl);
  m_pKeyEvent = nullptr;
  // The characters reach the editor only while it is still the one editing.
  for (char c : chars) {
    if (isHidden()) break;
    OnChar(static_cast<unsigned char>(c), bCtrl);
  }
  // Nothing goes on to the grid behind.
  pEvent->accept();
}

void CInPlaceEdit::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::RightButton) {
    pEvent->accept();
    return;
  }
  QLineEdit::mousePressEvent(pEvent);
}

void CInPlaceEdit::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::RightButton) {
    pEvent->accept();
    m_pGrid->LaunchMenu();
    return;
  }
  // The middle button pastes the selection (X11) at the caret its press
  // placed, as a paste of the clipboard would.
  if (pEvent->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    pEvent->accept();
    deselect();
    Paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
    if (GetText() != m_strInitText) MarkModified();
    Notify();
    return;
  }
  QLineEdit::mouseReleaseEvent(pEvent);
}

void CInPlaceEdit::contextMenuEvent(QContextMenuEvent* pEvent) { pEvent->accept(); }

void CInPlaceEdit::focusOutEvent(QFocusEvent* pEvent) {
  // The edit goes on; only the field's own focus handling runs.
  QLineEdit::focusOutEvent(pEvent);
}

// ---------------------------------------------------------------- Keys

void CInPlaceEdit::StandardKey() {
  // Keys that type a character do nothing of their own: the character does.
  if (!m_pKeyEvent) return;
  if (m_pKeyEvent->matches(QKeySequence::Paste)) {
    Paste(QGuiApplication::clipboard()->text());
    return;
  }
  QLineEdit::keyPressEvent(m_pKeyEvent);
  KeepToCodePage();
}

void CInPlaceEdit::Paste(const QString& strText) {
  if (PasteLines(strText)) return;
  insert(strText);
  KeepToCodePage();
}

bool CInPlaceEdit::PasteLines(const QString& strText) {
  QString strLF = strText;
  strLF.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  strLF.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList lines = strLF.split(QLatin1Char('\n'));
  if (lines.size() < 2) return false;

  int nStart, nEnd;
  GetSel(nStart, nEnd);
  const QString strAfter = text().mid(nEnd);
  int nRow = m_nRow;
  // The first line joins the text before the caret; this row is analysed
  // before the rows below come.
  SetText(metrova::FromQString(text().left(nStart) + lines.front()));
  MarkModified();
  Notify();
  // Each further line a row of its own, as Enter would make it; the text
  // after the caret ends the last one, the caret before it.
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const bool bLast = i + 1 == lines.size();
    const std::string strLine = metrova::FromQString(bLast ? lines[i] + strAfter : lines[i]);
    ++nRow;
    m_pGrid->InsertRow(strLine, nRow);
    Hide();
    SetCellText(nRow, strLine);
    GoTo(nRow, bLast ? static_cast<int>(metrova::FromQString(lines[i]).size()) : 0);
    Notify();
  }
  return true;
}

void CInPlaceEdit::StandardChar(unsigned nChar) {
  switch (nChar) {
    case 0x08: backspace(); break;
    case 0x03: copy(); break;
    case 0x16: Paste(QGuiApplication::clipboard()->text()); break;
    case 0x18: cut(); break;
    case 0x1A: undo(); break;
    default:
      if (nChar >= 0x20 && nChar != 0x7F && nChar <= 0xFF) {
        insert(metrova::ToQString(std::string(1, static_cast<char>(nChar))));
      }
      break;
  }
  KeepToCodePage();
}

void CInPlaceEdit::KeyDownFallback(unsigned nChar) {
  StandardKey();
  if (GetText() != m_strInitText) MarkModified();
  int nStart, nEnd;
  GetSel(nStart, nEnd);
  m_pGrid->SetPosChar(nStart);
  if (nChar != VK_LEFT && nChar != VK_RIGHT) Notify();
}

void CInPlaceEdit::CharFallback(unsigned nChar) {
  StandardChar(nChar);
  if (GetText() != m_strInitText) MarkModified();
  Notify();
}

void CInPlaceEdit::OnKeyDown(unsigned nChar, bool bCtrl) {
  const int nLength = static_cast<int>(text().size());
  int nStart, nEnd;
  GetSel(nStart, nEnd);
  const int nRows = m_pGrid->GetRowCount();

  switch (nChar) {
    case VK_PRIOR:
      if (m_nRow < 2) return;
      GoTo(std::max(m_nRow - 10, 1), m_pGrid->GetPosChar());
      KeyDownFallback(nChar);
      return;
    case VK_NEXT:
      if (m_nRow == nRows - 1) return;
      GoTo(std::min(m_nRow + 10, nRows - 1), m_pGrid->GetPosChar());
      KeyDownFallback(nChar);
      return;
    case VK_RETURN: SplitLine(); return;
    case VK_END:
      if (bCtrl && nRows > 1)
        GoTo(nRows - 1, -1);
      else
        KeyDownFallback(nChar);
      return;
    case VK_HOME:
      if (bCtrl && nRows > 1)
        GoTo(1, 0);
      else
        KeyDownFallback(nChar);
      return;
    case VK_LEFT:
      if (nStart == 0 && nEnd == 0 && m_nRow > m_pGrid->GetFixedRowCount())
        GoTo(m_nRow - 1, -1);
      else
        KeyDownFallback(nChar);
      return;
    case VK_RIGHT:
      if (nStart == nLength && nEnd == nLength && m_nRow < nRows - 1)
        GoTo(m_nRow + 1, 0);
      else
        KeyDownFallback(nChar);
      return;
    case VK_UP:
      // Vertical moves keep the remembered column: no fallback, no PosChar.
      if (m_nRow > m_pGrid->GetFixedRowCount()) GoTo(m_nRow - 1, m_pGrid->GetPosChar());
      return;
    case VK_DOWN:
      if (m_nRow < nRows - 1) GoTo(m_nRow + 1, m_pGrid->GetPosChar());
      return;
    case VK_DELETE:
      if (nStart != nEnd)
        KeyDownFallback(nChar);
      else
        DeleteAtCaret(bCtrl);
      return;
    default: KeyDownFallback(nChar); return;
  }
}

void CInPlaceEdit::SplitLine() {
  const int nRows = m_pGrid->GetRowCount();
  if (m_nRow >= nRows) return;
  int nStart, nEnd;
  GetSel(nStart, nEnd);
  if (nStart != nEnd) {
    KeyDownFallback(VK_RETURN);
    return;
  }
  const QString strText = text();
  const int nLength = static_cast<int>(strText.size());
  const int nRow = m_nRow;
  if (nEnd == nLength) {
    // At the end (an empty line too): a new empty line below.
    MarkModified();
    m_pGrid->InsertRow(std::string(), nRow + 1);
    Hide();
    GoTo(nRow + 1, 0);
  } else if (nEnd == 0) {
    // At the start: a new empty line above; the caret stays with the verse.
    MarkModified();
    m_pGrid->InsertRow(std::string(), nRow);
    Hide();
    GoTo(nRow + 1, 0);
  } else {
    const std::string strLeft = metrova::FromQString(strText.left(nEnd));
    const std::string strRight = metrova::FromQString(strText.mid(nEnd));
    SetText(strLeft);
    MarkModified();
    Notify();
    m_pGrid->InsertRow(strRight, nRow + 1);
    Hide();
    SetText(strRight);
    SetCellText(nRow + 1, strRight);
    m_pGrid->Refresh();
    GoTo(nRow + 1, 0);
    Notify();
  }
}

void CInPlaceEdit::DeleteAtCaret(bool bCtrl) {
  MarkModified();
  const int nLength = static_cast<int>(text().size());
  int nStart, nEnd;
  GetSel(nStart, nEnd);
  const int nRow = m_nRow;

  if (bCtrl && nStart < nLength) {
    // Forward word: from the caret up to and with the next space.
    std::string strText = CellText(nRow);
    const size_t nCaret = std::min(static_cast<size_t>(nStart), strText.size());
    const size_t nSpace = strText.find(' ', nCaret);
    if (nSpace == std::string::npos)
      strText.resize(nCaret);
    else
      strText = strText.substr(0, nCaret) + strText.substr(nSpace + 1);
    SetCellText(nRow, strText);
    SetText(strText);
    m_pGrid->Refresh();
    m_strInitText = strText;
    GoTo(nRow, nStart);
    Notify();
    return;
  }
  if (nLength == 0) {
    // An empty line goes; edit the line that took its place, or the last.
    m_pGrid->DeleteRow(nRow);
    Hide();
    const int nRows = m_pGrid->GetRowCount();
    if (nRow < nRows)
      GoTo(nRow, 0);
    else if (nRows > 1)
      GoTo(nRows - 1, -1);
    return;
  }
  if (nStart != nLength || nRow == m_pGrid->GetRowCount() - 1) {
    KeyDownFallback(VK_DELETE);
    return;
  }
  const std::string strNext = CellText(nRow + 1);
  if (strNext.empty()) {
    m_pGrid->DeleteRow(nRow + 1);
    Hide();
    GoTo(nRow, -1);
    return;
  }
  // Join the next line to this one, the caret at the seam.
  const std::string strThis = CellText(nRow);
  const std::string strJoined = strThis + strNext;
  SetCellText(nRow, strJoined);
  SetText(strJoined);
  m_pGrid->DeleteRow(nRow + 1);
  Hide();
  m_strInitText = strJoined;
  GoTo(nRow, static_cast<int>(strThis.size()));
  Notify();
}

// ---------------------------------------------------------------- Characters

void CInPlaceEdit::OnChar(unsigned nChar, bool bCtrl) {
  int nStart, nEnd;
  GetSel(nStart, nEnd);
  switch (nChar) {
    case 0x0C:  // Ctrl+L
      if (m_nRow < m_pGrid->GetRowCount())
        DeleteRow(false);
      else
        CharFallback(nChar);
      return;
    case 0x7F:  // Ctrl+Backspace
      if (nStart > 0 && bCtrl)
        DeleteWordBack();
      else if (nStart == 0)
        Backspace();
      else
        CharFallback(nChar);
      return;
    case 0x08: Backspace(); return;
    case 0x09:
    case 0x0D:
      // Enter split the line at its key; Tab does not leave the editor.
      m_nLastChar = nChar;
      return;
    case 0x1B:
      SetText(m_strInitText);
      m_nLastChar = nChar;
      // The row shows the analysis of the text it holds again.
      Notify();
      return;
    default: CharFallback(nChar); return;
  }
}

void CInPlaceEdit::Backspace() {
  int nStart, nEnd;
  GetSel(nStart, nEnd);
  const int nLength = static_cast<int>(text().size());
  const int nRow = m_nRow;
  if (nStart == nEnd && nLength == 0) {
    MarkModified();
    m_pGrid->DeleteRow(nRow);
    Hide();
    if (nRow == 1 && m_pGrid->GetRowCount() > 1)
      GoTo(1, 0);
    else if (nRow > 1)
      GoTo(nRow - 1, -1);
    return;
  }
  if (nRow <= 1) {
    CharFallback(0x08);
    return;
  }
  MarkModified();
  const std::string strPrev = CellText(nRow - 1);
  if (nStart > 0) {
    CharFallback(0x08);
  } else if (strPrev.empty()) {
    m_pGrid->DeleteRow(nRow - 1);
    Hide();
    GoTo(nRow - 1, 0);
    Notify();
  } else {
    // Join this line to the previous one, the caret at the seam.
    const std::string strJoined = strPrev + CellText(nRow);
    SetCellText(nRow - 1, strJoined);
    m_pGrid->DeleteRow(nRow);
    Hide();
    m_strInitText = strJoined;
    GoTo(nRow - 1, static_cast<int>(strPrev.size()));
    Notify();
  }
}

void CInPlaceEdit::DeleteWordBack() {
  int nStart, nEnd;
  GetSel(nStart, nEnd);
  std::string strText = CellText(m_nRow);
  const size_t nCaret = std::min(static_cast<size_t>(nStart), strText.size());
  const size_t nSpace = nCaret == 0 ? std::string::npos : strText.rfind(' ', nCaret - 1);
  int nNewCaret;
  if (nSpace == std::string::npos) {
    strText = strText.substr(nCaret);
    nNewCaret = 0;
  } else {
    strText = strText.substr(0, nSpace) + strText.substr(nCaret);
    nNewCaret = static_cast<int>(nSpace);
  }
  SetCellText(m_nRow, strText);
  SetText(strText);
  m_pGrid->Refresh();
  m_strInitText = strText;
  GoTo(m_nRow, nNewCaret);
  Notify();
}

// ---------------------------------------------------------------- Line and edit end

void CInPlaceEdit::DeleteRow(bool bCopy) {
  const std::string strText = CellText(m_nRow);
  if (bCopy) metrova::SetClipboardText(strText);
  m_pGrid->DeleteRow(m_nRow);
  Hide();
  if (m_nRow == m_pGrid->GetRowCount()) m_nRow--;
  GoTo(m_nRow, 0);
}

void CInPlaceEdit::EndEdit() {
  // Reporting the line may make the grid end the edit again.
  static bool s_bAlreadyEnding = false;
  if (s_bAlreadyEnding) return;
  s_bAlreadyEnding = true;

  GV_DISPINFO dispinfo;
  dispinfo.hdr.hwndFrom = this;
  dispinfo.hdr.idFrom = m_nID;
  dispinfo.hdr.code = LVN_ENDLABELEDIT;
  dispinfo.item.mask = GVIF_TEXT | GVIF_PARAM;
  dispinfo.item.row = m_nRow;
  dispinfo.item.col = m_nColumn;
  dispinfo.item.strText = GetText();
  dispinfo.item.lParam = static_cast<std::intptr_t>(m_nLastChar);
  m_pGrid->OnEndInPlaceEdit(&dispinfo);
  hide();

  s_bAlreadyEnding = false;
}
