#include "grid/GridPrint.h"

#include "grid/GridCell.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace

// --- Cells on paper

void GetPrintColours(const CGridCellBase& cell, int nRow, bool bShadedPrintOut, int nNumColors, COLORREF& crBack,
                     COLORREF& crText) {
  const CGridDefaultCell* pDefault = cell.GetDefaultCell();
  if (!pDefault) {
    crBack = CLR_DEFAULT;
    crText = kBlack;
    return;
  }
  // The verse cell lies in a fixed column but prints like a normal cell.
  ::GetPrintColours(cell.IsFixedNoPoema(nRow), cell.GetBackClr(), cell.GetTextClr(), pDefault->GetBackClr(),
                    pDefault->GetTextClr(), bShadedPrintOut, nNumColors, crBack, crText);
}

bool PrintCell(CGridCellBase& cell, CPrintDC* pDC, int nRow, int nCol, CRect rect, bool bShadedPrintOut) {
  CGridModel* pGrid = cell.GetGrid();
  if (!pGrid || !pDC) return false;
  if (rect.Width() <= 0 || rect.Height() <= 0) return false;

  CCeldaPapel papel;
  GetPrintColours(cell, nRow, bShadedPrintOut, pDC->GetNumColors(), papel.crBack, papel.crText);
  if (papel.crText == CLR_DEFAULT) {
    const CGridDefaultCell* pDefault = cell.GetDefaultCell();
    papel.crText = pDefault && pDefault->GetTextClr() != CLR_DEFAULT ? pDefault->GetTextClr() : kBlack;
  }
  const std::string strText = cell.GetTextAt(nRow, nCol);
  papel.strText = strText;
  papel.pFont = cell.GetFontObject();
  // Cells carry no images in this program, so there is none to place.
  papel.nFormat = cell.GetFormat();
  papel.nMargin = cell.GetMarginL();
  papel.bFramed = cell.IsFixedNoPoema(nRow);
  PrintCellOnPaper(pDC, papel, rect, pGrid->GetGridLines() != GVL_NONE);
  return true;
}

// --- CGridPrint

// The grid seen as a print source.
class CGridPrint::CFuenteGrid : public CFuenteImpresion {
 public:
  explicit CFuenteGrid(CGridModel& grid) : m_Grid(grid) {}
  int GetRowCount() const override { return m_Grid.GetRowCount(); }
  int GetColumnCount() const override { return m_Grid.GetColumnCount(); }
  int GetFixedRowCount() const override { return m_Grid.GetFixedRowCount(); }
  int GetFixedColumnCount() const override { return m_Grid.GetFixedColumnCount(); }
  int GetRowHeight(int nRow) const override { return m_Grid.GetRowHeight(nRow); }
  int GetColumnWidth(int nCol) const override { return m_Grid.GetColumnWidth(nCol); }
  int GetGridLines() const override { return m_Grid.GetGridLines(); }
  int GetVirtualWidth() const override { return m_Grid.GetVirtualWidth(); }
  int GetFixedRowHeight() const override { return m_Grid.GetFixedRowHeight(); }
  int GetFixedColumnWidth() const override { return m_Grid.GetFixedColumnWidth(); }
  void PrintCell(CPrintDC* pDC, int nRow, int nCol, const CRect& rect, bool bShadedPrintOut) override {
    if (CGridCellBase* pCell = m_Grid.GetCell(nRow, nCol)) ::PrintCell(*pCell, pDC, nRow, nCol, rect, bShadedPrintOut);
  }

 private:
  CGridModel& m_Grid;
};

CGridPrint::CGridPrint(CGridModel& grid, QWidget* pWnd)
    : CImpresion(nullptr, pWnd), m_pFuenteGrid(std::make_unique<CFuenteGrid>(grid)) {
  SetFuente(m_pFuenteGrid.get());
}

CGridPrint::~CGridPrint() = default;

// --- The program's print command

metrova::CResultado ImprimePoemaPdf(CGridModel& grid, const QString& strPath) {
  CGridPrint print(grid, nullptr);
  SetPoemaPrintMargins(print);
  return print.PrintToPdf(strPath, DMORIENT_LANDSCAPE, kTituloImpresion, kDocumentoImpresion);
}
