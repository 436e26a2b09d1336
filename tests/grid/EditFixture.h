// A poem grid on screen (offscreen) with an owner that records every
// notification, for the tests of the grid's input, its verse editor and its
// clipboard. Like the program's main window, the owner writes the editor's
// text into the row at each NM_VERSECHANGED and makes inserted rows
// read-only but for the verse; both can be turned off.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "PoemGrid.h"
#include "grid/GridKeys.h"
#include "grid/InPlaceEdit.h"
#include "platform/QtText.h"

struct CNote {
  int code;
  int row;
  int col;
  std::string text;  // the editor's text when the note came
  bool operator==(const CNote&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const CNote& n) {
  return os << "{" << n.code << ", " << n.row << ", " << n.col << ", \"" << n.text << "\"}";
}

class CRecordingOwner : public CGridOwner {
 public:
  CGridCtrl* m_pGrid = nullptr;
  std::vector<CNote> m_notes;
  std::map<int, int> m_answers;  // code -> result
  bool m_bWriteVerse = true;

  int OnGridNotify(NMHDR* pHeader) override {
    auto* pNotify = reinterpret_cast<GV_CELLNOTIFY*>(pHeader);
    const int code = pHeader->code;
    m_notes.push_back({code, pNotify->iRow, pNotify->iColumn, m_pGrid->GetEditText()});
    if (code == NM_VERSECHANGED && m_bWriteVerse && pNotify->iRow > 0)
      m_pGrid->SetItemText(pNotify->iRow, 1, m_pGrid->GetEditText());
    if (code == LVN_INSERTITEM && pNotify->iRow > 0) {
      for (int c = 0; c < m_pGrid->GetColumnCount(); ++c) m_pGrid->GetCell(pNotify->iRow, c)->SetReadOnly(c != 1);
    }
    auto it = m_answers.find(code);
    return it == m_answers.end() ? 0 : it->second;
  }

  std::vector<CNote> Of(int code) const {
    std::vector<CNote> out;
    for (const CNote& n : m_notes)
      if (n.code == code) out.push_back(n);
    return out;
  }
  int Count(int code) const { return static_cast<int>(Of(code).size()); }
};

class EditTest : public ::testing::Test {
 public:
  CGridCtrl grid;
  CRecordingOwner owner;

  // Lays the grid out with these verses (Windows-1252), one per row.
  void Load(const std::vector<std::string>& versos) {
    grid.setFrameShape(QFrame::NoFrame);
    grid.resize(1000, 400);
    poemgrid::Layout(grid, static_cast<int>(versos.size()));
    for (int r = 1; r <= static_cast<int>(versos.size()); ++r) {
      grid.SetItemText(r, 1, versos[static_cast<size_t>(r - 1)]);
      grid.SetItemText(r, 0, std::to_string(r));
      for (int c = 0; c < grid.GetColumnCount(); ++c) grid.GetCell(r, c)->SetReadOnly(c != 1);
    }
    owner.m_pGrid = &grid;
    grid.SetOwner(&owner);
    grid.show();
    QApplication::processEvents();
  }

  CInPlaceEdit* Edit() const { return grid.GetEditWnd(); }
  bool Editing() const { return Edit() && !Edit()->isHidden(); }
  int Caret() const { return Edit()->cursorPosition(); }
  std::string EditText() const { return grid.GetEditText(); }
  std::string Verso(int r) const { return grid.GetItemText(r, 1); }
  std::vector<std::string> Versos() const {
    std::vector<std::string> out;
    for (int r = 1; r < grid.GetRowCount(); ++r) out.push_back(Verso(r));
    return out;
  }

  // Opens the editor on row r with the caret at nCaret, and forgets the
  // notifications so far.
  void Open(int r, int nCaret) {
    grid.OnEditCell(r, 1, nCaret);
    ASSERT_TRUE(Editing());
    ASSERT_EQ(Edit()->m_nRow, r);
    owner.m_notes.clear();
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(Edit(), key, mods); }
  // Types UTF-8 text one key event per character, as a keyboard would.
  void Type(const char* text) {
    for (QChar ch : QString::fromUtf8(text)) {
      QKeyEvent press(QEvent::KeyPress, static_cast<int>(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(Edit(), &press);
      QKeyEvent release(QEvent::KeyRelease, static_cast<int>(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(Edit(), &release);
    }
  }

  // Mouse events straight to a widget, in its coordinates.
  static void Mouse(QWidget* pWidget, QEvent::Type type, QPoint pt, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Qt::MouseButtons buttons = Qt::NoButton;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) buttons = button;
    if (type == QEvent::MouseMove) buttons = button;
    QMouseEvent event(type, QPointF(pt), QPointF(pWidget->mapToGlobal(pt)), button, buttons, mods);
    QApplication::sendEvent(pWidget, &event);
  }
  void Click(QPoint pt, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(grid.viewport(), QEvent::MouseButtonPress, pt, Qt::LeftButton, mods);
    Mouse(grid.viewport(), QEvent::MouseButtonRelease, pt, Qt::LeftButton, mods);
  }
  QPoint CellCentre(int r, int c) {
    CRect rc;
    EXPECT_TRUE(grid.GetCellRect(r, c, rc));
    return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  // The selected cells of a row, as a column range [first, last]; {-1, -1}
  // when none, {-2, -2} when they have gaps.
  std::pair<int, int> SelectedCols(int r) const {
    int first = -1, last = -1;
    for (int c = 0; c < grid.GetColumnCount(); ++c) {
      if (!grid.IsCellSelected(r, c)) continue;
      if (first < 0)
        first = c;
      else if (last != c - 1)
        return {-2, -2};
      last = c;
    }
    return {first, last};
  }
};
