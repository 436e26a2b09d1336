// The worksheet in memory: range texts, the order in which formats override
// each other, shared edges, frames and values.
#include <gtest/gtest.h>

#include <optional>

#include "platform/Hoja.h"

namespace {

struct CasoRango {
  const char* texto;
  bool bValido;
  bool bColumnas;
  int nFila1, nCol1, nFila2, nCol2;  // 0-based
};

TEST(HojaRange, ParsesCellsRectanglesAndColumns) {
  const int U = kHojaFilas - 1;
  const CasoRango casos[] = {
      {"C7", true, false, 6, 2, 6, 2},
      {"B2:B15", true, false, 1, 1, 14, 1},
      {"B2:Y7", true, false, 1, 1, 6, 24},
      {"A:A", true, true, 0, 0, U, 0},
      {"C:Y", true, true, 0, 2, U, 24},
      {"a:z", true, true, 0, 0, U, 25},
      {"AA10", true, false, 9, 26, 9, 26},
      {"XFD1048576", true, false, U, 16383, U, 16383},
      // Corners in the wrong order name the same rectangle.
      {"B2:B1", true, false, 0, 1, 1, 1},
      {"Y1:B2", true, false, 0, 1, 1, 24},
      {"Y:C", true, true, 0, 2, U, 24},
      {"", false, false, 0, 0, 0, 0},
      {"B", false, false, 0, 0, 0, 0},
      {"7", false, false, 0, 0, 0, 0},
      {"B0", false, false, 0, 0, 0, 0},
      {"B2:", false, false, 0, 0, 0, 0},
      {"B2:C", false, false, 0, 0, 0, 0},
      {"A:1", false, false, 0, 0, 0, 0},
      {"A1:B2:C3", false, false, 0, 0, 0, 0},
      {"B2 ", false, false, 0, 0, 0, 0},
      {"XFE1", false, false, 0, 0, 0, 0},
      {"A1048577", false, false, 0, 0, 0, 0},
      {"ABCD1", false, false, 0, 0, 0, 0},
  };
  // Each case runs on the same sheet, which is what lets the final check show that parsing alone
  // left no cells behind.
  CHoja hoja;
  for (const CasoRango& c : casos) {
    SCOPED_TRACE(c.texto);
    // The corners are swapped into order, so "Y1:B2" gives rows 0..1 and columns 1..24, the same
    // rectangle as "B1:Y2".
    const CRangoHoja r = hoja.Range(c.texto);
    // ASSERT_EQ ends the test at the first wrong validity, because the coordinate checks below
    // would be meaningless. Invalid cases hold zeros that are never compared.
    ASSERT_EQ(r.IsValid(), c.bValido);
    if (!c.bValido) continue;
    EXPECT_EQ(r.IsColumnas(), c.bColumnas);
    EXPECT_EQ(r.GetPrimeraFila(), c.nFila1);
    EXPECT_EQ(r.GetPrimeraColumna(), c.nCol1);
    EXPECT_EQ(r.GetUltimaFila(), c.nFila2);
    EXPECT_EQ(r.GetUltimaColumna(), c.nCol2);
  }
  // Range only parses text into coordinates. A cell is made only when a value or format is written
  // through the range.
  EXPECT_TRUE(hoja.CountCeldas() == 0) << "taking a range creates no cell";
}

// A cell by its numbers is the cell its text names; outside the sheet there
// is none.
TEST(HojaRange, CellByNumbersIsTheCellByText) {
  CHoja hoja;
  const struct {
    int nFila, nColumna;
    const char* texto;  // nullptr: outside the sheet
  } casos[] = {
      {0, 0, "A1"},     {1, 2, "C2"},     {9, 26, "AA10"},          {kHojaFilas - 1, kHojaColumnas - 1, "XFD1048576"},
      {-1, 0, nullptr}, {0, -1, nullptr}, {kHojaFilas, 0, nullptr}, {0, kHojaColumnas, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.nFila << ", " << c.nColumna);
    // Cell takes a 0-based row and then a 0-based column, so (9, 26) must match the text "AA10".
    // Any negative index, or one equal to kHojaFilas or kHojaColumnas, gives an invalid range.
    const CRangoHoja r = hoja.Cell(c.nFila, c.nColumna);
    ASSERT_EQ(r.IsValid(), c.texto != nullptr);
    if (!c.texto) continue;
    const CRangoHoja t = hoja.Range(c.texto);
    EXPECT_FALSE(r.IsColumnas());
    EXPECT_EQ(r.GetPrimeraFila(), t.GetPrimeraFila());
    EXPECT_EQ(r.GetUltimaFila(), t.GetUltimaFila());
    EXPECT_EQ(r.GetPrimeraColumna(), t.GetPrimeraColumna());
    EXPECT_EQ(r.GetUltimaColumna(), t.GetUltimaColumna());
  }
  // Writing through Cell(1, 2) creates C2, the first and only cell on this sheet.
  ASSERT_TRUE(hoja.Cell(1, 2).SetValue("x"));
  ASSERT_TRUE(hoja.GetCelda(1, 2));
  EXPECT_EQ(hoja.GetCelda(1, 2)->m_strTexto, "x");
  EXPECT_EQ(hoja.CountCeldas(), 1u);
}

// Column names count in base 26 with no zero digit. A..Z are 0..25 and AA..ZZ are 26..701, since
// 26 + 26*26 - 1 = 701, so 702 is AAA.
TEST(HojaRange, ColumnNamesRoundTrip) {
  EXPECT_EQ(HojaColumnName(0), "A");
  EXPECT_EQ(HojaColumnName(25), "Z");
  EXPECT_EQ(HojaColumnName(26), "AA");
  EXPECT_EQ(HojaColumnName(701), "ZZ");
  EXPECT_EQ(HojaColumnName(702), "AAA");
  EXPECT_EQ(HojaColumnName(16383), "XFD");
  CHoja hoja;
  // Each name is fed back through Range with row 1, and must parse to the column it came from.
  for (int c : {0, 1, 25, 26, 51, 700, 701, 702, 16383})
    EXPECT_EQ(hoja.Range(HojaColumnName(c) + "1").GetPrimeraColumna(), c) << c;
}

TEST(HojaRange, InvalidRangesAndValuesChangeNothing) {
  CHoja hoja;
  // "B0" is invalid because rows start at 1. Every setter on an invalid range returns false.
  CRangoHoja malo = hoja.Range("B0");
  EXPECT_FALSE(malo.SetValue("x"));
  EXPECT_FALSE(malo.SetColumnWidth(5));
  EXPECT_FALSE(malo.Interior().SetColorIndex(3));
  EXPECT_FALSE(malo.Borders().SetLineStyle(kHojaLineaContinua));
  EXPECT_FALSE(malo.BorderAround(kHojaLineaContinua, kHojaGrosorFino, 1));
  EXPECT_FALSE(malo.Font().SetName("Arial"));

  // B2 is a valid range, but each argument here is out of range: colour indexes 0 and 57 lie
  // outside the palette, line style 77 and weight 3 are unknown, and widths -1 and 256 are
  // refused. An empty font name is refused too.
  CRangoHoja b2 = hoja.Range("B2");
  EXPECT_FALSE(b2.Interior().SetColorIndex(57));
  EXPECT_FALSE(b2.Interior().SetColorIndex(0));
  EXPECT_FALSE(b2.Borders().SetColorIndex(99));
  EXPECT_FALSE(b2.Borders().SetLineStyle(77));
  EXPECT_FALSE(b2.BorderAround(kHojaLineaContinua, 3, 1));
  EXPECT_FALSE(b2.BorderAround(kHojaLineaContinua, kHojaGrosorFino, 60));
  EXPECT_FALSE(b2.SetHorizontalAlignment(12345));
  EXPECT_FALSE(b2.SetColumnWidth(-1));
  EXPECT_FALSE(b2.SetColumnWidth(256));
  EXPECT_FALSE(b2.Font().SetName(""));
  // Values can only be written to cells, so a whole-column range refuses them.
  EXPECT_FALSE(hoja.Range("B:B").SetValue("x")) << "values over whole columns are not modelled";
  // A refused call must leave nothing behind, not even an empty cell or column entry.
  EXPECT_TRUE(hoja.CountCeldas() == 0);
  EXPECT_TRUE(hoja.GetColumnas().empty());
}

// Indexes 1..56 give a 0xRRGGBB colour, and 0 and 57 give -1, the same bounds that SetColorIndex
// refuses above.
TEST(HojaPalette, TheExportColoursHaveTheirDefaultValues) {
  EXPECT_EQ(HojaPaletteColor(1), 0x000000);
  EXPECT_EQ(HojaPaletteColor(3), 0xFF0000);
  EXPECT_EQ(HojaPaletteColor(10), 0x008000);
  EXPECT_EQ(HojaPaletteColor(15), 0xC0C0C0);
  EXPECT_EQ(HojaPaletteColor(35), 0xCCFFCC);
  EXPECT_EQ(HojaPaletteColor(36), 0xFFFF99);
  EXPECT_EQ(HojaPaletteColor(37), 0x99CCFF);
  EXPECT_EQ(HojaPaletteColor(48), 0x969696);
  EXPECT_EQ(HojaPaletteColor(56), 0x333333);
  EXPECT_EQ(HojaPaletteColor(0), -1);
  EXPECT_EQ(HojaPaletteColor(57), -1);
}

// Each step overwrites only the property it sets. Trace: B2 gets fill 36 (FFFF99), then centred
// alignment, then no fill (-1), and the alignment survives. C3 gets 36 and then 35, ending CCFFCC.
TEST(HojaFormat, LaterStepsOverrideEarlierOnesPropertyByProperty) {
  CHoja hoja;
  hoja.Range("B2:C3").Interior().SetColorIndex(36);
  hoja.Range("C3:D3").Interior().SetColorIndex(35);
  hoja.Range("B2").SetHorizontalAlignment(kHojaAlineaCentro);
  hoja.Range("B2:B3").Interior().SetColorIndex(kHojaColorNinguno);
  EXPECT_EQ(hoja.GetCelda(1, 1)->m_formato.m_nRelleno, -1);
  EXPECT_EQ(hoja.GetCelda(1, 1)->m_formato.m_nAlineacion, kHojaAlineaCentro) << "the fill step left it";
  EXPECT_EQ(hoja.GetCelda(1, 2)->m_formato.m_nRelleno, 0xFFFF99);
  EXPECT_EQ(hoja.GetCelda(2, 2)->m_formato.m_nRelleno, 0xCCFFCC);
  EXPECT_EQ(hoja.GetCelda(2, 3)->m_formato.m_nRelleno, 0xCCFFCC);
  // A1 lies outside every range used, so no cell was made for it.
  EXPECT_FALSE(hoja.GetCelda(0, 0));
}

// A sheet copied or moved is a sheet of its own: what is done to one never
// lands in the other's cells.
TEST(HojaFormat, ACopyOrAMoveKeepsItsOwnCells) {
  CHoja hoja;
  hoja.Range("B2:C3").Interior().SetColorIndex(36);
  // The copy gets its own cells. Changing B2 and creating E5 in the copy leaves the original's B2
  // at FFFF99 and its E5 missing.
  CHoja copia = hoja;
  copia.Range("B2").Interior().SetColorIndex(35);
  copia.Range("E5").SetValue("nueva");
  EXPECT_EQ(hoja.GetCelda(1, 1)->m_formato.m_nRelleno, 0xFFFF99);
  EXPECT_EQ(copia.GetCelda(1, 1)->m_formato.m_nRelleno, 0xCCFFCC);
  EXPECT_FALSE(hoja.GetCelda(4, 4));
  ASSERT_TRUE(copia.GetCelda(4, 4));

  // The move carries over the copy's B2 (CCFFCC) and E5. After this line only movida is used.
  CHoja movida = std::move(copia);
  movida.Range("C3").Interior().SetColorIndex(35);
  EXPECT_EQ(movida.GetCelda(2, 2)->m_formato.m_nRelleno, 0xCCFFCC);
  EXPECT_EQ(movida.GetCelda(1, 1)->m_formato.m_nRelleno, 0xCCFFCC);
  EXPECT_EQ(hoja.GetCelda(2, 2)->m_formato.m_nRelleno, 0xFFFF99);
  // Copy assignment replaces hoja's cells with movida's. hoja's B2 becomes CCFFCC, and is then
  // reset to FFFF99 without reaching movida.
  hoja = movida;
  hoja.Range("B2").Interior().SetColorIndex(36);
  EXPECT_EQ(hoja.GetCelda(1, 1)->m_formato.m_nRelleno, 0xFFFF99);
  EXPECT_EQ(movida.GetCelda(1, 1)->m_formato.m_nRelleno, 0xCCFFCC);
}

TEST(HojaFormat, WholeColumnsFormatTheColumnAndTheCellsThatExist) {
  CHoja hoja;
  hoja.Range("C5").Interior().SetColorIndex(37);
  // C:Y covers column indexes 2..24, the bounds of the loop below.
  CRangoHoja cy = hoja.Range("C:Y");
  ASSERT_TRUE(cy.SetColumnWidth(6.0));
  ASSERT_TRUE(cy.SetHorizontalAlignment(kHojaAlineaCentro));
  // The existing cell keeps its fill and takes the alignment.
  EXPECT_EQ(hoja.GetCelda(4, 2)->m_formato.m_nRelleno, 0x99CCFF);
  EXPECT_EQ(hoja.GetCelda(4, 2)->m_formato.m_nAlineacion, kHojaAlineaCentro);
  for (int c = 2; c <= 24; ++c) {
    ASSERT_NE(hoja.GetColumna(c), nullptr) << c;
    EXPECT_EQ(hoja.GetColumna(c)->m_dAncho, 6.0);
    EXPECT_EQ(hoja.GetColumna(c)->m_formato.m_nAlineacion, kHojaAlineaCentro);
  }
  // Columns outside the range, B (1) and Z (25), get no column entry.
  EXPECT_EQ(hoja.GetColumna(1), nullptr);
  EXPECT_EQ(hoja.GetColumna(25), nullptr);
  EXPECT_EQ(hoja.CountCeldas(), 1u) << "no cell is made for a whole column";

  // A cell made later starts from its column's format.
  hoja.Range("D9").SetValue("x");
  // D9 is made after the column step. It starts from column D's format, so it is centred. A9, in
  // an unformatted column, starts general.
  EXPECT_EQ(hoja.GetCelda(8, 3)->m_formato.m_nAlineacion, kHojaAlineaCentro);
  hoja.Range("A9").SetValue("x");
  EXPECT_EQ(hoja.GetCelda(8, 0)->m_formato.m_nAlineacion, kHojaAlineaGeneral);

  // Width belongs to the column only, also when asked through a cell.
  hoja.Range("B7").SetColumnWidth(42.14);
  // The width goes to column B's entry, whose m_bFormato stays false because only the width was
  // set. Row 7 gets no cell.
  EXPECT_EQ(hoja.GetColumna(1)->m_dAncho, 42.14);
  EXPECT_FALSE(hoja.GetColumna(1)->m_bFormato);
  EXPECT_FALSE(hoja.GetCelda(6, 1));

  // A whole-column font step reaches the existing cells C5 and A9 as well as each column entry
  // from A to Z, and it keeps widths set earlier.
  hoja.Range("A:Z").Font().SetName("Comic Sans MS");
  EXPECT_EQ(hoja.GetCelda(4, 2)->m_formato.m_strFuente, "Comic Sans MS");
  EXPECT_EQ(hoja.GetCelda(8, 0)->m_formato.m_strFuente, "Comic Sans MS");
  EXPECT_EQ(hoja.GetColumna(25)->m_formato.m_strFuente, "Comic Sans MS");
  EXPECT_EQ(hoja.GetColumna(1)->m_dAncho, 42.14) << "the font step kept the width";
}

TEST(HojaFormat, PatternColourEndsAutomatic) {
  CHoja hoja;
  CRangoHoja r = hoja.Range("B2");
  r.Interior().SetColorIndex(36);
  r.Interior().SetPatternColor(1);
  // SetPatternColor takes the colour as 0x00BBGGRR and stores it as 0xRRGGBB.
  EXPECT_EQ(hoja.GetCelda(1, 1)->m_formato.m_nColorTrama, 0x010000) << "0x00BBGGRR 1 is red 1";
  // An automatic pattern colour stores -1, and the fill is left as it was.
  r.Interior().SetPatternColorIndex(kHojaColorAutomatico);
  EXPECT_EQ(hoja.GetCelda(1, 1)->m_formato.m_nColorTrama, -1);
  EXPECT_EQ(hoja.GetCelda(1, 1)->m_formato.m_nRelleno, 0xFFFF99);
}

// The four edges of a cell as "style:colour" texts, left top right bottom;
// "-" for a cell that does not exist.
std::string Bordes(const CHoja& hoja, int f, int c) {
  // GetCelda returns an optional copy of the cell, empty when the cell was never made.
  const std::optional<CCeldaHoja> p = hoja.GetCelda(f, c);
  if (!p) return "-";
  std::string s;
  for (const CBordeHoja& b : p->m_formato.m_arrBordes) {
    if (!s.empty()) s += ' ';
    // An edge with no line prints "0" and no colour. Otherwise the style number is followed by the
    // colour. A negative colour is automatic, so solid automatic prints "1:auto" and dotted red
    // prints "-4118:FF0000".
    s += b.m_nEstilo == kHojaLineaNinguna ? "0" : std::to_string(b.m_nEstilo);
    if (b.m_nEstilo != kHojaLineaNinguna) {
      char color[16];
      // This gives six upper-case hex digits, which are used only when the colour is not negative.
      std::snprintf(color, sizeof color, ":%06X", static_cast<unsigned>(b.m_nColor));
      s += b.m_nColor < 0 ? ":auto" : color;
    }
  }
  return s;
}

TEST(HojaBorders, EveryEdgeOfTheRangeInnerOnesIncludedAndTheNeighboursShareThem) {
  CHoja hoja;
  CRangoHoja r = hoja.Range("B2:C3");
  // SetLineStyle draws all four edges of every cell in B2:C3, inner edges included, with an
  // automatic colour.
  ASSERT_TRUE(r.Borders().SetLineStyle(kHojaLineaContinua));
  const std::string todo = "1:auto 1:auto 1:auto 1:auto";
  EXPECT_EQ(Bordes(hoja, 1, 1), todo);
  EXPECT_EQ(Bordes(hoja, 1, 2), todo);
  EXPECT_EQ(Bordes(hoja, 2, 1), todo);
  EXPECT_EQ(Bordes(hoja, 2, 2), todo);
  // Outside, each neighbour gets only the edge it shares.
  EXPECT_EQ(Bordes(hoja, 1, 0), "0 0 1:auto 0");  // A2
  EXPECT_EQ(Bordes(hoja, 0, 2), "0 0 0 1:auto");  // C1
  EXPECT_EQ(Bordes(hoja, 2, 3), "1:auto 0 0 0");  // D3
  EXPECT_EQ(Bordes(hoja, 3, 1), "0 1:auto 0 0");  // B4
  EXPECT_EQ(Bordes(hoja, 0, 0), "-");             // A1: no shared edge
  EXPECT_EQ(Bordes(hoja, 3, 3), "-");             // D4

  // The colour keeps the style; a colour on an edge with no line draws it.
  ASSERT_TRUE(r.Borders().SetColorIndex(48));
  EXPECT_EQ(Bordes(hoja, 1, 1), "1:969696 1:969696 1:969696 1:969696");
  // F6 had no edges yet. A colour alone draws them as solid lines (style 1) in red.
  hoja.Range("F6").Borders().SetColorIndex(3);
  EXPECT_EQ(Bordes(hoja, 5, 5), "1:FF0000 1:FF0000 1:FF0000 1:FF0000");
  // The new style keeps the red that is already on each edge.
  hoja.Range("F6").Borders().SetLineStyle(kHojaLineaPuntos);
  EXPECT_EQ(Bordes(hoja, 5, 5), "-4118:FF0000 -4118:FF0000 -4118:FF0000 -4118:FF0000");
  // The automatic colour also reaches G6's left edge, because G6 shares it with F6's right edge.
  hoja.Range("F6").Borders().SetColorIndex(kHojaColorAutomatico);
  EXPECT_EQ(Bordes(hoja, 5, 6), "-4118:auto 0 0 0");  // G6
}

TEST(HojaBorders, BorderAroundSetsOnlyTheOuterEdges) {
  CHoja hoja;
  // Trace for B2:D4: B2 gets left and top, D4 gets right and bottom, C3 is never made, and the
  // neighbours A3 (right) and C5 (top) get the shared edges.
  ASSERT_TRUE(hoja.Range("B2:D4").BorderAround(kHojaLineaContinua, kHojaGrosorFino, 1, 1));
  EXPECT_EQ(Bordes(hoja, 1, 1), "1:000000 1:000000 0 0");  // B2
  EXPECT_EQ(Bordes(hoja, 1, 2), "0 1:000000 0 0");         // C2
  EXPECT_EQ(Bordes(hoja, 2, 2), "-") << "the middle cell is not touched";
  EXPECT_EQ(Bordes(hoja, 3, 3), "0 0 1:000000 1:000000");  // D4
  EXPECT_EQ(Bordes(hoja, 2, 0), "0 0 1:000000 0");         // A3
  EXPECT_EQ(Bordes(hoja, 4, 2), "0 1:000000 0 0");         // C5

  // A range of one row, and a single cell.
  hoja.Range("F2:H2").BorderAround(kHojaLineaPuntos, kHojaGrosorFino, 3, 3);
  // In a one-row range, the middle cell G2 gets only the top and bottom edges.
  EXPECT_EQ(Bordes(hoja, 1, 6), "0 -4118:FF0000 0 -4118:FF0000");  // G2
  hoja.Range("J2").BorderAround(kHojaLineaPuntos, kHojaGrosorFino, 10, 10);
  // A single cell gets all four edges, here in palette index 10, green.
  EXPECT_EQ(Bordes(hoja, 1, 9), "-4118:008000 -4118:008000 -4118:008000 -4118:008000");

  // The palette index wins over the colour; the colour counts when the index
  // is automatic (given as 0x00BBGGRR).
  hoja.Range("L2").BorderAround(kHojaLineaContinua, kHojaGrosorFino, 15, 15);
  EXPECT_EQ(Bordes(hoja, 1, 11), "1:C0C0C0 1:C0C0C0 1:C0C0C0 1:C0C0C0");
  // With an automatic index, the colour argument counts. It is given as 0x00BBGGRR, so 0x00FF8000
  // is stored as 0080FF.
  hoja.Range("N2").BorderAround(kHojaLineaContinua, kHojaGrosorFino, kHojaColorAutomatico, 0x00FF8000);
  EXPECT_EQ(Bordes(hoja, 1, 13), "1:0080FF 1:0080FF 1:0080FF 1:0080FF");
  // With no colour argument and an automatic index, the colour stays -1 (automatic), and the
  // medium weight is stored on the edge.
  hoja.Range("P2").BorderAround(kHojaLineaContinua, kHojaGrosorMedio, kHojaColorAutomatico);
  EXPECT_EQ(hoja.GetCelda(1, 15)->m_formato.m_arrBordes[kBordeIzquierdo],
            (CBordeHoja{kHojaLineaContinua, kHojaGrosorMedio, -1}));
}

// Trace: D3 and E3 are framed solid grey, so their shared edge is grey. D3's dotted red frame then
// takes E3's left edge. E3's dotted green frame takes D3's right edge back.
TEST(HojaBorders, TheLastWriteOfASharedEdgeDecidesBothSides) {
  CHoja hoja;
  // Two framed neighbours, then a dotted frame on the first, then the
  // second framed again: each later frame wins the shared edge.
  hoja.Range("D3").BorderAround(kHojaLineaContinua, kHojaGrosorFino, 15, 15);
  hoja.Range("E3").BorderAround(kHojaLineaContinua, kHojaGrosorFino, 15, 15);
  hoja.Range("D3").BorderAround(kHojaLineaPuntos, kHojaGrosorFino, 3, 3);
  EXPECT_EQ(Bordes(hoja, 2, 3), "-4118:FF0000 -4118:FF0000 -4118:FF0000 -4118:FF0000");
  EXPECT_EQ(Bordes(hoja, 2, 4), "-4118:FF0000 1:C0C0C0 1:C0C0C0 1:C0C0C0");
  hoja.Range("E3").BorderAround(kHojaLineaPuntos, kHojaGrosorFino, 10, 10);
  EXPECT_EQ(Bordes(hoja, 2, 3), "-4118:FF0000 -4118:FF0000 -4118:008000 -4118:FF0000");

  // A line style set on one side keeps the colour the shared edge has.
  hoja.Range("G3").Borders().SetColorIndex(48);
  // F3's right edge is G3's left edge and keeps 969696. Its left edge is E3's green right edge and
  // keeps 008000. The top and bottom had no colour, so they stay automatic.
  hoja.Range("F3").Borders().SetLineStyle(kHojaLineaContinua);
  EXPECT_EQ(Bordes(hoja, 2, 6), "1:969696 1:969696 1:969696 1:969696");
  EXPECT_EQ(Bordes(hoja, 2, 5), "1:008000 1:auto 1:969696 1:auto");
}

TEST(HojaBorders, WholeColumnsFrameTheColumnFormats) {
  CHoja hoja;
  hoja.Range("C4").SetValue("x");
  // A whole-column frame draws only the outer left and right sides: C's left edge, D's right edge,
  // and B's right edge, which B shares with C. No top or bottom is drawn, and the edge between C
  // and D stays empty.
  ASSERT_TRUE(hoja.Range("C:D").BorderAround(kHojaLineaContinua, kHojaGrosorFino, 1));
  EXPECT_EQ(hoja.GetColumna(2)->m_formato.m_arrBordes[kBordeIzquierdo].m_nColor, 0);
  EXPECT_EQ(hoja.GetColumna(2)->m_formato.m_arrBordes[kBordeDerecho].m_nEstilo, kHojaLineaNinguna);
  EXPECT_EQ(hoja.GetColumna(3)->m_formato.m_arrBordes[kBordeDerecho].m_nColor, 0);
  EXPECT_EQ(hoja.GetColumna(1)->m_formato.m_arrBordes[kBordeDerecho].m_nColor, 0) << "shared with B";
  EXPECT_EQ(hoja.GetColumna(2)->m_formato.m_arrBordes[kBordeSuperior].m_nEstilo, kHojaLineaNinguna);
  // The existing C4 takes only its left edge. The frame's top and bottom do not fall in its row.
  EXPECT_EQ(Bordes(hoja, 3, 2), "1:000000 0 0 0");  // C4, in the middle rows
}

struct CasoValor {
  const char* entrada;
  CCeldaHoja::Tipo nTipo;
  const char* texto;
  double dNumero;
  bool bComilla;
};

// A leading apostrophe makes text and sets the quote flag, and only the first apostrophe is
// removed, so "''x" becomes "'x". Plain integers, negatives and decimals become numbers. "1.", "
// 5", "10+1" and the 16-digit string stay text. An empty entry gives an empty cell.
TEST(HojaValue, ApostropheNumbersAndText) {
  const CasoValor casos[] = {
      {"'10+1", CCeldaHoja::kTexto, "10+1", 0, true},
      {"'8", CCeldaHoja::kTexto, "8", 0, true},
      {"'", CCeldaHoja::kTexto, "", 0, true},
      {"''x", CCeldaHoja::kTexto, "'x", 0, true},
      {"12", CCeldaHoja::kNumero, "", 12, false},
      {"-3", CCeldaHoja::kNumero, "", -3, false},
      {"2.5", CCeldaHoja::kNumero, "", 2.5, false},
      {"10+1", CCeldaHoja::kTexto, "10+1", 0, false},
      {"7-1", CCeldaHoja::kTexto, "7-1", 0, false},
      {"1.", CCeldaHoja::kTexto, "1.", 0, false},
      {" 5", CCeldaHoja::kTexto, " 5", 0, false},
      {"1234567890123456", CCeldaHoja::kTexto, "1234567890123456", 0, false},
      {"S\xEDlabas", CCeldaHoja::kTexto, "S\xEDlabas", 0, false},
      {"", CCeldaHoja::kVacia, "", 0, false},
  };
  for (const CasoValor& c : casos) {
    SCOPED_TRACE(c.entrada);
    // Each case gets a fresh sheet, so the quote flag of one case cannot leak into the next.
    CHoja hoja;
    ASSERT_TRUE(hoja.Range("C2").SetValue(c.entrada));
    const std::optional<CCeldaHoja> p = hoja.GetCelda(1, 2);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_nTipo, c.nTipo);
    EXPECT_EQ(p->m_strTexto, c.texto);
    // m_dNumero is checked only for number cells. Text and empty cases give 0 there as a
    // placeholder.
    if (c.nTipo == CCeldaHoja::kNumero) {
      EXPECT_EQ(p->m_dNumero, c.dNumero);
    }
    EXPECT_EQ(p->m_formato.m_bComilla, c.bComilla);
  }
}

TEST(HojaValue, ANewValueReplacesTheQuotePrefixAndKeepsTheFormat) {
  CHoja hoja;
  CRangoHoja r = hoja.Range("C2:D2");
  r.Interior().SetColorIndex(35);
  r.SetValue("'7-1");
  EXPECT_TRUE(hoja.GetCelda(1, 3)->m_formato.m_bComilla);
  // The new value "7" is a number, so it clears the quote flag set by "'7-1". The fill of 35 set
  // before stays on both cells.
  r.SetValue("7");
  EXPECT_FALSE(hoja.GetCelda(1, 3)->m_formato.m_bComilla);
  EXPECT_EQ(hoja.GetCelda(1, 3)->m_nTipo, CCeldaHoja::kNumero);
  EXPECT_EQ(hoja.GetCelda(1, 2)->m_formato.m_nRelleno, 0xCCFFCC);
}

}  // namespace
