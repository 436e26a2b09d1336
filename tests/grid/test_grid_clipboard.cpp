// The grid's clipboard: the verse of the focus row, and the cell selection
// as TAB- and LF-separated text.
#include <QClipboard>

#include "EditFixture.h"
#include "platform/Clipboard.h"

namespace {

class GridClipboard : public EditTest {
 public:
  void SetUp() override { metrova::SetClipboardText("sin tocar"); }
  std::optional<std::string> Clipboard() const { return metrova::GetClipboardText(); }
  // Row r's syllable cells from column 3 on.
  void Cells(int r, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) grid.SetItemText(r, 3 + static_cast<int>(i), texts[i]);
  }
};

TEST_F(GridClipboard, CopyVersoWaitsForTheFirstEdit) {
  Load({"uno", ""});
  grid.SetFocusCell(1, 3);
  grid.CopyVerso();
  EXPECT_EQ(Clipboard(), std::optional<std::string>("sin tocar"));

  grid.OnEditCell(2, 1, 0);
  grid.CopyVerso();
  EXPECT_EQ(Clipboard(), std::optional<std::string>(""));  // the empty verse, emptied clipboard
  grid.SetFocusCell(1, 5);
  grid.CopyVerso();
  EXPECT_EQ(Clipboard(), std::optional<std::string>("uno"));
}

TEST_F(GridClipboard, CopyVersoKeepsSpanishLetters) {
  Load(
      {"la ma\xF1"
       "ana \xBF"
       "ac\xFA"
       "?"});
  grid.OnEditCell(1, 1, 0);
  grid.CopyVerso();
  EXPECT_EQ(Clipboard(), std::optional<std::string>("la ma\xF1"
                                                    "ana \xBF"
                                                    "ac\xFA"
                                                    "?"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("la mañana ¿acú?"));
}

TEST_F(GridClipboard, CutPutsTheSelectionWithTabsAndLineFeedsAndClearsIt) {
  Load({"uno", "dos", "tres"});
  Cells(1, {"a", "b", "c", "z"});
  Cells(2, {"d", "e", "f", "z"});
  grid.SetFocusCell(1, 3);
  grid.SetSelectedRange(1, 3, 2, 5);
  owner.m_notes.clear();
  QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), std::optional<std::string>("a\tb\tc\nd\te\tf"));
  for (int r : {1, 2})
    for (int c = 3; c <= 5; ++c) EXPECT_EQ(grid.GetItemText(r, c), "") << r << "," << c;
  EXPECT_EQ(grid.GetItemText(1, 6), "z");
  EXPECT_EQ(Verso(1), "uno");
  EXPECT_EQ(owner.Count(LVN_ENDLABELEDIT), 6);
  EXPECT_FALSE(grid.GetModified());
}

TEST_F(GridClipboard, UnselectedAndHiddenCellsOfTheRange) {
  Load({"uno", "dos"});
  Cells(1, {"a", "b", "c"});
  Cells(2, {"d", "e", "f"});
  Click(CellCentre(1, 3));
  Click(CellCentre(2, 5), Qt::ControlModifier);
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  // Unselected cells give nothing, but their separators stay.
  EXPECT_EQ(Clipboard(), std::optional<std::string>("a\t\t\n\t\tf"));

  // A hidden column goes with its separator.
  grid.SetColumnWidth(4, 0);
  grid.SetSelectedRange(1, 3, 2, 5);
  grid.OnEditCopy();
  EXPECT_EQ(Clipboard(), std::optional<std::string>("a\tc\nd\tf"));
  EXPECT_EQ(grid.GetItemText(1, 4), "b");  // copying changes nothing
}

TEST_F(GridClipboard, NothingSelectedCopiesNothing) {
  Load({"uno"});
  grid.SetFocusCell(1, 3);
  grid.OnEditCopy();
  grid.OnEditCut();
  EXPECT_EQ(Clipboard(), std::optional<std::string>("sin tocar"));
}

TEST_F(GridClipboard, CutNeedsAnEditableGrid) {
  Load({"uno"});
  Cells(1, {"a"});
  grid.SetFocusCell(1, 3);
  grid.SetSelectedRange(1, 3, 1, 3);
  grid.SetEditable(false);
  grid.OnEditCut();
  EXPECT_EQ(Clipboard(), std::optional<std::string>("sin tocar"));
  EXPECT_EQ(grid.GetItemText(1, 3), "a");
}

TEST_F(GridClipboard, PasteFillsEditableCellsFromTheStartCell) {
  Load({"uno", "dos", "tres"});
  // Read-only start (every focus cell in this program): nothing changes.
  grid.SetFocusCell(1, 3);
  metrova::SetClipboardText("x\ty");
  QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid.GetItemText(1, 3), "");

  for (int r = 1; r <= 3; ++r)
    for (int c = 3; c <= 6; ++c) grid.GetCell(r, c)->SetReadOnly(false);
  grid.SetSelectedRange(1, 3, 1, 4);
  EXPECT_TRUE(grid.PasteTextToGrid(CCellID(1, 3), " a ,b\tc\n  d\n"));
  EXPECT_EQ(grid.GetItemText(1, 3), "a");
  EXPECT_EQ(grid.GetItemText(1, 4), "b");
  EXPECT_EQ(grid.GetItemText(1, 5), "c");
  EXPECT_EQ(grid.GetItemText(2, 3), "d");
  EXPECT_EQ(grid.GetItemText(3, 3), "");  // the closing line end opens no line
  EXPECT_FALSE(grid.IsCellSelected(1, 3));
  EXPECT_FALSE(grid.PasteTextToGrid(CCellID(1, 2), "q"));
}

TEST_F(GridClipboard, ClearCellsEmptiesEveryVisibleCellOfTheRange) {
  Load({"uno", "dos"});
  Cells(1, {"a", "b"});
  Cells(2, {"c", "d"});
  grid.SetRowHeight(2, 0);
  grid.ClearCells(CCellRange(1, 1, 2, 4));
  EXPECT_EQ(Verso(1), "");  // read-only or not, selected or not
  EXPECT_EQ(grid.GetItemText(1, 3), "");
  EXPECT_EQ(grid.GetItemText(2, 3), "c");  // hidden row
}

}  // namespace
