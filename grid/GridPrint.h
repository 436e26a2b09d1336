// Printing the grid: the table printout of platform/Impresion.h over the
// grid's rows, columns and cells. A cell prints its text in its font and
// format, on paper coloured as GetPrintColours says; marks that cells draw
// on screen (syllable boxes, edge lines) do not print.
#pragma once

#include <memory>
#include <string>

#include <QString>

#include "grid/GridModel.h"
#include "platform/Impresion.h"

class QWidget;

// The colours a cell prints in. crBack CLR_DEFAULT means no fill; crText can
// be CLR_DEFAULT (a cell with its own background and no text colour), which
// PrintCell draws in the default cell's text colour.
void GetPrintColours(const CGridCellBase& cell, int nRow, bool bShadedPrintOut, int nNumColors, COLORREF& crBack,
                     COLORREF& crText);

// Prints one cell into its inclusive rectangle, the way every cell class
// prints: colours of GetPrintColours, a raised frame on fixed cells other
// than the verse, the text with the cell's format. Marks that cells draw on
// screen (syllable boxes, edge lines) do not print. False, printing
// nothing, without a grid or a context or with an empty rectangle.
bool PrintCell(CGridCellBase& cell, CPrintDC* pDC, int nRow, int nCol, CRect rect, bool bShadedPrintOut = true);

class CGridPrint : public CImpresion {
 public:
  // pWnd is the grid's window or the window it sits in: the print dialog's
  // parent, and where an empty title is looked up. It may be null.
  explicit CGridPrint(CGridModel& grid, QWidget* pWnd = nullptr);
  ~CGridPrint() override;

 private:
  class CFuenteGrid;
  std::unique_ptr<CFuenteGrid> m_pFuenteGrid;
};

// The program's print command over a grid that shows the poem: landscape
// pages under the program's heading, into a PDF file without a dialog.
metrova::CResultado ImprimePoemaPdf(CGridModel& grid, const QString& strPath);
