// Printing a table: a scaled picture of its rows and columns on as many
// pages as its rows need. Every page has a title band, the heading rows,
// the rows that fit and a bottom band with the page number and the date.
// The grid prints itself through it (grid/GridPrint.h), and so does any
// table that is no grid (CTablaImpresa below).
//
// Units. Everything below is laid out in logical units, which are the
// table's pixels (the units of column widths and row heights). The logical
// page is as wide as the table plus the side margins, as high as the
// paper's aspect asks, and is stretched independently in x and y onto the
// printable area. The print settings count characters of the print font
// (Arial, 10 units high): margins in average character widths, bands and
// gap in character heights.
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
#include <string_view>
#include <vector>

#include <QString>

#include "platform/DC.h"
#include "platform/Font.h"
#include "platform/GuardaArchivo.h"
#include "platform/Resultado.h"
#include "platform/TablaImpresa.h"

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

// The colours a cell prints in, from its own (CLR_DEFAULT when it has none)
// and those of the default of its position. crBack CLR_DEFAULT means no
// fill; crText can be CLR_DEFAULT (a cell with its own background and no
// text colour), which is drawn in the default's text colour. A framed cell
// (a fixed one but the verse) prints on its default's background; any other
// leaves white paper for the default's background.
void GetPrintColours(bool bFramed, COLORREF crCellBack, COLORREF crCellText, COLORREF crDefaultBack,
                     COLORREF crDefaultText, bool bShadedPrintOut, int nNumColors, COLORREF& crBack, COLORREF& crText);

// What one cell prints, its colours already those of paper.
struct CCeldaPapel {
  std::string_view strText;  // Windows-1252
  COLORREF crBack = CLR_DEFAULT;
  COLORREF crText = RGB(0, 0, 0);
  CFont* pFont = nullptr;  // null keeps the context's
  unsigned nFormat = 0;
  int nMargin = 0;  // on either side of the text
  bool bFramed = false;
};
// Prints one cell into its inclusive rectangle: the fill, a raised frame,
// the text with the cell's format. Nothing for an empty rectangle.
void PrintCellOnPaper(CPrintDC* pDC, const CCeldaPapel& cell, CRect rect, bool bGridLines);

// Splits rows of the given heights into pages of nPageHeight: the index of
// the first row of each page. A row that would make its page higher than
// nPageHeight starts a new page, unless the page has no row yet. At least
// one page, even without rows.
std::vector<int> SplitPages(const std::vector<int>& arHeights, int nPageHeight);

// The date and time as the footer prints them, in Spanish:
// "martes, 15 de diciembre de 2026, 06:20:45".
QString FooterDateTime(const QDateTime& when);

// What a printout needs of the table it prints: its shape, and each cell
// printed into its rectangle.
class CFuenteImpresion {
 public:
  virtual ~CFuenteImpresion() = default;
  virtual int GetRowCount() const = 0;
  virtual int GetColumnCount() const = 0;
  virtual int GetFixedRowCount() const = 0;
  virtual int GetFixedColumnCount() const = 0;
  virtual int GetRowHeight(int nRow) const = 0;
  virtual int GetColumnWidth(int nCol) const = 0;
  // GVL_ bits: which grid lines print.
  virtual int GetGridLines() const = 0;
  virtual void PrintCell(CPrintDC* pDC, int nRow, int nCol, const CRect& rect, bool bShadedPrintOut) = 0;

  // Sums of the widths and heights above, unless the source keeps them.
  virtual int GetVirtualWidth() const;
  virtual int GetFixedRowHeight() const;
  virtual int GetFixedColumnWidth() const;
};

class CImpresion {
 public:
  // pWnd is the window the table shows in, or the window it sits in: the
  // print dialog's parent, and where an empty title is looked up. It may be
  // null. The source must outlive the job; a class that owns its source
  // gives it with SetFuente before printing.
  explicit CImpresion(CFuenteImpresion* pFuente, QWidget* pWnd = nullptr);
  virtual ~CImpresion();
  CImpresion(const CImpresion&) = delete;
  CImpresion& operator=(const CImpresion&) = delete;

  // Each argument above -1 replaces that setting; -1 keeps it.
  void SetPrintMarginInfo(int nHeaderHeight, int nFooterHeight, int nLeftMargin, int nRightMargin, int nTopMargin,
                          int nBottomMargin, int nGap);
  void GetPrintMarginInfo(int& nHeaderHeight, int& nFooterHeight, int& nLeftMargin, int& nRightMargin, int& nTopMargin,
                          int& nBottomMargin, int& nGap) const;
  void SetShadedPrintOut(bool b = true) { m_bShadedPrintOut = b; }
  bool GetShadedPrintOut() const { return m_bShadedPrintOut; }
  // Windows-1252, as all the program's text.
  const std::string& GetPrintTitle() const { return m_strPrintTitle; }

  // Asks for a printer in the print dialog and prints the whole table on it.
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
  // page the table does not have.
  bool RenderPage(QPainter* pPainter, CSize sizePaper, int nNumColors, int nPage);

  // The print dialog as tests answer it: given the printer to set up, true
  // prints and false cancels. An empty hook brings the real dialog back.
  using PrintDialogHook = std::function<bool(QPrinter&)>;
  static void SetPrintDialogHook(PrintDialogHook hook);
  // The clock the footer reads, for tests that compare printouts; an empty
  // one brings the real clock back.
  using ClockHook = std::function<QDateTime()>;
  static void SetClockHook(ClockHook hook);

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

 protected:
  void SetFuente(CFuenteImpresion* pFuente) { m_pFuente = pFuente; }

 private:
  // Runs every page of a job on a device whose painter has begun, starting
  // each page after the first with fnNewPage. False when a page could not
  // be started.
  bool PrintPages(QPaintDevice& device, const std::function<bool()>& fnNewPage, QPainter& painter, int nNumColors);
  // A job into a PDF made in memory, then saved over strRuta.
  metrova::CResultado PrintPdfJob(const std::string& strRuta, metrova::CArchivoNuevo* pPreparado,
                                  const QPrinter* pLayoutFrom, int nNumColors, short nOrientation,
                                  const std::string& strDocName);
  void TakeTitle(const std::string& strTitle);
  // The last row printed on the current page, plus one.
  int PageEndRow(int nPage) const;
  void DrawCellLines(CPrintDC* pDC, const CRect& rect, bool bFromLeft, bool bFromAbove, bool bTopEdge, bool bLeftEdge,
                     int nLeftEdgeX);

  CFuenteImpresion* m_pFuente;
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

// The width of strTexto in the font, in pixels of the screen; -1 without a
// screen to measure on.
int MideTexto(const CFuenteTabla& fuente, std::string_view strTexto);
// The margin a cell leaves on either side of its text unless it says
// otherwise: a space of the system's message font (3 without a screen).
int MargenPorDefecto();

// Prints a CTablaImpresa: the job of CImpresion over it.
class CImpresionTabla : public CImpresion {
 public:
  explicit CImpresionTabla(CTablaImpresa& tabla, QWidget* pWnd = nullptr);
  ~CImpresionTabla() override;

 private:
  class CFuente;
  std::unique_ptr<CFuente> m_pFuente;
};

// --- The program's printout

// The heading of the printed poem, Windows-1252, and its document's name.
extern const char* const kTituloImpresion;
extern const char* const kDocumentoImpresion;
// The program's print settings on a job: wide margins and bands.
void SetPoemaPrintMargins(CImpresion& impresion);
