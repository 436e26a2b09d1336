// The verse editor: the grid as a line editor, driven by key events.
#include <QClipboard>
#include <algorithm>

#include "EditFixture.h"
#include "platform/Clipboard.h"

namespace {

using VerseEditor = EditTest;

// Where the editor ends up, and the lines then.
struct CAfter {
  int row;
  int caret;
  std::vector<std::string> versos;
};

void ExpectAfter(const EditTest& t, const CAfter& after, CInPlaceEdit* pEdit) {
  EXPECT_EQ(t.grid.GetRowCount() - 1, static_cast<int>(after.versos.size()));
  ASSERT_TRUE(pEdit && !pEdit->isHidden());
  EXPECT_EQ(pEdit->m_nRow, after.row);
  EXPECT_EQ(pEdit->cursorPosition(), after.caret);
  EXPECT_EQ(t.grid.GetFocusCell(), CCellID(after.row, 3));
}

TEST_F(VerseEditor, ClickOnVerseOpensEditorAtClickedLetterAndSelectsTheRow) {
  Load({"Camina el agua lenta", "y en su rumor antiguo", "la luz de una"});
  // Place the caret once to learn where letter 4 of row 2 starts.
  grid.OnEditCell(2, 1, 0);
  Edit()->setCursorPosition(4);
  const QPoint ptCaret =
      Edit()->mapTo(grid.viewport(), Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
  grid.EndEditing();
  owner.m_notes.clear();

  Click(ptCaret);
  ASSERT_TRUE(Editing());
  EXPECT_EQ(Edit()->m_nRow, 2);
  EXPECT_EQ(Caret(), 4);
  EXPECT_EQ(grid.GetPosChar(), 4);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 3));
  EXPECT_EQ(grid.GetActualRow(), 2);
  EXPECT_EQ(SelectedCols(2), std::make_pair(3, 24));
  EXPECT_EQ(SelectedCols(1), std::make_pair(-1, -1));
  EXPECT_EQ(SelectedCols(3), std::make_pair(-1, -1));
  // The editor lies over the verse cell.
  CRect rcCell;
  grid.GetCellRect(2, 1, rcCell);
  EXPECT_EQ(grid.GetRectEdit().TopLeft(), rcCell.TopLeft());
  const std::vector<CNote> expected = {{LVN_BEGINLABELEDIT, 2, 1, "y en su rumor antiguo"},
                                       {LVN_ITEMCHANGING, 2, 1, "y en su rumor antiguo"},
                                       {LVN_ITEMCHANGED, 2, 3, "y en su rumor antiguo"},
                                       {NM_CLICK, 2, 1, "y en su rumor antiguo"}};
  EXPECT_EQ(owner.m_notes, expected);
}

TEST_F(VerseEditor, TypingInsertsAndReportsTwicePerCharacter) {
  Load({"mar", "sol"});
  Open(1, 3);
  Type("es");
  EXPECT_EQ(Verso(1), "mares");
  EXPECT_TRUE(grid.GetModified());
  // The key first (line unchanged), then its character.
  const std::vector<CNote> expected = {{NM_VERSECHANGED, 1, 0, "mar"},
                                       {NM_VERSECHANGED, 1, 0, "mare"},
                                       {NM_VERSECHANGED, 1, 0, "mare"},
                                       {NM_VERSECHANGED, 1, 0, "mares"}};
  EXPECT_EQ(owner.m_notes, expected);
  EXPECT_EQ(grid.GetPosChar(), 4);  // stored by the key, before its character
}

TEST_F(VerseEditor, TypedLettersBecomeWindows1252OrQuestionMarks) {
  Load({""});
  Open(1, 0);
  Type("ñá€ł");
  EXPECT_EQ(EditText(), "\xF1\xE1\x80?");
  EXPECT_EQ(Edit()->text(), QString::fromUtf8("ñá€?"));
}

TEST_F(VerseEditor, DecomposedAccentsTypedOrPastedBecomeTheirLetters) {
  Load({"la  es"});
  Open(1, 3);
  // A key whose text is a letter and a combining acute, as some input
  // methods send it.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_O, Qt::NoModifier, QString::fromUtf16(u"o\u0301"));
  QApplication::sendEvent(Edit(), &press);
  EXPECT_EQ(EditText(), "la \xF3 es");
  EXPECT_EQ(Caret(), 4);
  // Pasted into the line (Ctrl+V in the editor): composed, the caret after it.
  QGuiApplication::clipboard()->setText(QString::fromUtf16(u"cancio\u0301n y n\u0303u"));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(EditText(),
            "la \xF3"
            "canci\xF3n y \xF1u es");
  EXPECT_EQ(Caret(), 16);
}

TEST_F(VerseEditor, EnterAtEndOfLastLineAppendsALine) {
  Load({"uno", "dos"});
  Open(2, 3);
  Key(Qt::Key_Return);
  ExpectAfter(*this, {3, 0, {"uno", "dos", ""}}, Edit());
  EXPECT_EQ(owner.Of(LVN_INSERTITEM), (std::vector<CNote>{{LVN_INSERTITEM, 3, -1, "dos"}}));
  EXPECT_EQ(owner.Count(LVN_ENDLABELEDIT), 0);
  EXPECT_TRUE(grid.GetModified());
  EXPECT_EQ(Edit()->m_nLastChar, 13u);
}

TEST_F(VerseEditor, EnterAtStartOpensALineAboveAndKeepsTheCaretWithTheVerse) {
  Load({"uno", "dos"});
  Open(2, 0);
  Key(Qt::Key_Return);
  ExpectAfter(*this, {3, 0, {"uno", "", "dos"}}, Edit());
  EXPECT_EQ(EditText(), "dos");
}

TEST_F(VerseEditor, EnterOnAnEmptyLineOpensAnotherBelow) {
  Load({"uno", "", "tres"});
  Open(2, 0);
  Key(Qt::Key_Return);
  ExpectAfter(*this, {3, 0, {"uno", "", "", "tres"}}, Edit());
}

TEST_F(VerseEditor, EnterInsideSplitsTheLineAndReportsBothHalvesUpperFirst) {
  Load({"ab cd", "ef"});
  Open(1, 2);
  Key(Qt::Key_Return);
  ExpectAfter(*this, {2, 0, {"ab", " cd", "ef"}}, Edit());
  const std::vector<CNote> changes = owner.Of(NM_VERSECHANGED);
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes.front(), (CNote{NM_VERSECHANGED, 1, 0, "ab"}));
  EXPECT_EQ(changes.back(), (CNote{NM_VERSECHANGED, 2, 0, " cd"}));
}

TEST_F(VerseEditor, EnterWithASelectionOnlyReports) {
  Load({"ab cd"});
  Open(1, 0);
  Edit()->setSelection(1, 2);
  Key(Qt::Key_Return);
  EXPECT_EQ(Versos(), (std::vector<std::string>{"ab cd"}));
  EXPECT_EQ(owner.Count(NM_VERSECHANGED), 1);
}

TEST_F(VerseEditor, DeleteAndBackspaceAtLineEdges) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    int row, caret;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    CAfter after;
  };
  const Case cases[] = {
      {"delete at end joins the next line", {"abc", "x", "z"}, 1, 3, Qt::Key_Delete, {}, {1, 3, {"abcx", "z"}}},
      {"delete at end removes an empty next line", {"abc", "", "z"}, 1, 3, Qt::Key_Delete, {}, {1, 3, {"abc", "z"}}},
      {"delete on an empty line edits the next", {"a", "", "z"}, 2, 0, Qt::Key_Delete, {}, {2, 0, {"a", "z"}}},
      {"delete on an empty last line edits the end of the new last",
       {"ab", ""},
       2,
       0,
       Qt::Key_Delete,
       {},
       {1, 2, {"ab"}}},
      {"delete inside deletes a letter", {"abc", "x"}, 1, 1, Qt::Key_Delete, {}, {1, 1, {"ac", "x"}}},
      {"backspace at start removes an empty previous line",
       {"a", "", "verso"},
       3,
       0,
       Qt::Key_Backspace,
       {},
       {2, 0, {"a", "verso"}}},
      {"backspace at start joins the previous line", {"uno", "dos"}, 2, 0, Qt::Key_Backspace, {}, {1, 3, {"unodos"}}},
      {"backspace on an empty first line edits the new first",
       {"", "dos", "tres"},
       1,
       0,
       Qt::Key_Backspace,
       {},
       {1, 0, {"dos", "tres"}}},
      {"backspace on an empty line edits the end of the previous",
       {"uno", "", "tres"},
       2,
       0,
       Qt::Key_Backspace,
       {},
       {1, 3, {"uno", "tres"}}},
      {"backspace inside deletes a letter", {"abc"}, 1, 2, Qt::Key_Backspace, {}, {1, 1, {"ac"}}},
      {"backspace at the start of the first line does nothing",
       {"abc", "d"},
       1,
       0,
       Qt::Key_Backspace,
       {},
       {1, 0, {"abc", "d"}}},
      {"ctrl+delete deletes up to and with the next space",
       {"a x y"},
       1,
       2,
       Qt::Key_Delete,
       Qt::ControlModifier,
       {1, 2, {"a y"}}},
      {"ctrl+delete without a space deletes to the end",
       {"uno dos"},
       1,
       5,
       Qt::Key_Delete,
       Qt::ControlModifier,
       {1, 5, {"uno d"}}},
      {"ctrl+backspace deletes back to and with the last space",
       {"uno dos tres"},
       1,
       7,
       Qt::Key_Backspace,
       Qt::ControlModifier,
       {1, 3, {"uno tres"}}},
      {"ctrl+backspace without a space deletes all before",
       {"unodos y"},
       1,
       6,
       Qt::Key_Backspace,
       Qt::ControlModifier,
       {1, 0, {" y"}}},
      {"ctrl+backspace at start joins like backspace",
       {"uno", "dos"},
       2,
       0,
       Qt::Key_Backspace,
       Qt::ControlModifier,
       {1, 3, {"unodos"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.before);
    Open(c.row, c.caret);
    Key(c.key, c.mods);
    ExpectAfter(*this, c.after, Edit());
    EXPECT_EQ(Versos(), c.after.versos);
    EXPECT_EQ(EditText(), Verso(c.after.row));
    grid.EndEditing();
  }
}

TEST_F(VerseEditor, DeleteAtEndOfLastLineChangesNothingButMarksModified) {
  Load({"uno", "dos"});
  Open(2, 3);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Versos(), (std::vector<std::string>{"uno", "dos"}));
  EXPECT_TRUE(grid.GetModified());
}

TEST_F(VerseEditor, JoinsReportTheJoinedLineAndTheDeletedRow) {
  Load({"uno", "dos", "tres"});
  Open(1, 3);
  Key(Qt::Key_Delete);
  EXPECT_EQ(owner.Of(LVN_DELETEITEM), (std::vector<CNote>{{LVN_DELETEITEM, 2, -1, "unodos"}}));
  EXPECT_EQ(owner.Of(NM_VERSECHANGED).back(), (CNote{NM_VERSECHANGED, 1, 0, "unodos"}));
  // Esc now gives back the joined line, not the line before the join.
  Type("zz");
  Key(Qt::Key_Escape);
  EXPECT_EQ(EditText(), "unodos");
}

TEST_F(VerseEditor, BackspaceOnTheOnlyLineLeavesNoEditor) {
  Load({""});
  Open(1, 0);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(grid.GetRowCount(), 1);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(owner.Count(NM_VERSECHANGED), 1);  // the key only; the deletion reports nothing
}

TEST_F(VerseEditor, CtrlLDeletesTheLineAndCutVersoCopiesItFirst) {
  Load({"uno", "dos", "tres"});
  Open(2, 1);
  Key(Qt::Key_L, Qt::ControlModifier);
  ExpectAfter(*this, {2, 0, {"uno", "tres"}}, Edit());
  EXPECT_FALSE(grid.GetModified());

  metrova::SetClipboardText("antes");
  grid.DeleteRow2(true);
  ExpectAfter(*this, {1, 0, {"uno"}}, Edit());  // the last line went: the one above
  EXPECT_EQ(metrova::GetClipboardText(), std::optional<std::string>("tres"));

  grid.DeleteRow2(false);
  EXPECT_EQ(grid.GetRowCount(), 1);
  EXPECT_FALSE(Editing());
  // The editor rests on the heading now; deleting again must not take it.
  grid.DeleteRow2(false);
  EXPECT_EQ(grid.GetRowCount(), 1);
  EXPECT_EQ(grid.GetItemText(0, 1), "Poema");
}

// A split, join or deletion only hides the editor, so the line it was on
// never sees its edit end. Opening the editor on any line afterwards, by a
// click or by a move, must still report nothing: the text did not change.
// Only the line being edited says it is.
TEST_F(VerseEditor, AfterARestructuringOpeningALineReportsNoChange) {
  struct SCaso {
    const char* pszNombre;
    int nFila, nCaret;  // where the key is pressed
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  };
  const SCaso casos[] = {
      {"Enter at the end", 1, 3, Qt::Key_Return, Qt::NoModifier},
      {"Enter at the start", 2, 0, Qt::Key_Return, Qt::NoModifier},
      {"Enter inside", 1, 1, Qt::Key_Return, Qt::NoModifier},
      {"Delete joining", 1, 3, Qt::Key_Delete, Qt::NoModifier},
      {"Backspace joining", 3, 0, Qt::Key_Backspace, Qt::NoModifier},
      {"Ctrl+L", 2, 0, Qt::Key_L, Qt::ControlModifier},
  };
  for (const SCaso& c : casos) {
    SCOPED_TRACE(c.pszNombre);
    Load({"uno", "dos", "tres", "cuatro"});
    Open(c.nFila, c.nCaret);
    Key(c.key, c.mods);
    ASSERT_TRUE(Editing());
    const int nEditada = Edit()->m_nRow;
    for (int r = 1; r < grid.GetRowCount(); ++r) EXPECT_EQ(grid.IsItemEditing(r, 1), r == nEditada) << "row " << r;

    // Every line in turn, clicked, then left with Down.
    for (int r = 1; r < grid.GetRowCount(); ++r) {
      owner.m_notes.clear();
      Click(CellCentre(r, 1));
      ASSERT_EQ(Edit()->m_nRow, r);
      EXPECT_EQ(owner.Count(NM_VERSECHANGED), 0) << "click on row " << r;
      Key(Qt::Key_Down);
      EXPECT_EQ(owner.Count(NM_VERSECHANGED), 0) << "Down from row " << r;
      for (int k = 1; k < grid.GetRowCount(); ++k)
        EXPECT_EQ(grid.IsItemEditing(k, 1), k == Edit()->m_nRow) << "row " << k << " after row " << r;
    }
  }
}

TEST_F(VerseEditor, VerticalMovesKeepTheRememberedColumn) {
  Load({"una linea larga", "tre", "otra linea larga", "x"});
  Open(1, 0);
  for (int i = 0; i < 7; ++i) Key(Qt::Key_Right);
  EXPECT_EQ(grid.GetPosChar(), 7);
  Key(Qt::Key_Down);
  EXPECT_EQ(Edit()->m_nRow, 2);
  EXPECT_EQ(Caret(), 3);
  Key(Qt::Key_Down);
  EXPECT_EQ(Edit()->m_nRow, 3);
  EXPECT_EQ(Caret(), 7);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  EXPECT_EQ(Edit()->m_nRow, 1);
  EXPECT_EQ(Caret(), 7);
  Key(Qt::Key_Up);  // no line above: nothing
  EXPECT_EQ(Edit()->m_nRow, 1);
}

TEST_F(VerseEditor, LeftAndRightCrossLineEnds) {
  Load({"uno", "dos", "tres"});
  Open(3, 0);
  Key(Qt::Key_Left);
  EXPECT_EQ(Edit()->m_nRow, 2);
  EXPECT_EQ(Caret(), 3);
  Key(Qt::Key_Up);  // PosChar is -1: the end of the line above
  EXPECT_EQ(Edit()->m_nRow, 1);
  EXPECT_EQ(Caret(), 3);
  Key(Qt::Key_Right);
  EXPECT_EQ(Edit()->m_nRow, 2);
  EXPECT_EQ(Caret(), 0);
  Open(1, 0);
  Key(Qt::Key_Left);  // first line: the caret stays
  EXPECT_EQ(Edit()->m_nRow, 1);
  // Left and Right inside a line store the caret but do not report.
  Key(Qt::Key_Right);
  EXPECT_EQ(grid.GetPosChar(), 1);
  EXPECT_EQ(owner.Count(NM_VERSECHANGED), 0);
}

TEST_F(VerseEditor, PageKeysMoveTenLinesWithinTheVerses) {
  Load({"1", "2", "3", "4", "5", "6", "7"});
  struct Case {
    int from;
    Qt::Key key;
    int to;
  };
  for (const Case& c : {Case{5, Qt::Key_PageUp, 1}, Case{5, Qt::Key_PageDown, 7}, Case{1, Qt::Key_PageUp, 1},
                        Case{7, Qt::Key_PageDown, 7}}) {
    SCOPED_TRACE(c.from);
    Open(c.from, 0);
    Key(c.key);
    EXPECT_EQ(Edit()->m_nRow, c.to);
    // A move reports the new line; no move reports nothing.
    EXPECT_EQ(owner.Count(NM_VERSECHANGED), c.from == c.to ? 0 : 1);
  }
  Load(std::vector<std::string>(30, "v"));
  Open(25, 0);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(Edit()->m_nRow, 15);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(Edit()->m_nRow, 25);
}

TEST_F(VerseEditor, CtrlHomeAndCtrlEndGoToTheFirstAndLastLines) {
  Load({"uno", "dos", "tres"});
  Open(2, 1);
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Edit()->m_nRow, 3);
  EXPECT_EQ(Caret(), 4);
  Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(Edit()->m_nRow, 1);
  EXPECT_EQ(Caret(), 0);
  Key(Qt::Key_End);  // inside the line only
  EXPECT_EQ(Edit()->m_nRow, 1);
  EXPECT_EQ(Caret(), 3);
}

TEST_F(VerseEditor, EscRestoresTheLineAndHasItReanalysed) {
  Load({"uno", "dos"});
  Open(2, 3);
  Type("xyz");
  EXPECT_EQ(Verso(2), "dosxyz");
  owner.m_notes.clear();
  Key(Qt::Key_Escape);
  EXPECT_EQ(EditText(), "dos");
  EXPECT_EQ(Verso(2), "dos");  // the owner rewrote the row from the restored text
  EXPECT_EQ(owner.Of(NM_VERSECHANGED).back(), (CNote{NM_VERSECHANGED, 2, 0, "dos"}));
  EXPECT_EQ(Edit()->m_nLastChar, 27u);
}

TEST_F(VerseEditor, OnEditCellPutsTheCaretAndKeepsThePositionGiven) {
  Load({"uno dos"});
  for (int nPos : {-1, 1000}) {
    grid.OnEditCell(1, 1, nPos);
    EXPECT_EQ(Caret(), 7);
    EXPECT_EQ(grid.GetPosChar(), nPos);
  }
  grid.OnEditCell(1, 1, 2);
  EXPECT_EQ(Caret(), 2);
  // Not editable: nothing moves.
  grid.OnEditCell(1, 3, 0);
  grid.OnEditCell(0, 1, 0);
  EXPECT_EQ(Edit()->m_nRow, 1);
  EXPECT_EQ(Caret(), 2);
}

TEST_F(VerseEditor, EditStartAndEndAskTheOwner) {
  Load({"uno", "dos"});
  owner.m_bWriteVerse = false;
  // A refused start: the old edit has ended and no new one begins.
  Open(1, 0);
  owner.m_answers[LVN_BEGINLABELEDIT] = -1;
  Key(Qt::Key_Down);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(Edit()->m_nRow, 1);
  grid.OnEditCell(2, 1, 0);
  EXPECT_FALSE(Editing());
  owner.m_answers.clear();
  Open(1, 0);

  // Moving away ends the edit: a changed line is stored and reported.
  Type("n");
  Key(Qt::Key_Down);
  EXPECT_EQ(Verso(1), "nuno");
  EXPECT_EQ(owner.Of(LVN_ENDLABELEDIT), (std::vector<CNote>{{LVN_ENDLABELEDIT, 1, 1, "nuno"}}));

  // A negative answer keeps the old text.
  owner.m_answers[LVN_ENDLABELEDIT] = -1;
  Type("d");
  Key(Qt::Key_Up);
  EXPECT_EQ(Verso(2), "dos");
  EXPECT_EQ(Edit()->m_nRow, 1);
}

TEST_F(VerseEditor, LosingTheFocusKeepsTheEdit) {
  Load({"uno"});
  Open(1, 2);
  QWidget other;
  other.show();
  other.setFocus();
  Edit()->clearFocus();
  QApplication::processEvents();
  EXPECT_TRUE(Editing());
  EXPECT_EQ(Caret(), 2);
}

TEST_F(VerseEditor, RightButtonOnTheEditorAsksForTheMenu) {
  Load({"uno"});
  Open(1, 0);
  Mouse(Edit(), QEvent::MouseButtonPress, QPoint(3, 3), Qt::RightButton);
  Mouse(Edit(), QEvent::MouseButtonRelease, QPoint(3, 3), Qt::RightButton);
  EXPECT_EQ(owner.m_notes, (std::vector<CNote>{{NM_LAUNCHMENU, 0, 0, "uno"}}));
}

TEST_F(VerseEditor, TabIsKeptByTheEditorAndRemembered) {
  Load({"uno", "dos"});
  Open(1, 1);
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Editing());
  EXPECT_EQ(EditText(), "uno");
  EXPECT_EQ(Edit()->m_nLastChar, 9u);
}

}  // namespace

namespace {

using V = std::vector<std::string>;

// A paste of several lines spreads them over rows as a text editor would:
// the first joins the text before the caret, each further line is a row of
// its own, and the text after the caret ends the last one.
TEST_F(VerseEditor, PasteOfSeveralLinesMakesRows) {
  Load({"abXY", "cola"});
  Open(1, 2);
  metrova::SetClipboardText("uno\r\ndos\r\ntres\r\n");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Versos(), (V{"abuno", "dos", "tres", "XY", "cola"}));
  ExpectAfter(*this, {4, 0, {"abuno", "dos", "tres", "XY", "cola"}}, Edit());
  EXPECT_EQ(EditText(), "XY");
  EXPECT_TRUE(grid.GetModified());
  // Each new row was reported with its own text, the first row first (after
  // the reports of the key itself, before its character pasted).
  std::vector<CNote> cambios = owner.Of(NM_VERSECHANGED);
  while (!cambios.empty() && cambios.front().text == "abXY") cambios.erase(cambios.begin());
  ASSERT_GE(cambios.size(), 4u);
  EXPECT_EQ(cambios[0], (CNote{NM_VERSECHANGED, 1, 0, "abuno"}));
  EXPECT_EQ(cambios[1], (CNote{NM_VERSECHANGED, 2, 0, "dos"}));
  EXPECT_EQ(cambios[2], (CNote{NM_VERSECHANGED, 3, 0, "tres"}));
  EXPECT_EQ(cambios[3], (CNote{NM_VERSECHANGED, 4, 0, "XY"}));
  EXPECT_EQ(owner.Count(LVN_INSERTITEM), 3);
  for (const std::string& v : Versos()) EXPECT_EQ(v.find_first_of("\r\n"), std::string::npos) << v;

  // Typing goes on where the paste ended.
  Type("z");
  EXPECT_EQ(Verso(4), "zXY");
}

TEST_F(VerseEditor, PasteWithoutAFinalLineEndEndsOnTheLastLine) {
  Load({"verso ", "otro"});
  Open(1, -1);
  metrova::SetClipboardText("uno\ndos");
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Versos(), (V{"verso uno", "dos", "otro"}));
  ExpectAfter(*this, {2, 3, {"verso uno", "dos", "otro"}}, Edit());
}

TEST_F(VerseEditor, PasteReplacesTheSelectionAndTakesLoneCarriageReturns) {
  Load({"abXY"});
  Open(1, 0);
  Edit()->setSelection(2, 2);
  metrova::SetClipboardText("1\r2");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Versos(), (V{"ab1", "2"}));
  ExpectAfter(*this, {2, 1, {"ab1", "2"}}, Edit());
}

TEST_F(VerseEditor, PasteOfOneLineStaysInTheLine) {
  Load({"abXY", "cola"});
  Open(1, 2);
  metrova::SetClipboardText("uno");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Versos(), (V{"abunoXY", "cola"}));
  ExpectAfter(*this, {1, 5, {"abunoXY", "cola"}}, Edit());
  EXPECT_EQ(owner.Count(LVN_INSERTITEM), 0);
}

// The typed listener hears what the owner hears, in the same order, and the
// verse's change carries the line's text with it, with no read-back.
class CRecordingEvents : public CGridEvents {
 public:
  const CGridCtrl* m_pGrid = nullptr;
  std::vector<CNote> m_notes;

  void OnVerseChanged(int nRow, const std::string& strTexto) override {
    m_notes.push_back({NM_VERSECHANGED, nRow, 0, strTexto});
  }
  void OnRowInserted(int nRow) override { Note(LVN_INSERTITEM, nRow, -1); }
  void OnRowDeleting(int nRow) override { Note(LVN_DELETEITEM, nRow, -1); }
  void OnCellDblClk(int nRow, int nCol) override { Note(NM_DBLCLK, nRow, nCol); }
  void OnMenuRequested() override { Note(NM_LAUNCHMENU, 0, 0); }

 private:
  void Note(int code, int nRow, int nCol) { m_notes.push_back({code, nRow, nCol, m_pGrid->GetEditText()}); }
};

TEST_F(VerseEditor, TheTypedListenerHearsTheOwnersEventsInOrderWithTheText) {
  Load({"ab cd", "ef", "gh"});
  CRecordingEvents events;
  events.m_pGrid = &grid;
  grid.SetEvents(&events);
  Open(1, 2);
  Type("x");
  Key(Qt::Key_Return);                      // a split: both halves and a new row
  Key(Qt::Key_Backspace);                   // a join: a row goes
  metrova::SetClipboardText("uno\r\ndos");  // a paste of two lines
  Key(Qt::Key_V, Qt::ControlModifier);
  Mouse(Edit(), QEvent::MouseButtonPress, QPoint(3, 3), Qt::RightButton);
  Mouse(Edit(), QEvent::MouseButtonRelease, QPoint(3, 3), Qt::RightButton);
  const QPoint pt = CellCentre(3, 4);
  Mouse(grid.viewport(), QEvent::MouseButtonDblClick, pt);
  grid.SetEvents(nullptr);

  std::vector<CNote> esperadas;
  for (const CNote& n : owner.m_notes)
    if (n.code == NM_VERSECHANGED || n.code == LVN_INSERTITEM || n.code == LVN_DELETEITEM || n.code == NM_DBLCLK ||
        n.code == NM_LAUNCHMENU)
      esperadas.push_back(n);
  EXPECT_EQ(events.m_notes, esperadas);
  for (int code : {NM_VERSECHANGED, LVN_INSERTITEM, LVN_DELETEITEM, NM_DBLCLK, NM_LAUNCHMENU})
    EXPECT_TRUE(
        std::any_of(events.m_notes.begin(), events.m_notes.end(), [code](const CNote& n) { return n.code == code; }))
        << "no event " << code;
  // The split's upper half, as the window writes it into its verse.
  EXPECT_NE(std::find(events.m_notes.begin(), events.m_notes.end(), CNote{NM_VERSECHANGED, 1, 0, "abx"}),
            events.m_notes.end());
}

TEST_F(VerseEditor, WithoutAnOwnerTheListenerStillHearsEveryChange) {
  Load({"uno"});
  CRecordingEvents events;
  events.m_pGrid = &grid;
  grid.SetOwner(nullptr);
  grid.SetEvents(&events);
  Open(1, 3);
  Type("s");
  Key(Qt::Key_Return);
  grid.SetEvents(nullptr);
  ASSERT_FALSE(events.m_notes.empty());
  // The key is told before its letter too, with the line as it was.
  EXPECT_NE(std::find(events.m_notes.begin(), events.m_notes.end(), CNote{NM_VERSECHANGED, 1, 0, "unos"}),
            events.m_notes.end());
  EXPECT_TRUE(std::any_of(events.m_notes.begin(), events.m_notes.end(),
                          [](const CNote& n) { return n.code == LVN_INSERTITEM && n.row == 2; }));
}

}  // namespace
