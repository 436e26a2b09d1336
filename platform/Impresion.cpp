/*
 * Lays out and prints a grid-shaped source (a CFuenteImpresion giving row and column counts, sizes
 * and per-cell drawing) onto a printer chosen in a dialog, or into a PDF built in memory by
 * CPdfLigero and written through CArchivoNuevo. Each job runs through PrintPages or RenderPage:
 * OnBeginPrinting measures the print font, derives the logical page and splits rows into pages;
 * OnPrint draws one page's header, fixed columns, heading rows, body cells and footer;
 * OnEndPrinting frees the font. OnBeginPrinting must come before OnPrint, because the page starts,
 * character cell and page sizes it stores are what OnPrint reads. CImpresionTabla adapts a
 * CTablaImpresa into such a source through its nested CFuente.
 */
#include "platform/Impresion.h"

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

#include "platform/GuardaArchivo.h"
#include "platform/PdfLigero.h"
#include "platform/QtText.h"
#include "platform/System.h"

const char* const kTituloImpresion =
    "Versificaci\xF3n del Poema. Impresi\xF3n generada por el programa 'Metrova' (Quirlen)";
const char* const kDocumentoImpresion = "Poema";

namespace {

// The character cell of the print font is measured over these letters (the
// first 52 of them).
const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
constexpr int kAlphabetLength = 52;

constexpr COLORREF kBlack = RGB(0, 0, 0);

// Process-wide; while empty, GetPrinterDC shows the real QPrintDialog instead.
CImpresion::PrintDialogHook& DialogHook() {
  static CImpresion::PrintDialogHook hook;
  return hook;
}

// a × b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// Process-wide; while empty, the footer uses the current system time.
CImpresion::ClockHook& Clock() {
  static CImpresion::ClockHook hook;
  return hook;
}

// The local date and time of now, as the footer shows it.
QString LocalDateTime() { return FooterDateTime(Clock() ? Clock()() : QDateTime::currentDateTime()); }

// Paper for a PDF nobody chose paper for: what the user's country uses.
QPageSize DefaultPageSize() {
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                            : QPageSize(QPageSize::A4);
}

// Values other than portrait or landscape (such as a keep-as-is value) leave the printer's
// orientation untouched.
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

// Logical coordinates are only mapped onto paper once a positive logical size has been set; see
// ApplyMapping.
void CPrintDC::SetLogicalPage(CSize sizeLogical) {
  m_sizeLogical = sizeLogical;
  ApplyMapping();
}

void CPrintDC::SetWindowOrg(int x, int y) {
  m_ptOrg = CPoint(x, y);
  ApplyMapping();
}

// Maps the logical window (origin plus logical size) onto the whole paper. The logical height is
// derived from the paper's aspect ratio in OnBeginPrinting, so the scale is the same in both
// directions.
void CPrintDC::ApplyMapping() {
  QPainter* pPainter = GetPainter();
  if (!pPainter || m_sizeLogical.cx <= 0 || m_sizeLogical.cy <= 0) return;
  pPainter->setViewTransformEnabled(true);
  pPainter->setWindow(m_ptOrg.x, m_ptOrg.y, m_sizeLogical.cx, m_sizeLogical.cy);
  pPainter->setViewport(0, 0, m_sizePaper.cx, m_sizePaper.cy);
}

// --- Cells on paper

void GetPrintColours(bool bFramed, COLORREF crCellBack, COLORREF crCellText, COLORREF crDefaultBack,
                     COLORREF crDefaultText, bool bShadedPrintOut, int nNumColors, COLORREF& crBack, COLORREF& crText) {
  // Unshaded printing is always black text on unfilled paper, whatever the cell's colours are.
  crBack = CLR_DEFAULT;
  crText = kBlack;
  if (!bShadedPrintOut) return;
  if (bFramed) {
    // A framed cell keeps its colours as a pair: its own text colour is used only when it has its
    // own background.
    crBack = crCellBack == CLR_DEFAULT ? crDefaultBack : crCellBack;
    crText = crCellBack != CLR_DEFAULT ? crCellText : crDefaultText;
  } else {
    // White paper stands for the default background: no fill for it.
    crBack = (crCellBack == CLR_DEFAULT || crCellBack == crDefaultBack) ? CLR_DEFAULT : crCellBack;
    if (crCellBack != CLR_DEFAULT)
      crText = crCellText;
    else if (crCellText == CLR_DEFAULT || crCellText == crDefaultText)
      crText = kBlack;
    else
      crText = crCellText;
  }
  // On a two-colour device with no fill, each channel of the text colour is scaled by a luminance
  // weight, e.g. RGB(255, 0, 0) becomes RGB(76, 0, 0).
  if (nNumColors == 2 && crBack == CLR_DEFAULT) {
    crText = RGB(static_cast<int>(GetRValue(crText) * 0.30), static_cast<int>(GetGValue(crText) * 0.59),
                 static_cast<int>(GetBValue(crText) * 0.11));
  }
}

// Cell rectangles are inclusive: right and bottom are the last covered units, so the fill below
// extends one past them.
void PrintCellOnPaper(CPrintDC* pDC, const CCeldaPapel& cell, CRect rect, bool bGridLines) {
  if (!pDC || rect.Width() <= 0 || rect.Height() <= 0) return;
  // The saved state is restored at the end, so this cell's colour, font and background mode never
  // leak into the next cell.
  const int nSavedDC = pDC->SaveDC();
  pDC->SetBkMode(TRANSPARENT);
  if (cell.crBack != CLR_DEFAULT)
    pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1), cell.crBack);
  pDC->SetTextColor(cell.crText);
  if (cell.pFont) pDC->SelectObject(cell.pFont);
  if (bGridLines && cell.bFramed) {
    DrawRaisedEdges(pDC, rect);
    // The raised edges take the outermost unit on each side, so the text area shrinks to stay
    // inside them.
    rect.DeflateRect(1, 1);
  }
  rect.left += cell.nMargin;
  rect.right -= cell.nMargin;
  // DT_NOPREFIX keeps an ampersand in the cell text as a literal character.
  pDC->DrawText(cell.strText, rect, cell.nFormat | DT_NOPREFIX);
  pDC->RestoreDC(nSavedDC);
}

// Returns the index of the first row on each page, always starting with 0. Example: heights {40,
// 40, 40} on a 100-high page give {0, 2}, because 80 + 40 exceeds 100. Empty input still gives one
// page, {0}.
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

// --- CImpresion

CImpresion::CImpresion(CFuenteImpresion* pFuente, QWidget* pWnd) : m_pFuente(pFuente), m_pWnd(pWnd) {}

CImpresion::~CImpresion() = default;

void CImpresion::SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin, int nRightMargin,
                                    int nTopMargin, int nBottomMargin, int nGap) {
  // Any negative argument leaves its setting unchanged. Header, footer and gap count character
  // heights; left and right margins count character widths, as OnBeginPrinting and OnPrint use
  // them.
  if (nHeaderHeight > -1) m_nHeaderHeight = nHeaderHeight;
  if (nFooterHeight > -1) m_nFooterHeight = nFooterHeight;
  if (nLeftMargin > -1) m_nLeftMargin = nLeftMargin;
  if (nRightMargin > -1) m_nRightMargin = nRightMargin;
  if (nTopMargin > -1) m_nTopMargin = nTopMargin;
  if (nBottomMargin > -1) m_nBottomMargin = nBottomMargin;
  if (nGap > -1) m_nGap = nGap;
}

void CImpresion::GetPrintMarginInfo(int& nHeaderHeight, int& nFooterHeight, int& nLeftMargin, int& nRightMargin,
                                    int& nTopMargin, int& nBottomMargin, int& nGap) const {
  nHeaderHeight = m_nHeaderHeight;
  nFooterHeight = m_nFooterHeight;
  nLeftMargin = m_nLeftMargin;
  nRightMargin = m_nRightMargin;
  nTopMargin = m_nTopMargin;
  nBottomMargin = m_nBottomMargin;
  nGap = m_nGap;
}

void CImpresion::SetPrintDialogHook(PrintDialogHook hook) { DialogHook() = std::move(hook); }

void CImpresion::SetClockHook(ClockHook hook) { Clock() = std::move(hook); }

// Returns null when the user or the dialog hook cancels; otherwise the caller owns the configured
// printer.
std::unique_ptr<QPrinter> CImpresion::GetPrinterDC(short nOrientation) {
  auto pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Shown in the dialog already, and forced again on what the user chose.
  SetOrientation(*pPrinter, nOrientation);
  bool bAccepted;
  if (DialogHook()) {
    bAccepted = DialogHook()(*pPrinter);
  } else {
    // The dialog only offers printing the whole document: selection, page range and current page
    // are all switched off.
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
  // Reapplied because the user may have changed orientation in the dialog; the caller's requested
  // orientation wins.
  SetOrientation(*pPrinter, nOrientation);
  return pPrinter;
}

// An empty title falls back to the first non-empty window title found walking up from the owner
// widget. Qt's "[*]" modified-state placeholder is stripped from it.
void CImpresion::TakeTitle(const std::string& strTitle) {
  std::string strUse = strTitle;
  for (QWidget* pWnd = m_pWnd; strUse.empty() && pWnd; pWnd = pWnd->parentWidget()) {
    QString strText = pWnd->windowTitle();
    strText.remove(QStringLiteral("[*]"));
    strUse = metrova::FromQString(strText);
  }
  m_strPrintTitle = strUse;
}

metrova::CResultado CImpresion::Print(short nOrientation, const std::string& strTitle, const std::string& strDocName) {
  std::unique_ptr<QPrinter> pPrinter = GetPrinterDC(nOrientation);
  if (!pPrinter) return metrova::CResultado::Cancelado();
  TakeTitle(strTitle);
  m_strPrintFile.clear();
  // Grey-scale output counts as a two-colour device, which makes GetPrintColours darken unfilled
  // text.
  const int nNumColors = pPrinter->colorMode() == QPrinter::GrayScale ? 2 : NUMCOLORS_MANY;

  // A PDF chosen in the print dialog is drawn by the program's own writer, using the dialog's page
  // layout and resolution, rather than by QPrinter.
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
  // On failure to begin a new page, the job is aborted before the painter ends, so the partial job
  // is discarded.
  if (!PrintPages(
          *pPrinter, [&pPrinter] { return pPrinter->newPage(); }, painter, nNumColors)) {
    pPrinter->abort();
    painter.end();
    return Falla(QStringLiteral("la impresi\u00F3n se interrumpi\u00F3"));
  }
  // Ending the painter can still fail, or leave the printer in its error state; either counts as a
  // rejected job.
  if (!painter.end() || pPrinter->printerState() == QPrinter::Error)
    return Falla(QStringLiteral("la impresora no acept\u00F3 el trabajo"));
  return metrova::CResultado::Bien();
}

metrova::CResultado CImpresion::PrintToPdf(const QString& strPath, short nOrientation, const std::string& strTitle,
                                           const std::string& strDocName) {
  return PrintToPdfRuta(QFile::encodeName(strPath).toStdString(), nullptr, nOrientation, strTitle, strDocName);
}

// With pPreparado given, the caller owns that already-prepared file and must place it itself; see
// the end of PrintPdfJob.
metrova::CResultado CImpresion::PrintToPdfRuta(const std::string& strRuta, metrova::CArchivoNuevo* pPreparado,
                                               short nOrientation, const std::string& strTitle,
                                               const std::string& strDocName) {
  TakeTitle(strTitle);
  return PrintPdfJob(strRuta, pPreparado, nullptr, NUMCOLORS_MANY, nOrientation, strDocName);
}

metrova::CResultado CImpresion::PrintPdfJob(const std::string& strRuta, metrova::CArchivoNuevo* pPreparado,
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
  // Without a printer layout, the page is 1200 dpi with 10 mm margins on every side. Paper size
  // follows the system measurement system: Letter for US imperial, otherwise A4.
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
  // The painter is ended even when a page fails, so it is never left active on the writer.
  const bool bPrinted = PrintPages(
      pdf, [&pdf] { return pdf.NewPage(); }, painter, nNumColors);
  const bool bEnded = painter.end();
  // Errors are reported in order of cause: a failed page first, then the writer's own failure,
  // then a failed end.
  if (!bPrinted) return Falla(QStringLiteral("no se pudo a\u00F1adir una p\u00E1gina al documento PDF"));
  if (metrova::CResultado hecho = pdf.GetResultado(); !hecho) return hecho;
  if (!bEnded) return Falla(QStringLiteral("no se pudo terminar el documento PDF"));

  const std::string& bytes = pdf.GetDocumento();
  metrova::CResultado guardado = archivo.Escribe(bytes);
  // Only a complete document, written successfully, is moved into place, and only when this call
  // opened the file.
  if (guardado && !pPreparado) guardado = archivo.Coloca();
  return guardado;
}

// fnNewPage is called between pages, never before the first, because beginning the painter already
// opens page one.
bool CImpresion::PrintPages(QPaintDevice& device, const std::function<bool()>& fnNewPage, QPainter& painter,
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

// Draws a single 1-based page onto a caller's painter, with the same layout steps as a full job.
// An out-of-range page draws nothing and returns false, but the font is still created and freed.
bool CImpresion::RenderPage(QPainter* pPainter, CSize sizePaper, int nNumColors, int nPage) {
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

// Pages are 1-based; outside the page range the result is -1.
int CImpresion::GetFirstRowOfPage(int nPage) const {
  if (nPage < 1 || nPage > GetPageCount()) return -1;
  return m_arPageStart[static_cast<size_t>(nPage - 1)];
}

// Exclusive end row of a page: the next page's first row, or the row count for the last page or an
// out-of-range page.
int CImpresion::PageEndRow(int nPage) const {
  if (nPage >= 1 && nPage < GetPageCount()) return m_arPageStart[static_cast<size_t>(nPage)];
  return m_pFuente->GetRowCount();
}

void CImpresion::OnBeginPrinting(CPrintDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  LOGFONT lf;
  lf.lfHeight = -10;
  lf.lfWeight = FW_NORMAL;
  SetFaceName(lf, "Arial");
  m_PrinterFont.CreateFontIndirect(&lf);
  CFont* pOldFont = pDC->SelectObject(&m_PrinterFont);

  const CSize sizeAlphabet = pDC->GetTextExtent(std::string_view(kAlphabet, kAlphabetLength));
  // Average character width: e.g. an alphabet extent of 312 across 52 letters gives a cell 6 units
  // wide.
  m_CharSize = CSize(sizeAlphabet.cx / kAlphabetLength, sizeAlphabet.cy);
  const int nMargins = (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;

  m_PaperSize = pDC->GetPaperSize();
  m_LogicalPageSize.cx = m_pFuente->GetVirtualWidth() + nMargins;
  // Logical height keeps the paper's proportions. Example: width 920 on 2480 x 3508 paper gives
  // MulDiv(920, 3508, 2480) = 1301.
  m_LogicalPageSize.cy = MulDiv(m_LogicalPageSize.cx, m_PaperSize.cy, m_PaperSize.cx);

  // Rows available per page: the logical height minus the heading rows, header, footer and both
  // gaps.
  m_nPageHeight = m_LogicalPageSize.cy - m_pFuente->GetFixedRowHeight() -
                  (m_nHeaderHeight + m_nFooterHeight + 2 * m_nGap) * m_CharSize.cy;

  const int nFixedRows = m_pFuente->GetFixedRowCount();
  std::vector<int> arHeights;
  for (int nRow = nFixedRows; nRow < m_pFuente->GetRowCount(); ++nRow)
    arHeights.push_back(m_pFuente->GetRowHeight(nRow));
  m_arPageStart = SplitPages(arHeights, m_nPageHeight);
  // Split offsets count from the first non-fixed row, so they are shifted to absolute row numbers.
  for (int& nStart : m_arPageStart) nStart += nFixedRows;

  // Width left for scrolling columns; OnPrint stops a row at the first column that would pass it,
  // and columns beyond it are not printed.
  m_nPageWidth = m_LogicalPageSize.cx - m_pFuente->GetFixedColumnWidth() - nMargins;

  pInfo->SetMaxPage(GetPageCount());
  pInfo->m_nCurPage = 1;
  pDC->SelectObject(pOldFont);
}

void CImpresion::OnPrint(CPrintDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  CFont* pOldFont = pDC->SelectObject(&m_PrinterFont);

  const int nLeft = m_nLeftMargin * m_CharSize.cx;
  const int nBandRight = m_LogicalPageSize.cx - (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
  const int nFixedRowHeight = m_pFuente->GetFixedRowHeight();
  const int nFixedColWidth = m_pFuente->GetFixedColumnWidth();
  pDC->SetLogicalPage(m_LogicalPageSize);
  // Shifting the origin left by the margin places logical x 0 one left margin in from the paper
  // edge.
  pDC->SetWindowOrg(-nLeft, 0);

  pInfo->m_rectDraw = CRect(0, 0, nBandRight, m_nHeaderHeight * m_CharSize.cy);
  PrintHeader(pDC, pInfo);

  // Logical y 0 becomes the top of the page's first verse row.
  pDC->OffsetWindowOrg(0, -(m_nHeaderHeight + m_nGap) * m_CharSize.cy - nFixedRowHeight);

  m_nCurrPrintRow = GetFirstRowOfPage(pInfo->m_nCurPage);
  if (m_nCurrPrintRow < 0) m_nCurrPrintRow = m_pFuente->GetRowCount();
  m_nCurrPrintCol = m_pFuente->GetFixedColumnCount();
  const int nEndRow = PageEndRow(pInfo->m_nCurPage);

  // Fixed columns for this page's rows are drawn while x 0 is still at the left margin.
  PrintRowButtons(pDC, pInfo);

  // The heading row spans every column, the fixed ones included.
  pDC->OffsetWindowOrg(0, nFixedRowHeight);
  // Widened and restored around the call because the heading row starts at column 0, and
  // PrintFixedRowCells checks the widened limit.
  m_nPageWidth += nFixedColWidth;
  // With the current column at 0, PrintColumnHeadings draws columns from 0 to the end once instead
  // of fixed columns plus the rest.
  m_nCurrPrintCol = 0;
  PrintColumnHeadings(pDC, pInfo);
  m_nPageWidth -= nFixedColWidth;
  m_nCurrPrintCol = m_pFuente->GetFixedColumnCount();
  // Moves x 0 to just right of the fixed columns and y 0 back to the first verse row, for the body
  // loop.
  pDC->OffsetWindowOrg(-nFixedColWidth, -nFixedRowHeight);

  if (m_nCurrPrintRow >= m_pFuente->GetRowCount()) {
    // No verse rows: the page is the title band and the heading row.
    pDC->SetWindowOrg(0, 0);
    pDC->SelectObject(pOldFont);
    return;
  }

  CRect rect;
  rect.bottom = -1;
  // Rectangles run edge to edge: each starts one past the previous inclusive edge, beginning from
  // -1 so the first starts at 0.
  for (int nRow = m_nCurrPrintRow; nRow < nEndRow; ++nRow) {
    rect.top = rect.bottom + 1;
    rect.bottom = rect.top + m_pFuente->GetRowHeight(nRow) - 1;
    rect.right = -1;
    for (int nCol = m_nCurrPrintCol; nCol < m_pFuente->GetColumnCount(); ++nCol) {
      rect.left = rect.right + 1;
      rect.right = rect.left + m_pFuente->GetColumnWidth(nCol) - 1;
      if (rect.right > m_nPageWidth) break;
      m_pFuente->PrintCell(pDC, nRow, nCol, rect, m_bShadedPrintOut);
      // Only the first column on a row draws its left line, and every row below the page's first
      // joins the line above.
      DrawCellLines(pDC, rect, nCol > 0, nRow != m_nCurrPrintRow, false, nCol == 0, rect.left);
    }
  }

  // The bottom band sits on the bottom edge of the logical page.
  pInfo->m_rectDraw = CRect(0, 0, nBandRight, m_nFooterHeight * m_CharSize.cy);
  // Moving the origin up by the logical height minus the band height puts the band's top at that
  // distance from the page top.
  pDC->SetWindowOrg(-nLeft, -(m_LogicalPageSize.cy - pInfo->m_rectDraw.Height()));
  PrintFooter(pDC, pInfo);
  pDC->SetWindowOrg(0, 0);
  pDC->SelectObject(pOldFont);
}

// The font was created in OnBeginPrinting; freeing it here lets the next job recreate it.
void CImpresion::OnEndPrinting(CPrintDC* /*pDC*/, CPrintInfo* /*pInfo*/) { m_PrinterFont.DeleteObject(); }

// When a cell has a neighbour to the left or above, its lines start one unit earlier so they meet
// the neighbour's lines. The top and left edges are drawn only when asked, so shared lines are
// drawn once.
void CImpresion::DrawCellLines(CPrintDC* pDC, const CRect& rect, bool bFromLeft, bool bFromAbove, bool bTopEdge,
                               bool bLeftEdge, int nLeftEdgeX) {
  const int nLines = m_pFuente->GetGridLines();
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

// Draws the fixed (leading) columns column by column, each from the page's first row to its end
// row.
void CImpresion::PrintRowButtons(CPrintDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  CFont* pOldFont = pDC->SelectObject(&m_PrinterFont);
  const int nEndRow = PageEndRow(pInfo->m_nCurPage);
  CRect rect;
  rect.right = -1;
  for (int nCol = 0; nCol < m_pFuente->GetFixedColumnCount(); ++nCol) {
    rect.left = rect.right + 1;
    rect.right = rect.left + m_pFuente->GetColumnWidth(nCol) - 1;
    rect.bottom = -1;
    for (int nRow = m_nCurrPrintRow; nRow < nEndRow; ++nRow) {
      rect.top = rect.bottom + 1;
      rect.bottom = rect.top + m_pFuente->GetRowHeight(nRow) - 1;
      m_pFuente->PrintCell(pDC, nRow, nCol, rect, m_bShadedPrintOut);
      DrawCellLines(pDC, rect, nCol > 0, nRow != 0, nCol == 0 && nRow == m_nCurrPrintRow, nCol == 0, rect.left);
    }
  }
  pDC->SelectObject(pOldFont);
}

// Each fixed row draws the fixed columns first when scrolling columns start after them, then the
// columns from the current print column onward.
void CImpresion::PrintColumnHeadings(CPrintDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  CFont* pOldFont = pDC->SelectObject(&m_PrinterFont);
  const int nFixedCols = m_pFuente->GetFixedColumnCount();
  bool bFirst = true;
  CRect rect;
  rect.bottom = -1;
  for (int nRow = 0; nRow < m_pFuente->GetFixedRowCount(); ++nRow) {
    rect.top = rect.bottom + 1;
    rect.bottom = rect.top + m_pFuente->GetRowHeight(nRow) - 1;
    rect.right = -1;
    if (m_nCurrPrintCol >= nFixedCols) PrintFixedRowCells(0, nFixedCols, nRow, rect, pDC, bFirst);
    PrintFixedRowCells(m_nCurrPrintCol, m_pFuente->GetColumnCount(), nRow, rect, pDC, bFirst);
  }
  pDC->SelectObject(pOldFont);
}

// bFirst carries across calls and rows, so only the very first cell drawn gets a left edge, one
// unit left of its rectangle.
void CImpresion::PrintFixedRowCells(int nStartColumn, int nStopColumn, int& nRow, CRect& rect, CPrintDC* pDC,
                                    bool& bFirst) {
  for (int nCol = nStartColumn; nCol < nStopColumn; ++nCol) {
    rect.left = rect.right + 1;
    rect.right = rect.left + m_pFuente->GetColumnWidth(nCol) - 1;
    if (rect.right > m_nPageWidth) break;
    m_pFuente->PrintCell(pDC, nRow, nCol, rect, m_bShadedPrintOut);
    DrawCellLines(pDC, rect, nCol > 0, nRow != 0, nRow == 0, bFirst, rect.left - 1);
    bFirst = false;
  }
}

// The title is right-aligned on a single line, in a bold copy of the print font, and the band is
// underlined.
void CImpresion::PrintHeader(CPrintDC* pDC, CPrintInfo* pInfo) {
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

void CImpresion::PrintFooter(CPrintDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo) return;
  char szLeft[64];
  // The left text of the footer is the current page number and the page count.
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

// Formats a time as a weekday, day, month name, year and 24-hour clock time, in Spanish.
QString FooterDateTime(const QDateTime& when) {
  // Spanish whatever the user's locale: the whole program speaks Spanish.
  return QLocale(QLocale::Spanish, QLocale::Spain)
      .toString(when, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy, HH:mm:ss"));
}

// --- The source's shape

int CFuenteImpresion::GetVirtualWidth() const {
  // Total width of all columns, fixed ones included; OnBeginPrinting adds the margins to it to get
  // the logical page width.
  int n = 0;
  for (int c = 0; c < GetColumnCount(); ++c) n += GetColumnWidth(c);
  return n;
}

int CFuenteImpresion::GetFixedRowHeight() const {
  int n = 0;
  // Only fixed rows that exist are counted, so a fixed count above the row count cannot read past
  // the table.
  for (int r = 0; r < GetFixedRowCount() && r < GetRowCount(); ++r) n += GetRowHeight(r);
  return n;
}

int CFuenteImpresion::GetFixedColumnWidth() const {
  int n = 0;
  for (int c = 0; c < GetFixedColumnCount() && c < GetColumnCount(); ++c) n += GetColumnWidth(c);
  return n;
}

// --- A table that is no grid

namespace {

// The default cells of a table's positions, as a grid starts with them.
constexpr COLORREF kFondoNormal = RGB(255, 255, 255);
constexpr COLORREF kFondoFijo = RGB(210, 210, 210);

// An absent colour maps to CLR_DEFAULT, meaning the position's default.
COLORREF ColorRef(const std::optional<CColorTabla>& cr) { return cr ? RGB(cr->r, cr->g, cr->b) : CLR_DEFAULT; }

}  // namespace

// Width of the text in the given table font, or -1 when no measuring device can be created.
int MideTexto(const CFuenteTabla& fuente, std::string_view strTexto) {
  std::unique_ptr<CDC> pDC = CDC::CreateMeasureDC();
  if (!pDC) return -1;
  CFont font(LogFontDe(fuente));
  pDC->SelectObject(&font);
  return pDC->GetTextExtent(strTexto).cx;
}

// Cell padding when a cell sets none: the width of one space in the message font, or 3 when no
// measuring device can be created.
int MargenPorDefecto() {
  std::unique_ptr<CDC> pDC = CDC::CreateMeasureDC();
  if (!pDC) return 3;
  CFont font(metrova::GetMessageFont());
  pDC->SelectObject(&font);
  return pDC->GetTextExtent(std::string_view(" ")).cx;
}

// The table seen as a print source: its cells turned into paper's terms.
class CImpresionTabla::CFuente : public CFuenteImpresion {
 public:
  // One font is built per table font, so cells select them by index instead of creating a font per
  // cell.
  explicit CFuente(CTablaImpresa& tabla) : m_Tabla(tabla), m_nMargen(MargenPorDefecto()) {
    for (const CFuenteTabla& f : tabla.GetFuentes()) m_Fuentes.push_back(std::make_unique<CFont>(LogFontDe(f)));
  }
  int GetRowCount() const override { return m_Tabla.GetFilaCount(); }
  int GetColumnCount() const override { return m_Tabla.GetColumnaCount(); }
  int GetFixedRowCount() const override { return m_Tabla.GetFilasFijas(); }
  int GetFixedColumnCount() const override { return m_Tabla.GetColumnasFijas(); }
  int GetRowHeight(int nRow) const override { return m_Tabla.GetAlto(nRow); }
  int GetColumnWidth(int nCol) const override { return m_Tabla.GetAncho(nCol); }
  int GetGridLines() const override { return GVL_BOTH; }

  void PrintCell(CPrintDC* pDC, int nRow, int nCol, const CRect& rect, bool bShadedPrintOut) override {
    m_Tabla.GetCelda(nRow, nCol, m_Celda);
    const COLORREF crTextoDefecto = metrova::GetSysColor(COLOR_WINDOWTEXT);
    CCeldaPapel papel;
    GetPrintColours(m_Celda.bMarco, ColorRef(m_Celda.crFondo), ColorRef(m_Celda.crTexto),
                    m_Celda.bFija ? kFondoFijo : kFondoNormal, crTextoDefecto, bShadedPrintOut, pDC->GetNumColors(),
                    papel.crBack, papel.crText);
    // A default text colour left after GetPrintColours becomes the system window text colour.
    if (papel.crText == CLR_DEFAULT) papel.crText = crTextoDefecto;
    papel.strText = m_Celda.strTexto;
    const std::size_t nFuente = static_cast<std::size_t>(m_Celda.nFuente);
    // An index outside the table's fonts, negative ones included after the unsigned cast, selects
    // no font, so the cell keeps the print font.
    papel.pFont = nFuente < m_Fuentes.size() ? m_Fuentes[nFuente].get() : nullptr;
    papel.nFormat = FormatoDe(m_Celda.nAlineacion);
    // A negative cell margin means use the default space width.
    papel.nMargin = m_Celda.nMargen >= 0 ? m_Celda.nMargen : m_nMargen;
    papel.bFramed = m_Celda.bMarco;
    PrintCellOnPaper(pDC, papel, rect, true);
  }

 private:
  CTablaImpresa& m_Tabla;
  int m_nMargen;
  std::vector<std::unique_ptr<CFont>> m_Fuentes;
  CCeldaImpresa m_Celda;  // kept: its text's storage serves every cell
};

// The source cannot be given to the base constructor because the member is built after the base,
// so it is attached afterwards.
CImpresionTabla::CImpresionTabla(CTablaImpresa& tabla, QWidget* pWnd)
    : CImpresion(nullptr, pWnd), m_pFuente(std::make_unique<CFuente>(tabla)) {
  SetFuente(m_pFuente.get());
}

CImpresionTabla::~CImpresionTabla() = default;

// Header and footer 5 character heights, left and right margins 10 character widths, and a gap of
// 5 heights.
void SetPoemaPrintMargins(CImpresion& impresion) { impresion.SetPrintMarginInfo(5, 5, 10, 10, 10, 10, 5); }
