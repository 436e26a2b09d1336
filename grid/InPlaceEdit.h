// The verse editor: one single-line text field that the grid lays over the
// verse cell being edited, and that turns the grid into a line editor.
// Enter splits or opens lines, Delete at a line's end and Backspace at its
// start join lines or remove empty ones, the arrows and Page Up/Down move
// between lines keeping the grid's remembered caret column (PosChar),
// Ctrl+Delete and Ctrl+Backspace delete words, Ctrl+L deletes the line, and
// a paste of several lines makes a row of each.
//
// Every change of the line is told at once to the grid's owner with
// NM_VERSECHANGED (row, 0); the owner reads the text with the grid's
// GetEditText and is expected to write it into the row. Inserting and
// deleting rows go through the grid, whose LVN_INSERTITEM and
// LVN_DELETEITEM keep the owner in step. The grid's typed listener hears
// the same events in the same order, the verse's change with its text.
//
// The grid makes the editor at its first edit and afterwards only moves,
// shows and hides it. Losing the focus does not end an edit: only the grid
// ends it (EndEdit), and the editor then reports the line to the grid.
//
// Each key event is handled as its key first (OnKeyDown) and then as the
// characters it types (OnChar), in that order.
//
// The order of the owner's notifications, all synchronous. The editor is
// either shown over one row (editing) or hidden; a move to another row
// always passes through the grid's OnEditCell:
//
//            grid.OnEditCell(row)                 a change of the text
//   hidden ------------------------> editing ----------------------+
//     ^     LVN_BEGINLABELEDIT (row):  |  ^    NM_VERSECHANGED (row)   |
//     |     a negative answer keeps    |  +----------------------------+
//     |     the editor hidden          |
//     +--------------------------------+
//       grid.EndEditing / EndEdit: LVN_ENDLABELEDIT (row), only when the
//       field's text differs from the cell's; a negative answer puts the
//       old text back
//
// A move to another line (arrows, Page Up/Down, Ctrl+Home/End, a click) is
// LVN_ENDLABELEDIT for the old row (when it differs, as above), then
// LVN_BEGINLABELEDIT for the new one. Edits that change rows write the
// cells themselves and hide the editor first, so that the move after them
// sends no LVN_ENDLABELEDIT:
//
//   Enter inside "ab|cd"   NM_VERSECHANGED (r) with "ab"; LVN_INSERTITEM
//                          (r + 1), the new row holding "cd"; hidden;
//                          LVN_BEGINLABELEDIT (r + 1); NM_VERSECHANGED (r + 1)
//   Enter at an end        LVN_INSERTITEM (r + 1 below, r above); hidden;
//                          LVN_BEGINLABELEDIT (r + 1)
//   Delete joining lines   LVN_DELETEITEM (r + 1), sent while that row is
//                          still there; hidden; LVN_BEGINLABELEDIT (r);
//                          NM_VERSECHANGED (r) with the joined text
//   a paste of n lines     NM_VERSECHANGED (r); then for each further line
//                          LVN_INSERTITEM, LVN_BEGINLABELEDIT and
//                          NM_VERSECHANGED on its row
//
// The owner must therefore treat NM_VERSECHANGED as the row's new text and
// LVN_INSERTITEM / LVN_DELETEITEM as rows moving under it; it never needs
// LVN_ENDLABELEDIT to learn of the editor's own changes.
#pragma once

#include <QLineEdit>
#include <string>

#include "platform/Types.h"

class CGridCtrl;

class CInPlaceEdit : public QLineEdit {
  Q_OBJECT

 public:
  // Made by the grid over the client rectangle rect, with its font, showing
  // strInitText and holding the focus.
  CInPlaceEdit(CGridCtrl* pParent, const CRect& rect, unsigned nStyle, unsigned nID, int nRow, int nColumn,
               const std::string& strInitText, unsigned nFirstChar);
  ~CInPlaceEdit() override;

  CGridCtrl* GetGrid() const { return m_pGrid; }
  // Applies the font when it differs from the one in use.
  void SetLogFont(const LOGFONT& lf);
  // Ends the edit: reports the line to the grid (LVN_ENDLABELEDIT) and hides.
  void EndEdit();
  // Deletes the edited line, first copying its text to the clipboard.
  void DeleteRow(bool bCopy);

  // The key and character handlers, callable without a Qt event (the grid
  // hands characters on this way).
  void OnKeyDown(unsigned nChar, bool bCtrl);
  void OnChar(unsigned nChar, bool bCtrl);

  int m_nRow = -1;
  int m_nColumn = -1;
  std::string m_strInitText;  // the line as last loaded or rewritten; Esc restores it
  unsigned m_nLastChar = 0;   // the last Tab, Enter or Esc typed; never reset
  unsigned m_nID = 0;

  // Text and selection as Windows-1252 and character positions.
  std::string GetText() const;
  void GetSel(int& nStart, int& nEnd) const;

 protected:
  bool event(QEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;

 private:
  void SetText(const std::string& strText);
  void Hide();
  void GoTo(int nRow, int nCaret);
  void MarkModified();
  void Notify();
  void KeyDownFallback(unsigned nChar);
  void CharFallback(unsigned nChar);
  // The field's own handling of a key that types nothing, and of a
  // character.
  void StandardKey();
  void StandardChar(unsigned nChar);
  // Pastes text at the caret, over the selection. One line goes into the
  // field; several lines (ended by LF, CR LF or CR) go over rows, as a text
  // editor would put them: the first joins the text before the caret, each
  // further line becomes a row of its own below (inserted and reported),
  // the text after the caret ends the last one, and the edit goes on there
  // with the caret after the pasted text. PasteLines does nothing and
  // returns false for text of one line.
  void Paste(const QString& strText);
  bool PasteLines(const QString& strText);
  void SplitLine();
  void DeleteAtCaret(bool bCtrl);
  void Backspace();
  void DeleteWordBack();
  std::string CellText(int nRow) const;
  void SetCellText(int nRow, const std::string& strText);
  // Replaces what Windows-1252 cannot hold by '?', keeping the caret.
  void KeepToCodePage();

  CGridCtrl* m_pGrid;
  LOGFONT m_lfFont;
  bool m_bHasFont = false;
  QKeyEvent* m_pKeyEvent = nullptr;  // the event being handled, for StandardKey
};
