// The grid's model, without any window or GUI application object.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

#include "grid/GridModel.h"
#include "grid/VerseCells.h"

namespace {

// Records every notification, and lets a test act inside the handler.
class CRecordingOwner : public CGridOwner {
 public:
  struct Entry {
    int code, row, col;
  };
  std::vector<Entry> m_log;
  std::function<void(const GV_CELLNOTIFY&)> m_onNotify;

  int OnGridNotify(NMHDR* pHeader) override {
    const auto* p = reinterpret_cast<GV_CELLNOTIFY*>(pHeader);
    m_log.push_back({p->hdr.code, p->iRow, p->iColumn});
    if (m_onNotify) m_onNotify(*p);
    return 0;
  }
};

// The layout the poem uses: a header row; columns 0 to 2 fixed, the verse
// in column 1, the syllables from column 3.
void BuildPoemLayout(CGridModel& grid, int nVerses) {
  grid.SetFixedColumnCount(3);
  grid.SetFixedRowCount(1);
  grid.SetRowCount(nVerses + 1);
  grid.SetColumnCount(25);
  for (int r = 1; r <= nVerses; ++r) {
    grid.SetCellType(r, 1, GridCellClass<CPoemaCell>());
    grid.SetCellType(r, 2, GridCellClass<CNSilCell>());
    for (int c = 3; c <= 18; ++c) grid.SetCellType(r, c, GridCellClass<CSilabaCell>());
  }
}

}  // namespace

TEST(CellRange, CoordinatesAndRanges) {
  EXPECT_FALSE(CCellID().IsValid());
  EXPECT_TRUE(CCellID(0, 0).IsValid());
  EXPECT_FALSE(CCellID(3, -1).IsValid());
  EXPECT_FALSE(CCellRange().IsValid());

  const CCellRange r(1, 3, 4, 24);
  EXPECT_TRUE(r.IsValid());
  EXPECT_EQ(r.GetRowSpan(), 4);
  EXPECT_EQ(r.GetColSpan(), 22);
  EXPECT_EQ(r.Count(), 88);
  EXPECT_TRUE(r.InRange(4, 24));
  EXPECT_FALSE(r.InRange(CCellID(5, 3)));
  EXPECT_EQ(r.GetTopLeft(), CCellID(1, 3));
  EXPECT_EQ(r.Intersect(CCellRange(2, 0, 9, 5)), CCellRange(2, 3, 4, 5));
  EXPECT_FALSE(CCellRange(3, 3, 2, 4).IsValid());
}

TEST(GridModel, ConstructionGivesTheStructureAndTheDefaults) {
  CGridModel grid(4, 5, 1, 2);
  EXPECT_EQ(grid.GetRowCount(), 4);
  EXPECT_EQ(grid.GetColumnCount(), 5);
  EXPECT_EQ(grid.GetFixedRowCount(), 1);
  EXPECT_EQ(grid.GetFixedColumnCount(), 2);
  EXPECT_EQ(grid.m_nColAcento, -1);
  EXPECT_EQ(grid.GetPosChar(), 0);
  EXPECT_FALSE(grid.GetFocusCell().IsValid());
  EXPECT_FALSE(grid.GetModified());

  EXPECT_EQ(grid.GetDefaultCell(false, false)->GetBackClr(), RGB(255, 255, 255));
  for (auto [fr, fc] : {std::pair{true, true}, {true, false}, {false, true}})
    EXPECT_EQ(grid.GetDefaultCell(fr, fc)->GetBackClr(), RGB(210, 210, 210));
  CGridDefaultCell* pDefault = grid.GetDefaultCell(false, false);
  EXPECT_EQ(pDefault->GetFormat(), 0x8824u);
  // Without a screen nothing can be measured: the fixed fallbacks.
  EXPECT_EQ(pDefault->GetWidth(), 40);
  EXPECT_EQ(pDefault->GetHeight(), 16);
  EXPECT_EQ(pDefault->GetMarginL(), 3);
  EXPECT_EQ(pDefault->GetMarginT(), 3);
  EXPECT_EQ(pDefault->GetMarginR(), 0);
  EXPECT_EQ(grid.GetRowHeight(3), 16);
  EXPECT_EQ(grid.GetColumnWidth(4), 40);
  // Read-only always, and deaf to state changes.
  pDefault->SetState(GVIS_SELECTED);
  EXPECT_EQ(pDefault->GetState(), GVIS_READONLY);
  ASSERT_NE(pDefault->GetFont(), nullptr);
  EXPECT_LT(pDefault->GetFont()->lfHeight, 0);
}

TEST(GridModel, CellsKnowWhetherTheyAreFixed) {
  CGridModel grid(3, 4, 1, 2);
  struct Case {
    int row, col;
    unsigned bits;
  };
  const Case cases[] = {{0, 0, GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL},
                        {0, 3, GVIS_FIXED | GVIS_FIXEDROW},
                        {2, 1, GVIS_FIXED | GVIS_FIXEDCOL},
                        {2, 2, 0}};
  for (const Case& k : cases) {
    EXPECT_EQ(grid.GetItemState(k.row, k.col), k.bits) << k.row << "," << k.col;
    EXPECT_EQ(grid.IsCellFixed(k.row, k.col), k.bits != 0);
    EXPECT_EQ(grid.GetCell(k.row, k.col)->GetDefaultCell(),
              grid.GetDefaultCell(k.bits & GVIS_FIXEDROW, k.bits & GVIS_FIXEDCOL));
  }
  // Every new cell takes its default cell's format.
  EXPECT_EQ(grid.GetItemFormat(2, 2), 0x8824u);
}

TEST(GridModel, OutOfRangeNeverFaults) {
  CGridModel grid(2, 2);
  EXPECT_EQ(grid.GetCell(2, 0), nullptr);
  EXPECT_EQ(grid.GetCell(-1, 0), nullptr);
  EXPECT_FALSE(grid.SetItemText(5, 5, "x"));
  EXPECT_EQ(grid.GetItemText(5, 5), "");
  EXPECT_EQ(grid.GetItemData(5, 5), 0);
  EXPECT_EQ(grid.GetItemState(-3, 1), 0u);
  EXPECT_EQ(grid.GetItemBkColour(9, 0), 0u);
  EXPECT_FALSE(grid.SetItemFgColour(9, 0, RGB(1, 2, 3)));
  EXPECT_EQ(grid.GetRowHeight(2), -1);
  EXPECT_EQ(grid.GetColumnWidth(-1), -1);
  EXPECT_FALSE(grid.SetRowHeight(0, -1));
  EXPECT_FALSE(grid.SetColumnWidth(2, 10));
  EXPECT_FALSE(grid.SetCellType(2, 0, GridCellClass<CSilabaCell>()));
  EXPECT_FALSE(grid.DeleteRow(2));
  EXPECT_EQ(grid.GetCellPoema(7), nullptr);
  EXPECT_EQ(grid.GetTextExtent(9, 9, "x"), CSize(0, 0));
  // Without a cell, the font is the default cell's for that position.
  EXPECT_EQ(grid.GetItemFont(9, 9), grid.GetDefaultCell(false, false)->GetFont());
}

TEST(GridModel, RowCountGrowsShrinksAndKeepsFixedRowsAndFocusConsistent) {
  CGridModel grid(5, 4, 3, 1);
  EXPECT_TRUE(grid.SetRowCount(5));  // the same count changes nothing
  grid.SetFocusCell(4, 2);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(4, 2));
  EXPECT_TRUE(grid.GetCell(4, 2)->IsFocused());

  EXPECT_TRUE(grid.SetRowCount(2));
  EXPECT_EQ(grid.GetRowCount(), 2);
  EXPECT_EQ(grid.GetFixedRowCount(), 2);
  EXPECT_FALSE(grid.GetFocusCell().IsValid());

  EXPECT_TRUE(grid.SetRowCount(6));
  EXPECT_EQ(grid.GetRowCount(), 6);
  EXPECT_EQ(grid.GetItemState(5, 0), GVIS_FIXED | GVIS_FIXEDCOL);
  EXPECT_EQ(grid.GetRowHeight(5), grid.GetDefaultCell(false, false)->GetHeight());

  EXPECT_TRUE(grid.SetColumnCount(2));
  EXPECT_EQ(grid.GetCell(1, 2), nullptr);
  EXPECT_TRUE(grid.SetColumnCount(0));
  EXPECT_EQ(grid.GetFixedColumnCount(), 0);
  EXPECT_TRUE(grid.SetColumnCount(3));
  EXPECT_EQ(grid.GetColumnWidth(2), grid.GetDefaultCell(false, true)->GetWidth());
  ASSERT_NE(grid.GetCell(5, 2), nullptr);
}

TEST(GridModel, FixedRowsAndColumnsChangeTheirCells) {
  CGridModel grid(4, 4);
  grid.SetItemBkColour(1, 2, RGB(1, 2, 3));
  grid.SetItemFgColour(1, 2, RGB(4, 5, 6));

  EXPECT_TRUE(grid.SetFixedRowCount(2));
  EXPECT_EQ(grid.GetItemState(1, 2), GVIS_FIXED | GVIS_FIXEDROW);
  EXPECT_EQ(grid.GetItemBkColour(1, 2), CLR_DEFAULT);
  EXPECT_EQ(grid.GetItemFgColour(1, 2), CLR_DEFAULT);

  EXPECT_TRUE(grid.SetFixedColumnCount(3));
  EXPECT_EQ(grid.GetItemState(1, 2), GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
  EXPECT_EQ(grid.GetItemState(3, 2), GVIS_FIXED | GVIS_FIXEDCOL);

  // Row 1 stops being fixed: cells in fixed columns stay fixed.
  EXPECT_TRUE(grid.SetFixedRowCount(1));
  EXPECT_EQ(grid.GetItemState(1, 2), GVIS_FIXED | GVIS_FIXEDCOL);
  EXPECT_EQ(grid.GetItemState(1, 3), 0u);

  EXPECT_TRUE(grid.SetFixedColumnCount(1));
  EXPECT_EQ(grid.GetItemState(0, 2), GVIS_FIXED | GVIS_FIXEDROW);
  EXPECT_EQ(grid.GetItemState(2, 2), 0u);

  // More fixed rows than rows: the grid grows.
  EXPECT_TRUE(grid.SetFixedRowCount(6));
  EXPECT_EQ(grid.GetRowCount(), 6);
}

TEST(GridModel, CellsAreMadeByClass) {
  CGridModel grid;
  EXPECT_FALSE(grid.SetDefaultCellType(nullptr));
  EXPECT_TRUE(grid.SetDefaultCellType(GridCellClass<CSilabaCell>()));
  grid.SetRowCount(2);
  grid.SetColumnCount(2);
  EXPECT_NE(dynamic_cast<CSilabaCell*>(grid.GetCell(1, 1)), nullptr);
}

TEST(GridModel, SetCellTypeKeepsTheCellButNotTheVerseMarks) {
  CGridModel grid(3, 5, 1, 1);
  LOGFONT lf;
  lf.lfHeight = -20;
  SetFaceName(lf, "Comic Sans MS");
  grid.SetItemText(1, 3, "sa~a");
  grid.SetItemFont(1, 3, &lf);
  grid.SetItemBkColour(1, 3, RGB(220, 220, 255));
  grid.SetItemData(1, 3, 1234);
  grid.GetCell(1, 3)->SetMarginT(-1);
  grid.SetSelectedRange(1, 3, 1, 3);

  ASSERT_TRUE(grid.SetCellType(1, 3, GridCellClass<CSilabaCell>()));
  auto* pSilaba = dynamic_cast<CSilabaCell*>(grid.GetCell(1, 3));
  ASSERT_NE(pSilaba, nullptr);
  EXPECT_EQ(pSilaba->GetText(), "sa~a");
  EXPECT_EQ(pSilaba->GetBackClr(), RGB(220, 220, 255));
  EXPECT_EQ(pSilaba->GetData(), 1234);
  EXPECT_EQ(pSilaba->GetMarginT(), -1);
  EXPECT_TRUE(pSilaba->IsSelected());
  EXPECT_EQ(grid.GetSelectedCount(), 1);
  EXPECT_FALSE(pSilaba->IsDefaultFont());
  EXPECT_EQ(*pSilaba->GetFont(), lf);

  pSilaba->m_bSinalefa = true;
  ASSERT_TRUE(grid.SetCellType(1, 3, GridCellClass<CSilabaCell>()));
  EXPECT_FALSE(dynamic_cast<CSilabaCell*>(grid.GetCell(1, 3))->m_bSinalefa);

  // A cell on the default font stays on it.
  ASSERT_TRUE(grid.SetCellType(1, 4, GridCellClass<CNSilCell>()));
  EXPECT_TRUE(grid.GetCell(1, 4)->IsDefaultFont());
  EXPECT_EQ(grid.GetCell(1, 4)->GetFont(), grid.GetDefaultCell(false, false)->GetFont());
}

TEST(GridModel, ACellFallsBackOnItsDefaultCell) {
  CGridModel grid(2, 2, 1, 0);
  CGridCellBase* pCell = grid.GetCell(1, 1);
  // Colours report the marker; drawing resolves it.
  EXPECT_EQ(pCell->GetBackClr(), CLR_DEFAULT);
  EXPECT_EQ(pCell->GetTextClr(), CLR_DEFAULT);
  pCell->SetMarginL(GV_MARGIN_DEFAULT);
  EXPECT_EQ(pCell->GetMarginL(), grid.GetDefaultCell(false, false)->GetMarginL());
  pCell->SetMarginL(-1);
  EXPECT_EQ(pCell->GetMarginL(), -1);
  pCell->SetFormat(static_cast<unsigned>(GV_MARGIN_DEFAULT));
  EXPECT_EQ(pCell->GetFormat(), 0x8824u);
  grid.GetDefaultCell(false, false)->SetFormat(0x8005);
  EXPECT_EQ(pCell->GetFormat(), 0x8005u);
  EXPECT_EQ(pCell->GetText(), "");

  LOGFONT lf;
  lf.lfHeight = -9;
  pCell->SetFont(&lf);
  EXPECT_EQ(pCell->GetFontObject()->GetLogFont(), lf);
  pCell->SetFont(nullptr);
  EXPECT_TRUE(pCell->IsDefaultFont());
  EXPECT_EQ(pCell->GetFontObject(), grid.GetDefaultCell(false, false)->GetFontObject());

  // Without a screen, text is measured as the default cell's size.
  EXPECT_EQ(grid.GetTextExtent(1, 1, "lo que sea"), CSize(40, 16));

  pCell->SetText("x");
  pCell->SetData(7);
  pCell->SetState(GVIS_READONLY);
  pCell->Reset();
  EXPECT_EQ(pCell->GetText(), "");
  EXPECT_EQ(pCell->GetData(), 7);  // the data word survives a reset
  EXPECT_EQ(pCell->GetState(), 0u);
}

TEST(GridModel, InsertRowNotifiesAfterTheRowExists) {
  CGridModel grid;
  BuildPoemLayout(grid, 3);
  grid.SetRowHeight(3, 33);
  CRecordingOwner owner;
  grid.SetOwner(&owner);
  int nRowsSeen = -1;
  owner.m_onNotify = [&](const GV_CELLNOTIFY&) { nRowsSeen = grid.GetRowCount(); };

  EXPECT_EQ(grid.InsertRow("", 0), -1);  // inside the fixed rows
  EXPECT_EQ(grid.InsertRow("", 9), -1);
  EXPECT_TRUE(owner.m_log.empty());

  EXPECT_EQ(grid.InsertRow("", 4), 4);  // the row count appends
  EXPECT_EQ(nRowsSeen, 5);
  ASSERT_EQ(owner.m_log.size(), 1u);
  EXPECT_EQ(owner.m_log[0].code, LVN_INSERTITEM);
  EXPECT_EQ(owner.m_log[0].row, 4);
  EXPECT_EQ(owner.m_log[0].col, -1);
  EXPECT_EQ(grid.GetRowHeight(4), 33);  // the height of the row above

  EXPECT_EQ(grid.InsertRow(""), 5);
  EXPECT_EQ(grid.GetRowCount(), 6);
  // A new row is made of default cells, and the grid-wide state stays.
  EXPECT_EQ(grid.GetCellPoema(5), nullptr);
  EXPECT_EQ(grid.GetItemState(5, 1), GVIS_FIXED | GVIS_FIXEDCOL);
}

TEST(GridModel, InsertAndDeleteKeepTheFocusOnItsRow) {
  CGridModel grid;
  BuildPoemLayout(grid, 4);
  grid.SetItemText(3, 1, "tercero");
  grid.SetFocusCell(3, 3);

  EXPECT_EQ(grid.InsertRow("", 2), 2);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(4, 3));
  EXPECT_EQ(grid.GetItemText(4, 1), "tercero");
  EXPECT_TRUE(grid.GetCell(4, 3)->IsFocused());

  EXPECT_TRUE(grid.DeleteRow(1));
  EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 3));
  EXPECT_EQ(grid.GetActualRow(), 3);
  EXPECT_TRUE(grid.DeleteRow(3));
  EXPECT_FALSE(grid.GetFocusCell().IsValid());
  EXPECT_EQ(grid.GetActualRow(), -1);
}

TEST(GridModel, DeleteRowNotifiesWhileTheRowCanStillBeRead) {
  CGridModel grid;
  BuildPoemLayout(grid, 3);
  grid.SetItemText(2, 1, "segundo verso");
  CRecordingOwner owner;
  grid.SetOwner(&owner);
  std::string seen;
  owner.m_onNotify = [&](const GV_CELLNOTIFY& n) { seen = grid.GetItemText(n.iRow, 1); };

  EXPECT_FALSE(grid.DeleteRow(4));
  EXPECT_TRUE(owner.m_log.empty());

  EXPECT_TRUE(grid.DeleteRow(2));
  EXPECT_EQ(seen, "segundo verso");
  ASSERT_EQ(owner.m_log.size(), 1u);
  EXPECT_EQ(owner.m_log[0].code, LVN_DELETEITEM);
  EXPECT_EQ(owner.m_log[0].row, 2);
  EXPECT_EQ(grid.GetRowCount(), 3);
  EXPECT_NE(grid.GetItemText(2, 1), "segundo verso");
}

TEST(GridModel, DeleteRowSurvivesAnOwnerThatShrinksTheGrid) {
  CGridModel grid(5, 2, 1, 0);
  CRecordingOwner owner;
  grid.SetOwner(&owner);
  owner.m_onNotify = [&](const GV_CELLNOTIFY&) { grid.SetRowCount(2); };
  EXPECT_FALSE(grid.DeleteRow(4));
  EXPECT_EQ(grid.GetRowCount(), 2);
}

TEST(GridModel, PoemLookupsFindTheVerseCell) {
  CGridModel grid;
  BuildPoemLayout(grid, 2);
  EXPECT_EQ(grid.GetCellPoema(0), nullptr);  // the header's column 1 is plain
  EXPECT_EQ(grid.GetCellPoema(1), grid.GetCell(1, 1));
  EXPECT_EQ(grid.GetCellFirstSilaba(2), grid.GetCell(2, 2));
  EXPECT_EQ(grid.GetCellFirstSilaba(0), nullptr);
  EXPECT_TRUE(grid.GetCell(1, 1)->IsPoema());

  EXPECT_FALSE(grid.GetCell(1, 1)->IsFixedNoPoema(1));  // fixed, but the verse
  EXPECT_TRUE(grid.GetCell(1, 2)->IsFixedNoPoema(1));
  EXPECT_TRUE(grid.GetCell(0, 1)->IsFixedNoPoema(0));
  EXPECT_FALSE(grid.GetCell(1, 5)->IsFixedNoPoema(1));  // not fixed
}

TEST(GridModel, ModifiedFlags) {
  CGridModel grid(3, 3, 1, 1);
  grid.SetModified(true, -1, -1);
  EXPECT_TRUE(grid.GetModified(-1, -1));
  grid.SetModified(true, 2, 2);
  EXPECT_TRUE(grid.GetModified(2, 2));
  EXPECT_FALSE(grid.GetModified(1, 2));
  grid.SetModified(false, 2, 2);
  EXPECT_FALSE(grid.GetModified(2, 2));
  EXPECT_TRUE(grid.GetModified());

  grid.SetModified(true, 1, 1);
  grid.SetModified(true, 2, 1);
  grid.SetModified(false);  // clears the grid and every cell
  EXPECT_FALSE(grid.GetModified());
  EXPECT_FALSE(grid.GetModified(1, 1));
  EXPECT_FALSE(grid.GetCell(2, 1)->IsModified());

  grid.SetModified(true, 1, 2);  // a cell marks the grid too
  EXPECT_TRUE(grid.GetModified(0, 0));
}

TEST(GridModel, ItemsReadAndWriteByMask) {
  CGridModel grid(2, 2);
  GV_ITEM item;
  item.row = 1;
  item.col = 1;
  item.mask = GVIF_TEXT | GVIF_BKCLR | GVIF_FORMAT | GVIF_MARGINT | GVIF_PARAM;
  item.strText = "alma";
  item.crBkClr = RGB(192, 255, 192);
  item.nFormat = 0x8005;
  item.nMarginT = static_cast<unsigned>(-1);
  item.lParam = 99;
  item.crFgClr = RGB(9, 9, 9);  // not in the mask
  ASSERT_TRUE(grid.SetItem(&item));
  EXPECT_EQ(grid.GetItemText(1, 1), "alma");
  EXPECT_EQ(grid.GetItemFgColour(1, 1), CLR_DEFAULT);

  GV_ITEM out;
  out.row = 1;
  out.col = 1;
  out.mask = GVIF_TEXT | GVIF_BKCLR | GVIF_FORMAT | GVIF_MARGINT | GVIF_PARAM | GVIF_FONT;
  ASSERT_TRUE(grid.GetItem(&out));
  EXPECT_EQ(out.strText, "alma");
  EXPECT_EQ(out.crBkClr, RGB(192, 255, 192));
  EXPECT_EQ(out.nFormat, 0x8005u);
  EXPECT_EQ(static_cast<int>(out.nMarginT), -1);
  EXPECT_EQ(out.lParam, 99);
  EXPECT_EQ(out.lfFont, *grid.GetDefaultCell(false, false)->GetFont());

  out.row = 5;
  EXPECT_FALSE(grid.GetItem(&out));
  EXPECT_FALSE(grid.SetItem(&out));
}

TEST(GridModel, SelectionFollowsTheSelectedBits) {
  CGridModel grid;
  BuildPoemLayout(grid, 5);
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(6, 25, -1, -1));
  EXPECT_FALSE(grid.GetSelectedCellRange().IsValid());

  // Fixed rows and columns are raised to the first non-fixed ones.
  grid.SetSelectedRange(2, 0, 3, 24);
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(2, 3, 3, 24));
  EXPECT_EQ(grid.GetSelectedCount(), 2 * 22);
  EXPECT_TRUE(grid.IsCellSelected(2, 3));
  EXPECT_FALSE(grid.IsCellSelected(2, 1));

  grid.SetItemState(3, 24, grid.GetItemState(3, 24) & ~GVIS_SELECTED);
  EXPECT_EQ(grid.GetSelectedCount(), 2 * 22 - 1);

  grid.SetFocusCell(2, 3);
  grid.ResetSelectedRange();
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  EXPECT_FALSE(grid.IsCellSelected(2, 3));
  EXPECT_FALSE(grid.GetFocusCell().IsValid());

  grid.SelectAllCells();
  EXPECT_EQ(grid.GetSelectedCount(), 5 * 22);
  grid.EnableSelection(false);
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  grid.SelectAllCells();
  EXPECT_EQ(grid.GetSelectedCount(), 0);
}

TEST(GridModel, SelectionKeepsRowsApartBeyond65535) {
  CGridModel grid(70000, 2, 0, 0);
  // Rows 3 and 65539 agree in their low 16 bits; both are remembered, and
  // deselecting one keeps the other.
  grid.SetItemState(3, 1, GVIS_SELECTED);
  grid.SetItemState(65539, 1, GVIS_SELECTED);
  EXPECT_EQ(grid.GetSelectedCount(), 2);
  grid.SetItemState(3, 1, 0);
  EXPECT_EQ(grid.GetSelectedCount(), 1);
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(65539, 1, 65539, 1));
}

TEST(GridModel, FocusMovesOutOfTheFixedCells) {
  CGridModel grid;
  BuildPoemLayout(grid, 3);
  EXPECT_EQ(grid.SetFocusCell(2, 1), CCellID());
  EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 3));
  EXPECT_EQ(grid.SetFocusCell(0, 7), CCellID(2, 3));
  EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 7));
  EXPECT_FALSE(grid.GetCell(2, 3)->IsFocused());
  EXPECT_TRUE(grid.GetCell(1, 7)->IsFocused());
}

TEST(GridModel, DeleteAllItemsEmptiesEverything) {
  CGridModel grid;
  BuildPoemLayout(grid, 3);
  grid.SetFocusCell(1, 3);
  grid.SetSelectedRange(1, 3, 2, 4);
  EXPECT_TRUE(grid.DeleteAllItems());
  EXPECT_EQ(grid.GetRowCount(), 0);
  EXPECT_EQ(grid.GetColumnCount(), 0);
  EXPECT_EQ(grid.GetFixedRowCount(), 0);
  EXPECT_EQ(grid.GetFixedColumnCount(), 0);
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  EXPECT_FALSE(grid.GetFocusCell().IsValid());
  EXPECT_EQ(grid.GetVirtualHeight(), 0);
}

TEST(GridModel, SizesAddUp) {
  CGridModel grid(4, 3, 1, 2);
  grid.SetRowHeight(0, 20);
  grid.SetRowHeight(1, 17);
  grid.SetRowHeight(2, 0);
  grid.SetRowHeight(3, 17);
  grid.SetColumnWidth(0, 24);
  grid.SetColumnWidth(1, 272);
  grid.SetColumnWidth(2, 39);
  EXPECT_EQ(grid.GetFixedRowHeight(), 20);
  EXPECT_EQ(grid.GetFixedColumnWidth(), 296);
  EXPECT_EQ(grid.GetVirtualHeight(), 54);
  EXPECT_EQ(grid.GetVirtualWidth(), 335);
}

// The total height is kept between changes; every way a row's height changes
// must show in it at once.
TEST(GridModel, VirtualHeightFollowsEveryChangeOfTheRows) {
  CGridModel grid(4, 3, 1, 1);
  auto sum = [&grid] {
    int n = 0;
    for (int r = 0; r < grid.GetRowCount(); ++r) n += grid.GetRowHeight(r);
    return n;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"first ask", [] {}},
      {"one row taller", [&] { grid.SetRowHeight(2, 40); }},
      {"a row inserted", [&] { grid.InsertRow("", 1); }},
      {"a row inserted at the end", [&] { grid.InsertRow(""); }},
      {"a row deleted", [&] { grid.DeleteRow(2); }},
      {"the grid grown", [&] { grid.SetRowCount(9); }},
      {"the grid shrunk", [&] { grid.SetRowCount(3); }},
      {"one row hidden", [&] { grid.SetRowHeight(1, 0); }},
      {"everything deleted", [&] { grid.DeleteAllItems(); }},
  };
  for (const auto& [what, step] : steps) {
    step();
    EXPECT_EQ(grid.GetVirtualHeight(), sum()) << what;
    EXPECT_EQ(grid.GetVirtualHeight(), sum()) << what << ", asked again";
  }
}

namespace {

// Runs out of memory after a set number of cells.
class CFailingCell : public CGridCell {
 public:
  static int s_nLeft;
  CFailingCell() {
    if (s_nLeft-- <= 0) throw std::bad_alloc();
  }
};
int CFailingCell::s_nLeft = 0;

}  // namespace

TEST(GridModel, RunningOutOfMemoryIsAResultAndKeepsFinishedRows) {
  CGridModel grid(1, 4);
  grid.SetDefaultCellType(GridCellClass<CFailingCell>());
  CFailingCell::s_nLeft = 10;  // two more rows and a half
  EXPECT_FALSE(grid.SetRowCount(6));
  EXPECT_EQ(grid.GetRowCount(), 3);
  EXPECT_EQ(grid.GetRowHeight(2), grid.GetDefaultCell(false, false)->GetHeight());
  EXPECT_EQ(grid.GetRowHeight(3), -1);
  ASSERT_NE(grid.GetCell(2, 3), nullptr);

  CFailingCell::s_nLeft = 4;  // not enough for a column in every row
  EXPECT_FALSE(grid.SetColumnCount(6));
  EXPECT_EQ(grid.GetColumnCount(), 4);
  EXPECT_EQ(grid.GetCell(0, 4), nullptr);

  CFailingCell::s_nLeft = 2;
  EXPECT_EQ(grid.InsertRow("", 1), -1);
  EXPECT_EQ(grid.GetRowCount(), 3);
}

// Cells that look alike share one look; changing one cell leaves the cells
// that shared its look as they were, and the looks go with their cells.
TEST(GridModel, CellsShareTheirLookWithoutSharingChanges) {
  const size_t nAntes = CCellLookRef::CountLooks();
  {
    CGridModel grid(50, 20, 1, 1);
    LOGFONT lf;
    lf.lfHeight = -11;
    SetFaceName(lf, "Comic Sans MS");
    for (int r = 1; r < 50; ++r)
      for (int c = 1; c < 20; ++c) {
        CGridCellBase* pCell = grid.GetCell(r, c);
        pCell->SetFormat(0x8005);
        pCell->SetBackClr(RGB(192, 255, 192));
        pCell->SetFont(&lf);
        pCell->SetMarginT(-1);
      }
    // 931 cells alike, a handful of looks.
    EXPECT_LT(CCellLookRef::CountLooks(), nAntes + 12);
    EXPECT_EQ(grid.GetCell(1, 1)->GetFont(), grid.GetCell(49, 19)->GetFont());

    CGridCellBase* pUna = grid.GetCell(2, 2);
    pUna->SetBackClr(RGB(255, 255, 255));
    lf.lfHeight = -9;
    pUna->SetFont(&lf);
    pUna->SetMarginL(1);
    EXPECT_EQ(pUna->GetBackClr(), RGB(255, 255, 255));
    EXPECT_EQ(pUna->GetFont()->lfHeight, -9);
    EXPECT_EQ(pUna->GetMarginL(), 1);
    const CGridCellBase* pOtra = grid.GetCell(2, 3);
    EXPECT_EQ(pOtra->GetBackClr(), RGB(192, 255, 192));
    EXPECT_EQ(pOtra->GetFont()->lfHeight, -11);
    EXPECT_EQ(pOtra->GetMarginL(), grid.GetDefaultCell(false, false)->GetMarginL());
    EXPECT_EQ(pOtra->GetMarginT(), -1);
    EXPECT_EQ(pOtra->GetFormat(), 0x8005u);

    // A copy takes the look; a reset drops all but the format.
    grid.GetCell(3, 3)->Assign(*pUna);
    EXPECT_EQ(grid.GetCell(3, 3)->GetFont()->lfHeight, -9);
    grid.GetCell(3, 3)->Reset();
    EXPECT_TRUE(grid.GetCell(3, 3)->IsDefaultFont());
    EXPECT_EQ(grid.GetCell(3, 3)->GetBackClr(), CLR_DEFAULT);
    EXPECT_EQ(grid.GetCell(3, 3)->GetFormat(), 0x8005u);
    EXPECT_EQ(grid.GetCell(3, 3)->GetGrid(), &grid);

    // Cells of another grid look alike but belong to theirs.
    CGridModel otra(2, 2, 1, 1);
    EXPECT_EQ(otra.GetCell(1, 1)->GetGrid(), &otra);
    EXPECT_EQ(grid.GetCell(1, 0)->GetGrid(), &grid);
  }
  EXPECT_EQ(CCellLookRef::CountLooks(), nAntes);
}
