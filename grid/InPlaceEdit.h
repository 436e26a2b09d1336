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
// LVN_DELETEITEM keep the owner in step.
//
// The grid makes the editor at its first edit and afterwards only moves,
// shows and hides it. Losing the focus does not end an edit: only the grid
// ends it (EndEdit), and the editor then reports the line to the grid.
//
// Each key event is handled as its key first (OnKeyDown) and then as the
// characters it types (OnChar), in that order.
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
