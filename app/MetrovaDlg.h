// CMetrovaDlg: the program's one window. It holds the poem grid below a band
// of nine shaded buttons, the check box "Hiato entre coma" and the combo box
// "Acento principal", and is where every command arrives: from the buttons,
// from the keys it catches before any control sees them, and from the
// context menu the grid asks for.
//
// The poem itself is a CPoema, shown by a CFilasPoema: row r (r >= 1) shows
// verse r - 1, and the poem has exactly one verse per verse row. The grid's
// notifications keep the poem in step when rows come and go, and every
// change of the verse being edited analyses that verse again and repaints
// its row before the next key is handled. The window hears the grid through
// its typed events (CGridEvents): a verse's change comes with its text. The window holds the layout, the
// dispatch of commands and the questions it asks the user.
//
// Inside, text is Windows-1252 (std::string); files, the clipboard and Qt
// strings are converted at the edges.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Ejemplos.h"
#include "app/FilasPoema.h"
#include "app/Poema.h"
#include "app/PoemaImpreso.h"
#include "chrome/BaseDlg.h"
#include "chrome/ShadeButtonST.h"
#include "engine/AlgoritMetrova.h"
#include "grid/GridCtrl.h"
#include "grid/GridNotify.h"

class CMetrovaApp;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;

// Control ids of the window's layout, and the context menu's commands.
enum {
  IDC_PEGAR = 1001,
  IDC_AYUDA = 1003,
  IDC_EJEMPLO = 1004,
  IDC_COMENZAR = 1005,
  IDC_COPIAR = 1006,
  IDC_ABRIR = 1007,
  IDC_GUARDAR = 1008,
  IDC_GRID = 1009,
  IDC_HIATO = 1010,
  IDC_ACENTO = 1011,
  IDC_MIPAGINA = 1024,
  IDC_IMPRIMIR = 1025,
  IDC_AJUSTAR = 1026,
};
enum {
  ID_MENU_ABRIR = 3000,
  ID_MENU_GUARDAR = 3001,
  ID_MENU_NUEVO = 3002,
  ID_MENU_EJEMPLO = 3003,
  ID_MENU_AYUDA = 3004,
  ID_MENU_PEGAR = 3005,
  ID_MENU_COPIAR = 3006,
  ID_MENU_EXCEL = 3007,
  ID_MENU_FORMATO = 3008,
  ID_MENU_COPIAR_SEL = 3009,
  ID_MENU_CORTAR_SEL = 3010,
  ID_MENU_PEGAR_INS = 3011,
  ID_MENU_BORRAR_VERSO = 3012,
  ID_MENU_COPIAR_VERSO = 3013,
  ID_MENU_VERSO_FORMATO = 3014,
  ID_MENU_CORTAR_VERSO = 3015,
  ID_MENU_IMPRIMIR = 3020,
  ID_MENU_BORRAR_SEL = 3021,
  ID_MENU_AJUSTAR = 3022,
  ID_CMD_MIPAGINA = 3030,  // a button and a key, not in the menu
};

class CMetrovaDlg : public CBaseDlg, public CGridEvents {
  Q_OBJECT

 public:
  enum { IDD = 102 };

  // Reads the screen width, takes the stored "Hiato entre coma", seeds the
  // generator and reads the sample poems.
  explicit CMetrovaDlg(CMetrovaApp& app, QWidget* pParent = nullptr);
  ~CMetrovaDlg() override;

  // --- Commands
  void OnAbrir();
  // False when cancelled or the file could not be written.
  bool OnGuardar();
  void OnComenzar();
  void OnEjemplo();
  void OnImprimir();
  void OnAyuda();
  void OnMiPagina();
  void OnPegar();
  void OnPegarInsertando();
  void OnCopiar();
  void OnCopiarExcel();
  void OnCopiarFormato();
  void OnCopiarSeleccion();
  void OnCopiarVersoFormato();
  void DeleteSelectedVersos(bool bCopy);
  void OnHiato();
  void OnAcento();
  // A command of the context menu; ids without an entry do nothing.
  void OnMenuCommand(int nID);
  // "Ajustar al metro": every verse out of the poem's metre read as a reader
  // fits it, with the junction toggles a double-click makes (a double-click
  // still undoes each). Verses no reading fits stay as they are, marked.
  void OnAjustar();
  // The band's line, the rhyme letters in view and the marks of the verses
  // out of metre, after the verses changed.
  void UpdateMetro();
  // UpdateMetro once the event loop is free (typing: once for many keys).
  void ScheduleMetro();
  QLabel* GetMetroLabel() const { return m_pMetro; }
  // Asks before a command replaces a modified poem; true to go on.
  bool ConfirmContinue();
  // Opens a poem file; a file that cannot be read gets a message box.
  bool OpenPoema(const QString& strPath);
  // The workbook of the poem, as "Copiar a Excel" makes it, saved at strPath.
  metrova::CResultado GuardaHoja(const QString& strPath);
  // The printout of the poem, as "Imprimir" makes it, as a PDF file.
  metrova::CResultado GuardaPdf(const QString& strPath);
  // How the printout lays the poem out: as the grid shows it.
  SDisposicionPoema Disposicion() const;
  // Sets both options without storing them (the batch export's own
  // options): bHiato keeps commas as hiatus; nAcento as CPoema takes it.
  void SetOpciones(bool bHiato, int nAcento);

  // --- The poem and its rows (the writing is CFilasPoema's)
  int ScaleToScreen(int n) const { return m_pFilas->ScaleToScreen(n); }
  void InitGrid();
  void ShowVerso(int nIndex) { m_pFilas->ShowVerso(nIndex); }
  void RefreshVerso(int nRow) { m_pFilas->RefreshVerso(nRow); }
  // The rows that have syllables are numbered by the number column itself;
  // true when the numbers moved since the last call. A number column that
  // had to widen for them moves the grid's columns: all is drawn again.
  bool NumberVersos();
  void ClearPoema();
  void ReanalyseVersos();
  // Replaces the poem by the verses of text (Windows-1252), chat lines
  // filtered.
  void LoadPoema(const std::string& strTexto);
  void LoadVersos(std::vector<std::string> versos);

  // --- Poem text (Windows-1252, lines ended as the clipboard expects)
  std::string AllVersosText() const;
  std::string SelectedVersosText() const;
  std::string FormatVerso(int nRow) const;

  // --- The grid's events
  // Row nRow's verse now reads strTexto: analysed again and drawn at once.
  void OnVerseChanged(int nRow, const std::string& strTexto) override;
  void OnRowInserted(int nRow) override;
  void OnRowDeleting(int nRow) override;
  // A double click on a syllable forces or undoes the junction there.
  void OnCellDblClk(int nRow, int nCol) override;
  void OnMenuRequested() override;

  // The window's commands, one row each: from this table come the buttons'
  // captions, the context menu (in this order; id 0 is a separator) and the
  // keys the window catches. A new command is a new row.
  struct SComando {
    int nID;
    const char* pszMenu;   // the context menu's text before the key (UTF-8); null: not in the menu
    const char* pszBoton;  // a button's caption before the key (UTF-8); null: no button
    int nTecla;            // Qt::Key; 0 for none
    bool bCtrl;            // the key is Ctrl + nTecla
    bool bTeclaAjena;      // the key is shown, but another layer handles it
    void (*pfnEjecuta)(CMetrovaDlg&);
  };
  static const std::vector<SComando>& Comandos();
  static const SComando* FindComando(int nID);
  // The key as the captions write it: "Ctrl+A", "F3".
  static QString TeclaTexto(const SComando& c);
  // Fills a menu with the commands, each action carrying its id.
  void BuildMenu(QMenu& menu);

  // --- For tests and the window's own use
  CGridCtrl& GetGrid() { return m_Grid; }
  const std::vector<std::unique_ptr<CAlgoritMetrova>>& GetVersos() const { return m_Poema.GetVersos(); }
  const CPoema& GetPoema() const { return m_Poema; }
  CPoema& GetPoema() { return m_Poema; }
  const CEjemplos& GetEjemplos() const { return m_Ejemplos; }
  CEjemplos& GetEjemplos() { return m_Ejemplos; }
  QCheckBox* GetHiatoCheck() const { return m_pHiato; }
  QComboBox* GetAcentoCombo() const { return m_pComboAcento; }
  CShadeButtonST* GetButton(int nID);
  int GetAcento() const { return m_Poema.GetAcento(); }
  bool GetHiato() const { return m_Poema.GetHiato(); }
  bool IsEditorActive() const;
  // The key handling that runs before any control; true when consumed.
  bool PreTranslateMessage(QKeyEvent* pEvent);

 protected:
  bool OnInitDialog() override;
  void ResizeDialog() override;
  void FillXDib() override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void showEvent(QShowEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;
  // Esc and Enter reaching the dialog close it the way the close box does.
  void reject() override;
  void accept() override;

 public:
  void setVisible(bool bVisible) override;

 private:
  void MakeControls();
  void LayoutGrid();
  // The band takes the room right of the controls above the grid, to the
  // window's right edge; its text is laid out again for that room.
  void LayoutBanda();
  void ShowBanda();
  void FitToScreen();
  void SetClipboardText(const std::string& strTexto);
  std::string GetClipboardText() const;
  QString PromptFileName(bool bOpen);
  void RepaintRow(int nRow, bool bNumbersChanged);
  // The options changed: the poem analysed again, every row written again.
  void SetOpcionesPoema(bool bHiato, int nAcento);
  void RefreshAllVersos();
  void EditVerso(int nRow, int nPos);
  // Runs fn, which may resize the grid (and so end the edit), and opens the
  // edit again where it was.
  void KeepEditing(const std::function<void()>& fn);
  bool CanClose();

  CMetrovaApp& m_App;
  CGridCtrl m_Grid;
  CPoema m_Poema;
  std::unique_ptr<CFilasPoema> m_pFilas;  // writes m_Poema into m_Grid
  int m_nHorzRes = 800;
  CEjemplos m_Ejemplos;
  CShadeButtonST m_btnAjustar;
  CShadeButtonST m_btnMiPagina, m_btnPegar, m_btnAyuda, m_btnEjemplo, m_btnComenzar, m_btnCopiar, m_btnAbrir,
      m_btnGuardar, m_btnImprimir;
  QCheckBox* m_pHiato = nullptr;
  QLabel* m_pAcentoLabel = nullptr;
  QLabel* m_pMetro = nullptr;                 // the poem's metre, form and scheme
  QString m_strResumen;                       // the band's text, before it is laid out
  std::map<int, std::string> m_LetrasVistas;  // the rhyme letters of the rows last in view
  bool m_bMetroPendiente = false;
  QComboBox* m_pComboAcento = nullptr;
  // The edit to open once the window is shown (-1: none).
  int m_nFilaAlMostrar = -1;
  int m_nPosAlMostrar = 0;
  bool m_bMarcoAjustado = false;  // the window manager's frame fitted to the screen
};
