#include "grid/GridPrint.h"

#include <cmath>
#include <cstdio>

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "grid/GridCell.h"
#include "platform/GuardaArchivo.h"
#include "platform/PdfLigero.h"
#include "platform/QtText.h"

const char* const kTituloImpresion =
    "Versificaci\xF3n del Poema. Impresi\xF3n generada por el programa 'Metrova' (Quirlen)";
const char* const kDocumentoImpresion = "Poema";

namespace {

// The character cell of the print font is measured over these letters (the
// first 52 of them).
const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
constexpr int kAlphabetLength = 52;

constexpr COLORREF kBlack = RGB(0, 0, 0);

CGridPrint::PrintDialogHook& DialogHook() {
  static CGridPrint::PrintDialogHook hook;
  return hook;
}

// a × b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// The local date and time of now, as the footer shows it.
QString LocalDateTime() { return FooterDateTime(QDateTime::currentDateTime()); }

// Paper for a PDF nobody chose paper for: what the user's country uses.
QPageSize DefaultPageSize() {
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                            : QPageSize(QPageSize::A4);
}

void SetOrientation(QPrinter& printer, short nOrientation) {
  if (nOrientation == DMORIENT_PORTRAIT)
    printer.setPageOrientation(QPageLayout::Portrait);
  else if (nOrientation == DMORIENT_LANDSCAPE)
    printer.setPageOrientation(QPageLayout::Landscape);
}

// A failure whose reason is the whole sentence the user reads.
metrova::CResultado Falla(const QString& strRazon) { return metrova::CResultado::Falla(strRazon.toStdString()); }

}  // namespace

// --- CPrintDC

CPrintDC::CPrintDC(QPainter* pPainter, CSize sizePaper, int nNumColors)
    : CDC(pPainter, CRect(0, 0, sizePaper.cx, sizePaper.cy), true), m_sizePaper(sizePaper), m_nNumColors(nNumColors) {}

void CPrintDC::SetLogicalPage(CSize sizeLogical) {
  m_sizeLogical = sizeLogical;
  ApplyMapping();
}

void CPrintDC::SetWindowOrg(int x, int y) {
  m_ptOrg = CPoint(x, y);
  ApplyMapping();
}

void CPrintDC::ApplyMapping() {
  QPainter* pPainter = GetPainter();
  if (!pPainter || m_sizeLogical.cx <= 0 || m_sizeLogical.cy <= 0) return;
  pPainter->setViewTransformEnabled(true);
  pPainter->setWindow(m_ptOrg.x, m_ptOrg.y, m_sizeLogical.cx, m_sizeLogical.cy);
  pPainter->setViewport(0, 0, m_sizePaper.cx, m_sizePaper.cy);
}

// --- Cells on paper

void GetPrintColours(const CGridCellBase& cell, int nRow, bool bShadedPrintOut, int nNumColors, COLORREF& crBack,
                     COLORREF& crText) {
  crBack = CLR_DEFAULT;
  crText = kBlack;
  const CGridDefaultCell* pDefault = cell.GetDefaultCell();
  if (!bShadedPrintOut || !pDefault) return;

  // The verse cell lies in a fixed column but prints like a normal cell.
  const bool bFixed = cell.IsFixedNoPoema(nRow);
  const COLORREF crCellBack = cell.GetBackClr();
  const COLORREF crCellText = cell.GetTextClr();
  if (bFixed) {
    crBack = crCellBack == CLR_DEFAULT ? pDefault->GetBackClr() : crCellBack;
    crText = crCellBack != CLR_DEFAULT ? crCellText : pDefault->GetTextClr();
  } else {
    // White paper stands for the default background: no fill for it.
    crBack = (crCellBack == CLR_DEFAULT || crCellBack == pDefault->GetBackClr()) ? CLR_DEFAULT : crCellBack;
    if (crCellBack != CLR_DEFAULT)
      crText = crCellText;
    else if (crCellText == CLR_DEFAULT || crCellText == pDefault->GetTextClr())
      crText = kBlack;
    else
      crText = crCellText;
  }
  if (nNumColors == 2 && crBack == CLR_DEFAULT) {
    crText = RGB(static_cast<int>(GetRValue(crText) * 0.30), static_cast<int>(GetGValue(crText) * 0.59),
                 static_cast<int>(GetBValue(crText) * 0.11));
  }
}

bool PrintCell(CGridCellBase& cell, CPrintDC* pDC, int nRow, int nCol, CRect rect, bool bShadedPrintOut) {
  CGridModel* pGrid = cell.GetGrid();
  if (!pGrid || !pDC) return false;
  if (rect.Width() <= 0 || rect.Height() <= 0) return false;

  const int nSavedDC = pDC->SaveDC();
  pDC->SetBkMode(TRANSPARENT);

  COLORREF crBack, crText;
  GetPrintColours(cell, nRow, bShadedPrintOut, pDC->GetNumColors(), crBack, crText);
  if (crText == CLR_DEFAULT) {
    const CGridDefaultCell* pDefault = cell.GetDefaultCell();
    crText = pDefault && pDefault->GetTextClr() != CLR_DEFAULT ? pDefault->GetTextClr() : kBlack;
  }
  if (crBack != CLR_DEFAULT) pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1), crBack);

  pDC->SetTextColor(crText);
  if (CFont* pFont = cell.GetFontObject()) pDC->SelectObject(pFont);

  if (pGrid->GetGridLines() != GVL_NONE && cell.IsFixedNoPoema(nRow)) {
    DrawRaisedEdges(pDC, rect);
    rect.DeflateRect(1, 1);
  }

  rect.left += cell.GetMarginL();
  rect.right -= cell.GetMarginL();
  // Cells carry no images in this program, so there is none to place.
  pDC->DrawText(cell.GetTextAt(nRow, nCol), rect, cell.GetFormat() | DT_NOPREFIX);

  pDC->RestoreDC(nSavedDC);
  return true;
}

std::vector<int> SplitPages(const std::vector<int>& arHeights, int nPageHeight) {
  std::vector<int> arStart{0};
  int nSum = 0;
  int nOnPage = 0;
  for (size_t i = 0; i < arHeights.size(); ++i) {
    // A row taller than a page stays on the page it starts rather than
    // leaving an empty page behind.
    if (nOnPage > 0 && nSum + arHeights[i] > nPageHeight) {
      arStart.push_back(static_cast<int>(i));
      nSum = 0;
      nOnPage = 0;
    }
    nSum += arHeights[i];
    ++nOnPage;
  }
  return arStart;
}

// --- CGridPrint

CGridPrint::CGridPrint(CGridModel& grid, QWidget* pWnd) : m_Grid(grid), m_pWnd(pWnd) {}

CGridPrint::~CGridPrint() = default;

void CGridPrint::SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin, int nRightMargin,
                                    int nTopMargin, int nBottomMargin, int nGap) {
  if (nHeaderHeight > -1) m_nHeaderHeight = nHeaderHeight;
  if (nFooterHeight > -1) m_nFooterHeight = nFooterHeight;
  if (nLeftMargin > -1) m_nLeftMargin = nLeftMargin;
  if (nRightMargin > -1) m_nRightMargin = nRightMargin;
  if (nTopMargin > -1) m_nTopMargin = nTopMargin;
  if (nBottomMargin > -1) m_nBottomMargin = nBottomMargin;
  if (nGap > -1) m_nGap = nGap;
}

void CGridPrint::GetPrintMarginInfo(int& nHeaderHeight, int& nFooterHeight, int& nLeftMargin, int& nRightMargin,
                                    int& nTopMargin, int& nBottomMargin, int& nGap) const {
  nHeaderHeight = m_nHeaderHeight;
  nFooterHeight = m_nFooterHeight;
  nLeftMargin = m_nLeftMargin;
  nRightMargin = m_nRightMargin;
  nTopMargin = m_nTopMargin;
  nBottomMargin = m_nBottomMargin;
  nGap = m_nGap;
}

void CGridPrint::SetPrintDialogHook(PrintDialogHook hook) { DialogHook() = std::move(hook); }

std::unique_ptr<QPrinter> CGridPrint::GetPrinterDC(short nOrientation) {
  auto pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Shown in the dialog already, and forced again on what the user chose.
  SetOrientation(*pPrinter, nOrientation);
  bool bAccepted;
  if (DialogHook()) {
    bAccepted = DialogHook()(*pPrinter);
  } else {
    QPrintDialog dlg(pPrinter.get(), m_pWnd);
    dlg.setPrintRange(QAbstractPrintDialog::AllPages);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Printing to a PDF file is how many Linux desktops print at all.
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    bAccepted = dlg.exec() == QDialog::Accepted;
  }
  if (!bAccepted) return nullptr;
  SetOrientation(*pPrinter, nOrientation);
  return pPrinter;
}

void CGridPrint::TakeTitle(const std::string& strTitle) {
  std::string strUse = strTitle;
  for (QWidget* pWnd = m_pWnd; strUse.empty() && pWnd; pWnd = pWnd->parentWidget()) {
    QString strText = pWnd->windowTitle();
    strText.remove(QStringLiteral("[*]"));
    strUse = metrova::FromQString(strText);
  }
  m_strPrintTitle = strUse;
}

metrova::CResultado CGridPrint::Print(short nOrientation, const std::string& strTitle, const std::string& strDocName) {
  std::unique_ptr<QPrinter> pPrinter = GetPrinterDC(nOrientation);
  if (!pPrinter) return metrova::CResultado::Cancelado();
  TakeTitle(strTitle);
  m_strPrintFile.clear();
  const int nNumColors = pPrinter->colorMode() == QPrinter::GrayScale ? 2 : NUMCOLORS_MANY;

  if (pPrinter->outputFormat() == QPrinter::PdfFormat) {
    if (pPrinter->outputFileName().isEmpty())
      return Falla(QStringLiteral("no se ha indicado el archivo donde imprimir"));
    m_strPrintFile = pPrinter->outputFileName();
    return PrintPdfJob(QFile::encodeName(pPrinter->outputFileName()).toStdString(), nullptr, pPrinter.get(), nNumColors,
                       nOrientation, strDocName);
  }

  pPrinter->setDocName(metrova::ToQString(strDocName));
  QPainter painter;
  if (!painter.begin(pPrinter.get())) return Falla(QStringLiteral("no se pudo empezar la impresi\u00F3n"));
  if (!PrintPages(
          *pPrinter, [&pPrinter] { return pPrinter->newPage(); }, painter, nNumColors)) {
    pPrinter->abort();
    painter.end();
    return Falla(QStringLiteral("la impresi\u00F3n se interrumpi\u00F3"));
  }
  if (!painter.end() || pPrinter->printerState() == QPrinter::Error)
    return Falla(QStringLiteral("la impresora no acept\u00F3 el trabajo"));
  return metrova::CResultado::Bien();
}

metrova::CResultado CGridPrint::PrintToPdf(const QString& strPath, short nOrientation, const std::string& strTitle,
                                           const std::string& strDocName) {
  return PrintToPdfRuta(QFile::encodeName(strPath).toStdString(), nullptr, nOrientation, strTitle, strDocName);
}

metrova::CResultado CGridPrint::PrintToPdfRuta(const std::string& strRuta, metrova::CArchivoNuevo* pPreparado,
                                               short nOrientation, const std::string& strTitle,
                                               const std::string& strDocName) {
  TakeTitle(strTitle);
  return PrintPdfJob(strRuta, pPreparado, nullptr, NUMCOLORS_MANY, nOrientation, strDocName);
}

metrova::CResultado CGridPrint::PrintPdfJob(const std::string& strRuta, metrova::CArchivoNuevo* pPreparado,
                                            const QPrinter* pLayoutFrom, int nNumColors, short nOrientation,
                                            const std::string& strDocName) {
  // The target is checked first, so that a file that cannot be saved is
  // refused before the pages are drawn; the whole document is made in
  // memory and only a complete one replaces the file.
  metrova::CArchivoNuevo propio;
  metrova::CArchivoNuevo& archivo = pPreparado ? *pPreparado : propio;
  if (const metrova::CResultado abierto = archivo.Abre(strRuta); !abierto) return abierto;
  // The program's own PDF writer: the same pages as QPdfWriter would make,
  // in a fraction of the time and size (platform/PdfLigero.h).
  QPageLayout layout;
  int nResolution;
  if (pLayoutFrom) {
    nResolution = pLayoutFrom->resolution();
    layout = pLayoutFrom->pageLayout();
  } else {
    nResolution = 1200;
    const QPageLayout::Orientation orientation = nOrientation == DMORIENT_PORTRAIT || nOrientation == DMORIENT_KEEP
                                                     ? QPageLayout::Portrait
                                                     : QPageLayout::Landscape;
    layout = QPageLayout(DefaultPageSize(), orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  }
  CPdfLigero pdf(layout, nResolution);
  pdf.SetTitulo(metrova::ToQString(strDocName));
  pdf.SetCreador(QStringLiteral("Metrova"));
  QPainter painter;
  if (!painter.begin(&pdf)) return Falla(QStringLiteral("no se pudo empezar el documento PDF"));
  const bool bPrinted = PrintPages(
      pdf, [&pdf] { return pdf.NewPage(); }, painter, nNumColors);
  const bool bEnded = painter.end();
  if (!bPrinted) return Falla(QStringLiteral("no se pudo a\u00F1adir una p\u00E1gina al documento PDF"));
  if (metrova::CResultado hecho = pdf.GetResultado(); !hecho) return hecho;
  if (!bEnded) return Falla(QStringLiteral("no se pudo terminar el documento PDF"));

  const std::string& bytes = pdf.GetDocumento();
  metrova::CResultado guardado = archivo.Escribe(bytes);
  if (guardado && !pPreparado) guardado = archivo.Coloca();
  return guardado;
}

bool CGridPrint::PrintPages(QPaintDevice& device, const std::function<bool()>& fnNewPage, QPainter& painter,
                            int nNumColors) {
  CPrintDC dc(&painter, CSize(device.width(), device.height()), nNumColors);
  CPrintInfo info;
  info.m_rectDraw = CRect(0, 0, device.width(), device.height());
  OnBeginPrinting(&dc, &info);
  bool bOk = true;
  for (int nPage = info.GetMinPage(); nPage <= info.GetMaxPage(); ++nPage) {
    // The painter began the first page; each further one ends the last,
    // with everything drawn on it.
    dc.Flush();
    if (nPage > info.GetMinPage() && !fnNewPage()) {
      bOk = false;
      break;
    }
    info.m_nCurPage = nPage;
    OnPrint(&dc, &info);
  }
  OnEndPrinting(&dc, &info);
  dc.Flush();
  return bOk;
}

bool CGridPrint::RenderPage(QPainter* pPainter, CSize sizePaper, int nNumColors, int nPage) {
  if (!pPainter) return false;
  pPainter->save();
  bool bOk;
  {
    CPrintDC dc(pPainter, sizePaper, nNumColors);
    CPrintInfo info;
    info.m_rectDraw = CRect(0, 0, sizePaper.cx, sizePaper.cy);
    OnBeginPrinting(&dc, &info);
    bOk = nPage >= info.GetMinPage() && nPage <= info.GetMaxPage();
    if (bOk) {
      info.m_nCurPage = nPage;
      OnPrint(&dc, &info);
    }
    OnEndPrinting(&dc, &info);
  }
  pPainter->restore();
  return bOk;
}

int CGridPrint::GetFirstRowOfPage(int nPage) const {
  if (nPage < 1 || nPage > GetPageCount()) return -1;
  return m_arPageStart[static_cast<size_t>(nPage - 1)];
}

int CGridPrint::PageEndRow(int nPage) const {
  if (nPage >= 1 && nPage < GetPageCount()) return m_arPageStart[static_cast<size_t>(nPage)];
  return m_Grid.GetRowCount();
}

void CGridPrint::OnBeginPrinting(CPrintDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  LOGFONT lf;
  lf.lfHeight = -10;
  lf.lfWeight = FW_NORMAL;
  SetFaceName(lf, "Arial");
  m_PrinterFont.CreateFontIndirect(&lf);
  CFont* pOldFont = pDC->SelectObject(&m_PrinterFont);

  const CSize sizeAlphabet = pDC->GetTextExtent(std::string_view(kAlphabet, kAlphabetLength));
  m_CharSize = CSize(sizeAlphabet.cx / kAlphabetLength, sizeAlphabet.cy);
  const int nMargins = (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;

  m_PaperSize = pDC->GetPaperSize();
  m_LogicalPageSize.cx = m_Grid.GetVirtualWidth() + nMargins;
  m_LogicalPageSize.cy = MulDiv(m_LogicalPageSize.cx, m_PaperSize.cy, m_PaperSize.cx);

  m_nPageHeight = m_LogicalPageSize.cy - m_Grid.GetFixedRowHeight() -
                  (m_nHeaderHeight + m_nFooterHeight + 2 * m_nGap) * m_CharSize.cy;

  const int nFixedRows = m_Grid.GetFixedRowCount();
  std::vector<int> arHeights;
  for (int nRow = nFixedRows; nRow < m_Grid.GetRowCount(); ++nRow) arHeights.push_back(m_Grid.GetRowHeight(nRow));
  m_arPageStart = SplitPages(arHeights, m_nPageHeight);
  for (int& nStart : m_arPageStart) nStart += nFixedRows;

  m_nPageWidth = m_LogicalPageSize.cx - m_Grid.GetFixedColumnWidth() - nMargins;

  pInfo->SetMaxPage(GetPageCount());
  pInfo->m_nCurPage = 1;
  pDC->SelectObject(pOldFont);
}

void CGridPrint::OnPrint(CPrintDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  CFont* pOldFont = pDC->SelectObject(&m_PrinterFont);

  const int nLeft = m_nLeftMargin * m_CharSize.cx;
  const int nBandRight = m_LogicalPageSize.cx - (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
  const int nFixedRowHeight = m_Grid.GetFixedRowHeight();
  const int nFixedColWidth = m_Grid.GetFixedColumnWidth();
  pDC->SetLogicalPage(m_LogicalPageSize);
  pDC->SetWindowOrg(-nLeft, 0);

  pInfo->m_rectDraw = CRect(0, 0, nBandRight, m_nHeaderHeight * m_CharSize.cy);
  PrintHeader(pDC, pInfo);

  // Logical y 0 becomes the top of the page's first verse row.
  pDC->OffsetWindowOrg(0, -(m_nHeaderHeight + m_nGap) * m_CharSize.cy - nFixedRowHeight);

  m_nCurrPrintRow = GetFirstRowOfPage(pInfo->m_nCurPage);
  if (m_nCurrPrintRow < 0) m_nCurrPrintRow = m_Grid.GetRowCount();
  m_nCurrPrintCol = m_Grid.GetFixedColumnCount();
  const int nEndRow = PageEndRow(pInfo->m_nCurPage);

  PrintRowButtons(pDC, pInfo);

  // The heading row spans every column, the fixed ones included.
  pDC->OffsetWindowOrg(0, nFixedRowHeight);
  m_nPageWidth += nFixedColWidth;
  m_nCurrPrintCol = 0;
  PrintColumnHeadings(pDC, pInfo);
  m_nPageWidth -= nFixedColWidth;
  m_nCurrPrintCol = m_Grid.GetFixedColumnCount();
  pDC->OffsetWindowOrg(-nFixedColWidth, -nFixedRowHeight);

  if (m_nCurrPrintRow >= m_Grid.GetRowCount()) {
    // No verse rows: the page is the title band and the heading row.
    pDC->SetWindowOrg(0, 0);
    pDC->SelectObject(pOldFont);
    return;
  }

  CRect rect;
  rect.bottom = -1;
  for (int nRow = m_nCurrPrintRow; nRow < nEndRow; ++nRow) {
    rect.top = rect.bottom + 1;
    rect.bottom = rect.top + m_Grid.GetRowHeight(nRow) - 1;
    rect.right = -1;
    for (int nCol = m_nCurrPrintCol; nCol < m_Grid.GetColumnCount(); ++nCol) {
      rect.left = rect.right + 1;
      rect.right = rect.left + m_Grid.GetColumnWidth(nCol) - 1;
      if (rect.right > m_nPageWidth) break;
      if (CGridCellBase* pCell = m_Grid.GetCell(nRow, nCol))
        PrintCell(*pCell, pDC, nRow, nCol, rect, m_bShadedPrintOut);
      DrawCellLines(pDC, rect, nCol > 0, nRow != m_nCurrPrintRow, false, nCol == 0, rect.left);
    }
  }

  // The bottom band sits on the bottom edge of the logical page.
  pInfo->m_rectDraw = CRect(0, 0, nBandRight, m_nFooterHeight * m_CharSize.cy);
  pDC->SetWindowOrg(-nLeft, -(m_LogicalPageSize.cy - pInfo->m_rectDraw.Height()));
  PrintFooter(pDC, pInfo);
  pDC->SetWindowOrg(0, 0);
  pDC->SelectObject(pOldFont);
}

void CGridPrint::OnEndPrinting(CPrintDC* /*pDC*/, CPrintInfo* /*pInfo*/) { m_PrinterFont.DeleteObject(); }

void CGridPrint::DrawCellLines(CPrintDC* pDC, const CRect& rect, bool bFromLeft, bool bFromAbove, bool bTopEdge,
                               bool bLeftEdge, int nLeftEdgeX) {
  const int nLines = m_Grid.GetGridLines();
  const int x0 = bFromLeft ? rect.left - 1 : rect.left;
  const int y0 = bFromAbove ? rect.top - 1 : rect.top;
  if (nLines & GVL_HORZ) {
    pDC->MoveTo(x0, rect.bottom);
    pDC->LineTo(rect.right + 1, rect.bottom);
    if (bTopEdge) {
      pDC->MoveTo(x0, rect.top);
      pDC->LineTo(rect.right + 1, rect.top);
    }
  }
  if (nLines & GVL_VERT) {
    pDC->MoveTo(rect.right, y0);
    pDC->LineTo(rect.right, rect.bottom + 1);
    if (bLeftEdge) {
      pDC->MoveTo(nLeftEdgeX, y0);
      pDC->LineTo(nLeftEdgeX, rect.bottom + 1);
    }
  }
}

void CGridPrint::PrintRowButtons(CPrintDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  CFont* pOldFont = pDC->SelectObject(&m_PrinterFont);
  const int nEndRow = PageEndRow(pInfo->m_nCurPage);
  CRect rect;
  rect.right = -1;
  for (int nCol = 0; nCol < m_Grid.GetFixedColumnCount(); ++nCol) {
    rect.left = rect.right + 1;
    rect.right = rect.left + m_Grid.GetColumnWidth(nCol) - 1;
    rect.bottom = -1;
    for (int nRow = m_nCurrPrintRow; nRow < nEndRow; ++nRow) {
      rect.top = rect.bottom + 1;
      rect.bottom = rect.top + m_Grid.GetRowHeight(nRow) - 1;
      if (CGridCellBase* pCell = m_Grid.GetCell(nRow, nCol))
        PrintCell(*pCell, pDC, nRow, nCol, rect, m_bShadedPrintOut);
      DrawCellLines(pDC, rect, nCol > 0, nRow != 0, nCol == 0 && nRow == m_nCurrPrintRow, nCol == 0, rect.left);
    }
  }
  pDC->SelectObject(pOldFont);
}

void CGridPrint::PrintColumnHeadings(CPrintDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  CFont* pOldFont = pDC->SelectObject(&m_PrinterFont);
  const int nFixedCols = m_Grid.GetFixedColumnCount();
  bool bFirst = true;
  CRect rect;
  rect.bottom = -1;
  for (int nRow = 0; nRow < m_Grid.GetFixedRowCount(); ++nRow) {
    rect.top = rect.bottom + 1;
    rect.bottom = rect.top + m_Grid.GetRowHeight(nRow) - 1;
    rect.right = -1;
    if (m_nCurrPrintCol >= nFixedCols) PrintFixedRowCells(0, nFixedCols, nRow, rect, pDC, bFirst);
    PrintFixedRowCells(m_nCurrPrintCol, m_Grid.GetColumnCount(), nRow, rect, pDC, bFirst);
  }
  pDC->SelectObject(pOldFont);
}

void CGridPrint::PrintFixedRowCells(int nStartColumn, int nStopColumn, int& nRow, CRect& rect, CPrintDC* pDC,
                                    bool& bFirst) {
  for (int nCol = nStartColumn; nCol < nStopColumn; ++nCol) {
    rect.left = rect.right + 1;
    rect.right = rect.left + m_Grid.GetColumnWidth(nCol) - 1;
    if (rect.right > m_nPageWidth) break;
    if (CGridCellBase* pCell = m_Grid.GetCell(nRow, nCol)) PrintCell(*pCell, pDC, nRow, nCol, rect, m_bShadedPrintOut);
    DrawCellLines(pDC, rect, nCol > 0, nRow != 0, nRow == 0, bFirst, rect.left - 1);
    bFirst = false;
  }
}

void CGridPrint::PrintHeader(CPrintDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  LOGFONT lf = m_PrinterFont.GetLogFont();
  lf.lfWeight = FW_BOLD;
  CFont fontBold(lf);
  CFont* pOldFont = pDC->SelectObject(&fontBold);
  pDC->SetBkMode(TRANSPARENT);

  CRect rc = pInfo->m_rectDraw;
  if (!m_strPrintTitle.empty()) pDC->DrawText(m_strPrintTitle, rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

  pDC->SelectObject(pOldFont);
  // The black pen stays: the grid lines of the page are drawn with it.
  pDC->SelectObject(&m_penBlack);
  const CRect& rcBand = pInfo->m_rectDraw;
  pDC->MoveTo(rcBand.left, rcBand.bottom);
  pDC->LineTo(rcBand.right, rcBand.bottom);
}

void CGridPrint::PrintFooter(CPrintDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  char szLeft[64];
  std::snprintf(szLeft, sizeof szLeft, "P\xE1gina %d de %d", pInfo->m_nCurPage, pInfo->GetMaxPage());
  const QString strRight = LocalDateTime();

  const CRect& rcBand = pInfo->m_rectDraw;
  pDC->SelectObject(&m_penBlack);
  pDC->MoveTo(rcBand.left, rcBand.top);
  pDC->LineTo(rcBand.right, rcBand.top);

  LOGFONT lf = m_PrinterFont.GetLogFont();
  lf.lfWeight = FW_BOLD;
  CFont fontBold(lf);
  CFont* pOldFont = pDC->SelectObject(&fontBold);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(kBlack);
  if (szLeft[0]) {
    CRect rc = rcBand;
    pDC->DrawText(std::string_view(szLeft), rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (!strRight.isEmpty()) {
    CRect rc = rcBand;
    pDC->DrawText(strRight, rc, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  pDC->SelectObject(pOldFont);
}

QString FooterDateTime(const QDateTime& when) {
  // Spanish whatever the user's locale: the whole program speaks Spanish.
  return QLocale(QLocale::Spanish, QLocale::Spain)
      .toString(when, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy, HH:mm:ss"));
}

// --- The program's print command

metrova::CResultado ImprimePoema(CGridModel& grid, QWidget* pParent, QString* pArchivo) {
  CGridPrint print(grid, pParent);
  print.SetPrintMarginInfo(5, 5, 10, 10, 10, 10, 5);
  metrova::CResultado impreso = print.Print(DMORIENT_LANDSCAPE, kTituloImpresion, kDocumentoImpresion);
  if (pArchivo != nullptr) *pArchivo = print.GetPrintFile();
  return impreso;
}

metrova::CResultado ImprimePoemaPdf(CGridModel& grid, const QString& strPath) {
  CGridPrint print(grid, nullptr);
  print.SetPrintMarginInfo(5, 5, 10, 10, 10, 10, 5);
  return print.PrintToPdf(strPath, DMORIENT_LANDSCAPE, kTituloImpresion, kDocumentoImpresion);
}

metrova::CResultado ImprimePoemaPdf(CGridModel& grid, const std::string& strRuta, metrova::CArchivoNuevo* pPreparado) {
  CGridPrint print(grid, nullptr);
  print.SetPrintMarginInfo(5, 5, 10, 10, 10, 10, 5);
  return print.PrintToPdfRuta(strRuta, pPreparado, DMORIENT_LANDSCAPE, kTituloImpresion, kDocumentoImpresion);
}
