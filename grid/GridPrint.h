// Printing the grid: a scaled picture of the whole grid on as many pages as
// its rows need. Every page has a title band, the heading row, the verse
// rows that fit and a bottom band with the page number and the date.
//
// Units. Everything below is laid out in logical units, which are grid
// pixels (the units of column widths and row heights). The logical page is
// as wide as the grid plus the side margins, as high as the paper's aspect
// asks, and is stretched independently in x and y onto the printable area.
// The print settings count characters of the print font (Arial, 10 units
// high): margins in average character widths, bands and gap in character
// heights.
//
// Pages. Rows are laid down in order; a row that would make its page's rows
// higher than the page height starts the next page, so each row prints on
// exactly one page. A row higher than a whole page gets a page of its own
// and prints clipped there rather than being lost.
//
// The job runs on a printer chosen in the print dialog, or straight into a
// PDF file (PrintToPdf, the dialog's print-to-file choice). A PDF is made in
// memory by the program's own writer (platform/PdfLigero) and saved by the
// program's one safe save (platform/GuardaArchivo): only a complete file
// replaces the target, so a failed write leaves whatever was there before.
//
// Failures are results: Print and PrintToPdf return false, with a reason in
// Spanish unless the user cancelled. Nothing is shown to the user here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "grid/GridModel.h"
#include "platform/DC.h"
#include "platform/GuardaArchivo.h"
#include "platform/Resultado.h"

class QDateTime;
class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

// Orientation argument of Print: keep the printer's, or force one.
constexpr short DMORIENT_KEEP = 0;
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

// The colour count of a device with more colours than a palette holds.
constexpr int NUMCOLORS_MANY = -1;

// What the page painters learn about the job.
struct CPrintInfo {
  int m_nMinPage = 1;
  int m_nMaxPage = 0;
  int m_nCurPage = 0;
  // The band being painted, in logical units.
  CRect m_rectDraw;

  void SetMaxPage(int n) { m_nMaxPage = n; }
  int GetMaxPage() const { return m_nMaxPage; }
  int GetMinPage() const { return m_nMinPage; }
};

// A drawing context on one page: the printable area in device pixels, the
// device's colour count (2 for a printer in grey-scale mode), and the
// mapping of the logical page onto the printable area.
class CPrintDC : public CDC {
 public:
  CPrintDC(QPainter* pPainter, CSize sizePaper, int nNumColors = NUMCOLORS_MANY);

  CSize GetPaperSize() const { return m_sizePaper; }
  int GetNumColors() const { return m_nNumColors; }

  // Stretches a logical page of this size over the printable area.
  void SetLogicalPage(CSize sizeLogical);
  // The logical point drawn at the printable area's top-left corner.
  void SetWindowOrg(int x, int y);
  void OffsetWindowOrg(int dx, int dy) { SetWindowOrg(m_ptOrg.x + dx, m_ptOrg.y + dy); }
  CPoint GetWindowOrg() const { return m_ptOrg; }

 private:
  void ApplyMapping();

  CSize m_sizePaper;
  int m_nNumColors;
  CSize m_sizeLogical;
  CPoint m_ptOrg;
};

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

// Splits rows of the given heights into pages of nPageHeight: the index of
// the first row of each page. A row that would make its page higher than
// nPageHeight starts a new page, unless the page has no row yet. At least
// one page, even without rows.
std::vector<int> SplitPages(const std::vector<int>& arHeights, int nPageHeight);

class CGridPrint {
 public:
  // pWnd is the grid's window or the window it sits in: the print dialog's
  // parent, and where an empty title is looked up. It may be null.
  explicit CGridPrint(CGridModel& grid, QWidget* pWnd = nullptr);
  virtual ~CGridPrint();
  CGridPrint(const CGridPrint&) = delete;
  CGridPrint& operator=(const CGridPrint&) = delete;

  // Each argument above -1 replaces that setting; -1 keeps it.
  void SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin, int nRightMargin, int nTopMargin,
                          int nBottomMargin, int nGap);
  void GetPrintMarginInfo(int& nHeaderHeight, int& nFooterHeight, int& nLeftMargin, int& nRightMargin, int& nTopMargin,
                          int& nBottomMargin, int& nGap) const;
  void SetShadedPrintOut(bool b = true) { m_bShadedPrintOut = b; }
  bool GetShadedPrintOut() const { return m_bShadedPrintOut; }
  // Windows-1252, as all the grid's text.
  const std::string& GetPrintTitle() const { return m_strPrintTitle; }

  // Asks for a printer in the print dialog and prints the whole grid on it.
  // An empty title takes the text of the nearest window, from pWnd up, that
  // has one. A failure when nothing was printed: cancelled by the user (no
  // reason), or the job failed, with the reason alone ("la impresora no
  // aceptó el trabajo"), for the caller to put into its own sentence.
  metrova::CResultado Print(short nOrientation = DMORIENT_KEEP, const std::string& strTitle = std::string(),
                            const std::string& strDocName = std::string());
  // The same job, without any dialog, into a PDF file at strPath. A file
  // that cannot be saved gives the safe save's reason, without the path,
  // which the caller knows.
  metrova::CResultado PrintToPdf(const QString& strPath, short nOrientation = DMORIENT_LANDSCAPE,
                                 const std::string& strTitle = std::string(),
                                 const std::string& strDocName = std::string());
  // The same, with the path as the system's file-name bytes (any name the
  // filesystem holds). With pPreparado, the finished file is left in its
  // temporary place there, for the caller to put in place (with another).
  metrova::CResultado PrintToPdfRuta(const std::string& strRuta, metrova::CArchivoNuevo* pPreparado, short nOrientation,
                                     const std::string& strTitle, const std::string& strDocName);
  // Shows the print dialog; the chosen printer, with the orientation forced
  // unless nOrientation is 0, or null when the user cancels.
  std::unique_ptr<QPrinter> GetPrinterDC(short nOrientation);

  // Draws page nPage (from 1) as the job would, onto a painter whose device
  // has the printable size sizePaper: for previews and tests. False for a
  // page the grid does not have.
  bool RenderPage(QPainter* pPainter, CSize sizePaper, int nNumColors, int nPage);

  // The print dialog as tests answer it: given the printer to set up, true
  // prints and false cancels. An empty hook brings the real dialog back.
  using PrintDialogHook = std::function<bool(QPrinter&)>;
  static void SetPrintDialogHook(PrintDialogHook hook);

  // The job's steps, each overridable.
  virtual void OnBeginPrinting(CPrintDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(CPrintDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CPrintDC* pDC, CPrintInfo* pInfo);
  virtual void PrintFixedRowCells(int nStartColumn, int nStopColumn, int& nRow, CRect& rect, CPrintDC* pDC,
                                  bool& bFirst);
  virtual void PrintColumnHeadings(CPrintDC* pDC, CPrintInfo* pInfo);
  virtual void PrintHeader(CPrintDC* pDC, CPrintInfo* pInfo);
  virtual void PrintFooter(CPrintDC* pDC, CPrintInfo* pInfo);
  virtual void PrintRowButtons(CPrintDC* pDC, CPrintInfo* pInfo);

  // The file the last dialog's job printed into, or empty when it went to
  // a printer.
  const QString& GetPrintFile() const { return m_strPrintFile; }

  // What the last job measured and laid out.
  CSize GetCharSize() const { return m_CharSize; }
  CSize GetPaperSize() const { return m_PaperSize; }
  CSize GetLogicalPageSize() const { return m_LogicalPageSize; }
  int GetPageHeight() const { return m_nPageHeight; }
  int GetPageWidth() const { return m_nPageWidth; }
  int GetPageCount() const { return static_cast<int>(m_arPageStart.size()); }
  // The first row of page nPage (from 1), or -1.
  int GetFirstRowOfPage(int nPage) const;

 private:
  // Runs every page of a job on a device whose painter has begun, starting
  // each page after the first with fnNewPage. False when a page could not
  // be started.
  bool PrintPages(QPaintDevice& device, const std::function<bool()>& fnNewPage, QPainter& painter, int nNumColors);
  // A job into a PDF made in memory, then saved over strPath.
  metrova::CResultado PrintPdfJob(const std::string& strRuta, metrova::CArchivoNuevo* pPreparado,
                                  const QPrinter* pLayoutFrom, int nNumColors, short nOrientation,
                                  const std::string& strDocName);
  void TakeTitle(const std::string& strTitle);
  // The last row printed on the current page, plus one.
  int PageEndRow(int nPage) const;
  void DrawCellLines(CPrintDC* pDC, const CRect& rect, bool bFromLeft, bool bFromAbove, bool bTopEdge, bool bLeftEdge,
                     int nLeftEdgeX);

  CGridModel& m_Grid;
  QWidget* m_pWnd;

  // Settings, in characters of the print font.
  int m_nHeaderHeight = 2;
  int m_nFooterHeight = 2;
  int m_nLeftMargin = 4;
  int m_nRightMargin = 4;
  int m_nTopMargin = 1;
  int m_nBottomMargin = 1;
  int m_nGap = 1;
  bool m_bShadedPrintOut = true;
  std::string m_strPrintTitle;
  QString m_strPrintFile;

  // Print-time values.
  CFont m_PrinterFont;
  CPen m_penBlack{PS_SOLID, 1, RGB(0, 0, 0)};
  CSize m_CharSize;
  CSize m_PaperSize;
  CSize m_LogicalPageSize;
  int m_nPageHeight = 0;
  int m_nPageWidth = 0;
  int m_nCurrPrintRow = 0;
  int m_nCurrPrintCol = 0;
  std::vector<int> m_arPageStart;
};

// The program's print command: the poem grid on landscape pages under the
// program's heading, after the print dialog. A failure when nothing
// printed, with a reason unless the user cancelled. pArchivo, when given,
// receives the file the dialog chose to print into (empty for a printer),
// so that a failure can name it.
metrova::CResultado ImprimePoema(CGridModel& grid, QWidget* pParent, QString* pArchivo = nullptr);
// The same printout into a PDF file, without a dialog.
metrova::CResultado ImprimePoemaPdf(CGridModel& grid, const QString& strPath);
// The same by the system's file-name bytes; with pPreparado the PDF is left
// in its temporary file there, for the caller to put in place.
metrova::CResultado ImprimePoemaPdf(CGridModel& grid, const std::string& strRuta, metrova::CArchivoNuevo* pPreparado);
// The date and time as the footer prints them, in Spanish:
// "martes, 15 de diciembre de 2026, 06:20:45".
QString FooterDateTime(const QDateTime& when);
// The heading of the printed poem, Windows-1252.
extern const char* const kTituloImpresion;
extern const char* const kDocumentoImpresion;
