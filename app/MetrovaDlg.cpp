#include "app/MetrovaDlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QRegion>
#include <QScreen>
#include <QSignalBlocker>
#include <QDateTime>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

#include "app/ExportaHoja.h"
#include "app/MetrovaApp.h"
#include "app/PaginaWeb.h"
#include "app/PoemaImpresion.h"
#include "app/PoemaSalidas.h"
#include "app/PoemaTexto.h"
#include "app/TablaPoema.h"
#include "engine/AcentoPrincipal.h"
#include "chrome/AcercaDe.h"
#include "chrome/Resources.h"
#include "engine/Presentacion.h"
#include "grid/AspectoCelda.h"
#include "grid/InPlaceEdit.h"
#include "grid/VerseCells.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/Hoja.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"

namespace {

// Lines of clipboard text end the way the desktop's programs expect.
#ifdef Q_OS_WIN
const char* const kFinLinea = "\r\n";
#else
const char* const kFinLinea = "\n";
#endif

// The wait cursor for as long as the object lives.
class CWaitCursor {
 public:
  CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// A button's place in the window's layout, in dialog units; its caption
// and what it runs come from its command.
struct SControl {
  int nID;
  int nComando;
  int x, y, cx, cy;
};

const SControl kBotones[] = {
    {IDC_COMENZAR, ID_MENU_NUEVO, 7, 7, 56, 14},    {IDC_PEGAR, ID_MENU_PEGAR, 7, 23, 56, 14},
    {IDC_COPIAR, ID_MENU_COPIAR, 64, 23, 56, 14},   {IDC_ABRIR, ID_MENU_ABRIR, 64, 7, 56, 14},
    {IDC_GUARDAR, ID_MENU_GUARDAR, 122, 7, 56, 14}, {IDC_IMPRIMIR, ID_MENU_IMPRIMIR, 7, 40, 56, 14},
    {IDC_EJEMPLO, ID_MENU_EJEMPLO, 65, 40, 56, 14}, {IDC_MIPAGINA, ID_CMD_MIPAGINA, 122, 40, 56, 14},
    {IDC_AYUDA, ID_MENU_AYUDA, 180, 40, 56, 14},    {IDC_AJUSTAR, ID_MENU_AJUSTAR, 180, 7, 84, 14},
};

struct SShade {
  int nID;
  CColorTabla cr;
};
const SShade kSombras[] = {
    {IDC_COMENZAR, {255, 255, 128}}, {IDC_PEGAR, {128, 255, 128}},   {IDC_COPIAR, {128, 255, 128}},
    {IDC_ABRIR, {128, 191, 255}},    {IDC_GUARDAR, {128, 191, 255}}, {IDC_MIPAGINA, {192, 192, 192}},
    {IDC_AYUDA, {192, 192, 192}},    {IDC_EJEMPLO, {192, 192, 192}}, {IDC_IMPRIMIR, {128, 128, 255}},
    {IDC_AJUSTAR, {255, 191, 128}},
};

const char* const kCaption = "Metrova                                     (Quirlen)";

}  // namespace

CMetrovaDlg::CMetrovaDlg(CMetrovaApp& app, QWidget* pParent)
    : CBaseDlg(IDD, pParent),
      m_App(app),
      m_Grid(0, 0, 0, 0, this),
      m_btnAjustar(this),
      m_btnMiPagina(this),
      m_btnPegar(this),
      m_btnAyuda(this),
      m_btnEjemplo(this),
      m_btnComenzar(this),
      m_btnCopiar(this),
      m_btnAbrir(this),
      m_btnGuardar(this),
      m_btnImprimir(this) {
  // The program's main window: a minimise box, no maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowIcon(metrova::LoadProgramIcon());

  const QScreen* pScreen = QGuiApplication::primaryScreen();
  m_nHorzRes = pScreen ? pScreen->geometry().width() : 800;
  m_Poema.SetOpciones(m_App.m_nHiatoCesura != 0, CPoema::kAcentoInicial);
  m_Ejemplos.SeedRandom();
  m_Ejemplos.LoadEjemplos(CEjemplos::FindEjemplos(QFile::encodeName(CMetrovaApp::GetModuleFolder()).toStdString()));

  SetDialogFont("Comic Sans MS", 8);
  MakeControls();

  m_Grid.SetEvents(this);
  m_Grid.SetDlgCtrlID(IDC_GRID);
  m_pFilas = std::make_unique<CFilasPoema>(m_Grid, m_Poema, m_nHorzRes);

  // The window's keys come before any control's.
  qApp->installEventFilter(this);
}

CMetrovaDlg::~CMetrovaDlg() {
  qApp->removeEventFilter(this);
  m_Grid.SetEvents(nullptr);
}

void CMetrovaDlg::MakeControls() {
  for (const SControl& c : kBotones) {
    CShadeButtonST* pButton = GetButton(c.nID);
    const SComando* pComando = FindComando(c.nComando);
    pButton->setText(QString::fromUtf8(pComando->pszBoton) + QLatin1Char(' ') + TeclaTexto(*pComando));
    pButton->setGeometry(MapDialogRect(c.x, c.y, c.cx, c.cy));
    // Enter belongs to the verse editor, never to a button.
    pButton->setAutoDefault(false);
    pButton->setDefault(false);
    const int nComando = c.nComando;
    connect(pButton, &QPushButton::clicked, this, [this, nComando] { OnMenuCommand(nComando); });
  }

  // The options' row keeps the dialog font. The installed substitute of
  // that font runs wider than the font the layout was made for: a control
  // whose text would be cut grows, and the controls after it move right
  // (there is free room at the row's end).
  auto coloca = [this](QWidget* pControl, QRect rc, int nDesde) {
    rc.moveLeft(std::max(rc.x(), nDesde));
    rc.setWidth(std::max(rc.width(), pControl->sizeHint().width()));
    pControl->setGeometry(rc);
    return rc.x() + rc.width();
  };
  m_pHiato = new QCheckBox(QStringLiteral("Hiato entre coma"), this);
  int nDerecha = coloca(m_pHiato, MapDialogRect(122, 25, 65, 11), 0);
  m_pHiato->setChecked(m_Poema.GetHiato());
  connect(m_pHiato, &QCheckBox::clicked, this, [this] { OnHiato(); });

  m_pAcentoLabel = new QLabel(QStringLiteral("Acento principal"), this);
  nDerecha = coloca(m_pAcentoLabel, MapDialogRect(188, 26, 51, 10), nDerecha + MapDialogRect(0, 0, 1, 0).width());

  m_pComboAcento = new QComboBox(this);
  // The list drops below; the closed box is one line high.
  QRect rcCombo = MapDialogRect(241, 25, 24, 65);
  rcCombo.setHeight(MapDialogRect(0, 0, 0, 12).height());
  rcCombo.moveLeft(std::max(rcCombo.x(), nDerecha + MapDialogRect(0, 0, 2, 0).width()));
  m_pComboAcento->setGeometry(rcCombo);
  // Only the user's choices re-analyse, as a selection change notice would.
  connect(m_pComboAcento, &QComboBox::activated, this, [this] { OnAcento(); });

  // The poem read as a whole: its metre, form and scheme, right of the
  // controls (LayoutBanda). Its lines are broken by ShowBanda, never by the
  // label, which would break them anywhere and let them run out of its room.
  m_pMetro = new QLabel(this);
  m_pMetro->setWordWrap(false);
  m_pMetro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LayoutBanda();

  m_Grid.setGeometry(MapDialogRect(0, 57, 454, 230));
}

CShadeButtonST* CMetrovaDlg::GetButton(int nID) {
  switch (nID) {
    case IDC_MIPAGINA: return &m_btnMiPagina;
    case IDC_PEGAR: return &m_btnPegar;
    case IDC_AYUDA: return &m_btnAyuda;
    case IDC_EJEMPLO: return &m_btnEjemplo;
    case IDC_COMENZAR: return &m_btnComenzar;
    case IDC_COPIAR: return &m_btnCopiar;
    case IDC_ABRIR: return &m_btnAbrir;
    case IDC_GUARDAR: return &m_btnGuardar;
    case IDC_IMPRIMIR: return &m_btnImprimir;
    case IDC_AJUSTAR: return &m_btnAjustar;
    default: return nullptr;
  }
}

bool CMetrovaDlg::OnInitDialog() {
  CBaseDlg::OnInitDialog();
  for (const SShade& s : kSombras) GetButton(s.nID)->SetShadeFromColor(s.cr);

  m_pFilas->ApplyAcento();
  SetGridFondo(m_Grid, CColorTabla{210, 210, 210});

  ResizeDialog();
  FillXDib();

  m_pComboAcento->addItem(QStringLiteral("0"));
  for (int nSilaba = metrova::kSilabaAcentoMin; nSilaba <= metrova::kSilabaAcentoMax; ++nSilaba) {
    m_pComboAcento->addItem(QString::number(nSilaba));
  }
  m_pComboAcento->setCurrentIndex(
      m_pComboAcento->findText(QString::number(metrova::SilabaDeAcento(CPoema::kAcentoInicial))));

  InitGrid();
  OnComenzar();
  return true;
}

// ---------------------------------------------------------------------------
// Layout

void CMetrovaDlg::ResizeDialog() {
  // The window, frame included, is the screen less its panels. Before the
  // window is shown a window manager's frame is not known: the position is
  // given as the frame's (move before the window exists), and FitToScreen
  // takes the frame off the size once it is known.
  const QScreen* pScreen = screen() ? screen() : QGuiApplication::primaryScreen();
  if (pScreen) {
    const QRect rcAvail = pScreen->availableGeometry();
    // A fixed size: the window has no sizing border and no maximise box.
    setFixedSize(rcAvail.size() - (frameGeometry().size() - size()));
    move(rcAvail.topLeft());
  }
  LayoutGrid();
  LayoutBanda();
}

void CMetrovaDlg::LayoutGrid() {
  // The grid keeps its top-left corner and reaches the client area's right
  // and bottom edges, less one pixel.
  const QRect rc = MapDialogRect(0, 57, 454, 230);
  m_Grid.setGeometry(rc.x(), rc.y(), std::max(0, width() - 1 - rc.x()), std::max(0, height() - 1 - rc.y()));
}

void CMetrovaDlg::LayoutBanda() {
  if (!m_pMetro) return;
  // Right of every control of the rows above the grid, the dialog's margin
  // apart; down to the grid, less the same margin.
  const QRect rcMargen = MapDialogRect(0, 0, 7, 3);
  int nIzquierda = MapDialogRect(268, 0, 0, 0).x();
  for (const QWidget* p : std::initializer_list<const QWidget*>{m_pHiato, m_pAcentoLabel, m_pComboAcento})
    if (p) nIzquierda = std::max(nIzquierda, p->geometry().right() + 1 + rcMargen.width() / 2);
  for (const SControl& c : kBotones)
    nIzquierda = std::max(nIzquierda, GetButton(c.nID)->geometry().right() + 1 + rcMargen.width() / 2);
  const int nArriba = MapDialogRect(0, 7, 0, 0).y();
  const int nAbajo = MapDialogRect(0, 57, 0, 0).y() - rcMargen.height();
  const int nDerecha = width() - rcMargen.width();
  m_pMetro->setGeometry(nIzquierda, nArriba, std::max(0, nDerecha - nIzquierda), std::max(0, nAbajo - nArriba));
  ShowBanda();
}

void CMetrovaDlg::ShowBanda() {
  if (!m_pMetro) return;
  // One line when it fits; otherwise broken at the dashes between its parts
  // (form, metres, scheme, rhyme), as many parts to a line as fit, as many
  // lines as the room holds; a part or a last line that does not fit is cut
  // with "…".
  const QFontMetrics fm(m_pMetro->font());
  const int nAncho = m_pMetro->width();
  const int nLineas = std::max(1, m_pMetro->height() / std::max(1, fm.lineSpacing()));
  const QString strRaya = QStringLiteral(" \u2014 ");
  QStringList lineas;
  if (fm.horizontalAdvance(m_strResumen) <= nAncho) {
    lineas << m_strResumen;
  } else {
    for (const QString& parte : m_strResumen.split(strRaya, Qt::SkipEmptyParts)) {
      if (!lineas.isEmpty() && fm.horizontalAdvance(lineas.back() + strRaya + parte) <= nAncho)
        lineas.back() += strRaya + parte;
      else
        lineas << parte;
    }
    if (lineas.size() > nLineas) {
      QStringList resto = lineas.mid(nLineas - 1);
      lineas = lineas.mid(0, nLineas - 1);
      lineas << resto.join(strRaya);
    }
    for (QString& l : lineas) l = fm.elidedText(l, Qt::ElideRight, nAncho);
  }
  const QString strBanda = lineas.join(QLatin1Char('\n'));
  // Setting a label repaints it: only when its text changes.
  if (strBanda != m_pMetro->text()) m_pMetro->setText(strBanda);
}

void CMetrovaDlg::FillXDib() {
  MakeBackground(CColorTabla{230, 230, 230}, CColorTabla{192, 192, 192}, CColorTabla{255, 255, 255},
                 CColorTabla{128, 128, 128});
}

void CMetrovaDlg::resizeEvent(QResizeEvent* pEvent) {
  CBaseDlg::resizeEvent(pEvent);
  if (!IsInitialised()) return;
  KeepEditing([this] { LayoutGrid(); });
  LayoutBanda();
  FillXDib();
}

void CMetrovaDlg::setVisible(bool bVisible) {
  CBaseDlg::setVisible(bVisible);
  // Before the window is shown its grid has no size of its own, and showing
  // it resizes the grid, which ends any edit: the edit asked for before
  // (start-up's New) opens now, with the keyboard focus.
  if (bVisible && m_nFilaAlMostrar >= 1) {
    const int nRow = m_nFilaAlMostrar;
    m_nFilaAlMostrar = -1;
    EditVerso(nRow, m_nPosAlMostrar);
  }
}

void CMetrovaDlg::showEvent(QShowEvent* pEvent) {
  CBaseDlg::showEvent(pEvent);
  // The window manager's frame is known only once the window is shown.
  QTimer::singleShot(0, this, [this] { KeepEditing([this] { FitToScreen(); }); });
}

void CMetrovaDlg::changeEvent(QEvent* pEvent) {
  CBaseDlg::changeEvent(pEvent);
  // A window manager may add its frame later still; by the time it makes
  // the window active the frame is there.
  if (pEvent->type() == QEvent::ActivationChange && isActiveWindow() && !m_bMarcoAjustado)
    KeepEditing([this] { FitToScreen(); });
}

void CMetrovaDlg::KeepEditing(const std::function<void()>& fn) {
  CInPlaceEdit* pEdit = m_Grid.GetEditWnd();
  const bool bEditando = pEdit && !pEdit->isHidden();
  const int nRow = bEditando ? pEdit->m_nRow : -1;
  const int nPos = bEditando ? pEdit->cursorPosition() : 0;
  fn();
  if (bEditando && pEdit->isHidden() && isVisible()) EditVerso(nRow, nPos);
}

void CMetrovaDlg::FitToScreen() {
  const QScreen* pScreen = screen();
  if (!pScreen || isMinimized()) return;
  const QRect rcAvail = pScreen->availableGeometry();
  const QSize extra = frameGeometry().size() - size();
  if (extra.isEmpty()) return;  // no frame, or not known yet
  // Once fitted, the window stays where the user may move it.
  m_bMarcoAjustado = true;
  if (frameGeometry() == rcAvail) return;
  setFixedSize(rcAvail.size() - extra);
  move(rcAvail.topLeft());
}

// ---------------------------------------------------------------------------
// Keys

bool CMetrovaDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pEvent->type() == QEvent::KeyPress && pWatched->isWidgetType() &&
      static_cast<QWidget*>(pWatched)->window() == this) {
    if (PreTranslateMessage(static_cast<QKeyEvent*>(pEvent))) return true;
  }
  return CBaseDlg::eventFilter(pWatched, pEvent);
}

bool CMetrovaDlg::IsEditorActive() const {
  const CInPlaceEdit* pEdit = m_Grid.GetEditWnd();
  return pEdit && pEdit->isVisible() && QApplication::focusWidget() != nullptr;
}

bool CMetrovaDlg::PreTranslateMessage(QKeyEvent* pEvent) {
  const bool bCtrl = pEvent->modifiers() & Qt::ControlModifier;
  const bool bShift = pEvent->modifiers() & Qt::ShiftModifier;
  const int nKey = pEvent->key();

  // 1. The commands' keys, whatever has the focus: the function keys with
  // any modifier, the letters with Ctrl.
  for (const SComando& c : Comandos()) {
    if (!c.nID || c.bTeclaAjena || c.nTecla != nKey || (c.bCtrl && !bCtrl)) continue;
    c.pfnEjecuta(*this);
    return true;
  }

  // 2. Everything else belongs to the verse being edited.
  if (IsEditorActive()) return false;

  // 3. No verse is being edited.
  switch (nKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (m_Grid.GetRowCount() < 2) {
        m_Grid.InsertRow("", 1);
        EditVerso(1, 0);
      } else {
        const int nRow = m_Grid.GetActualRow();
        EditVerso(nRow >= 1 ? nRow : 1, -1);
      }
      return true;
    case Qt::Key_Insert:
      if (bShift) {
        OnPegar();
        return true;
      }
      if (bCtrl) {
        OnCopiar();
        return true;
      }
      return false;
    case Qt::Key_C:
      if (bCtrl) {
        OnCopiar();
        return true;
      }
      return false;
    case Qt::Key_V:
      if (bCtrl) {
        OnPegar();
        return true;
      }
      return false;
    default: return false;
  }
}

const std::vector<CMetrovaDlg::SComando>& CMetrovaDlg::Comandos() {
  using D = CMetrovaDlg;
  // The order is the context menu's; separators as id 0.
  static const std::vector<SComando> comandos = {
      {ID_MENU_ABRIR, "&Abrir", "Abrir", Qt::Key_A, true, false, [](D& d) { d.OnAbrir(); }},
      {ID_MENU_GUARDAR, "&Guardar", "Guardar", Qt::Key_G, true, false, [](D& d) { d.OnGuardar(); }},
      {ID_MENU_NUEVO, "&Nuevo", "Comenzar", Qt::Key_N, true, false, [](D& d) { d.OnComenzar(); }},
      {ID_MENU_EJEMPLO, "&Ejemplo", "Ejemplo", Qt::Key_F9, false, false, [](D& d) { d.OnEjemplo(); }},
      {ID_MENU_IMPRIMIR, "&Imprimir", "Imprimir", Qt::Key_P, true, false, [](D& d) { d.OnImprimir(); }},
      {ID_MENU_AYUDA, "&Ayuda", "Ayuda", Qt::Key_F11, false, false, [](D& d) { d.OnAyuda(); }},
      {0, nullptr, nullptr, 0, false, false, nullptr},
      {ID_MENU_PEGAR, "&Pegar Todo", "Pegar", Qt::Key_F3, false, false, [](D& d) { d.OnPegar(); }},
      {ID_MENU_COPIAR, "C&opiar Todo", "Copiar", Qt::Key_F4, false, false, [](D& d) { d.OnCopiar(); }},
      {ID_MENU_EXCEL, "Copiar a &Excel", nullptr, Qt::Key_E, true, false, [](D& d) { d.OnCopiarExcel(); }},
      {ID_MENU_FORMATO, "&Cop&iar con formato", nullptr, Qt::Key_F, true, false, [](D& d) { d.OnCopiarFormato(); }},
      {0, nullptr, nullptr, 0, false, false, nullptr},
      {ID_MENU_COPIAR_SEL, "Copia&r versos seleccionados", nullptr, Qt::Key_F5, false, false,
       [](D& d) { d.OnCopiarSeleccion(); }},
      {ID_MENU_CORTAR_SEL, "Cortar &versos seleccionados", nullptr, Qt::Key_F6, false, false,
       [](D& d) { d.DeleteSelectedVersos(true); }},
      {ID_MENU_BORRAR_SEL, "Eliminar &versos seleccionados", nullptr, Qt::Key_F7, false, false,
       [](D& d) { d.DeleteSelectedVersos(false); }},
      {ID_MENU_PEGAR_INS, "Pegar selecci\u00f3n insertando", nullptr, Qt::Key_F8, false, false,
       [](D& d) { d.OnPegarInsertando(); }},
      {0, nullptr, nullptr, 0, false, false, nullptr},
      // Ctrl+L is the verse editor's own key (grid/GridKeys.h): shown here, not caught.
      {ID_MENU_BORRAR_VERSO, "Eliminar verso", nullptr, Qt::Key_L, true, true,
       [](D& d) { d.m_Grid.DeleteRow2(false); }},
      {ID_MENU_COPIAR_VERSO, "Copiar verso", nullptr, Qt::Key_H, true, false, [](D& d) { d.m_Grid.CopyVerso(); }},
      {ID_MENU_VERSO_FORMATO, "Copiar verso con formato", nullptr, Qt::Key_K, true, false,
       [](D& d) { d.OnCopiarVersoFormato(); }},
      {ID_MENU_CORTAR_VERSO, "Cortar verso", nullptr, Qt::Key_B, true, false, [](D& d) { d.m_Grid.DeleteRow2(true); }},
      {0, nullptr, nullptr, 0, false, false, nullptr},
      {ID_MENU_AJUSTAR, "Ajustar al &metro", "Ajustar al metro", Qt::Key_M, true, false, [](D& d) { d.OnAjustar(); }},
      // Commands of a button and a key only.
      {ID_CMD_MIPAGINA, nullptr, "Mi p\u00e1gina", Qt::Key_F10, false, false, [](D& d) { d.OnMiPagina(); }},
  };
  return comandos;
}

const CMetrovaDlg::SComando* CMetrovaDlg::FindComando(int nID) {
  if (nID == 0) return nullptr;
  for (const SComando& c : Comandos())
    if (c.nID == nID) return &c;
  return nullptr;
}

QString CMetrovaDlg::TeclaTexto(const SComando& c) {
  if (!c.nTecla) return QString();
  const QString strTecla = QKeySequence(c.nTecla).toString(QKeySequence::PortableText);
  return c.bCtrl ? QStringLiteral("Ctrl+") + strTecla : strTecla;
}

void CMetrovaDlg::OnMenuCommand(int nID) {
  if (const SComando* pComando = FindComando(nID)) pComando->pfnEjecuta(*this);
}

void CMetrovaDlg::BuildMenu(QMenu& menu) {
  for (const SComando& c : Comandos()) {
    if (!c.nID) {
      menu.addSeparator();
      continue;
    }
    if (!c.pszMenu) continue;
    QAction* pAction = menu.addAction(QString::fromUtf8(c.pszMenu) + QLatin1Char(' ') + TeclaTexto(c));
    pAction->setData(c.nID);
  }
}

void CMetrovaDlg::OnMenuRequested() {
  QMenu menu(this);
  BuildMenu(menu);
  const QAction* pChosen = metrova::TrackPopupMenu(menu, QCursor::pos());
  if (pChosen) OnMenuCommand(pChosen->data().toInt());
}

// ---------------------------------------------------------------------------
// Closing

bool CMetrovaDlg::CanClose() {
  if (!m_Grid.GetModified(-1, -1)) return true;
  switch (metrova::MessageBox(this, QStringLiteral("El poema ha sido modificado ¿Desea salvarlo?"),
                              metrova::MB_YESNOCANCEL | metrova::MB_ICONQUESTION)) {
    case metrova::IDYES: return OnGuardar();
    case metrova::IDNO: return true;
    default: return false;
  }
}

// The close box and Alt+F4 come here through closeEvent, Esc directly.
void CMetrovaDlg::reject() {
  if (CanClose()) CBaseDlg::reject();
}

void CMetrovaDlg::accept() {
  if (CanClose()) CBaseDlg::accept();
}

bool CMetrovaDlg::ConfirmContinue() {
  if (!m_Grid.GetModified(-1, -1)) return true;
  // The flag stays set until the command has replaced the poem: a command
  // that is then cancelled (a closed file dialog) must not lose the changes.
  return metrova::MessageBox(this, QStringLiteral("El poema ha sido modificado ¿Desea continuar el proceso?"),
                             metrova::MB_YESNO | metrova::MB_ICONQUESTION) == metrova::IDYES;
}

// ---------------------------------------------------------------------------
// Commands that change the poem

void CMetrovaDlg::OnComenzar() {
  if (!ConfirmContinue()) return;
  ClearPoema();
  m_Grid.SetRowCount(1);
  m_Grid.InsertRow("", 1);  // its notification analyses the empty verse
  RefreshVerso(1);
  // The band read the poem that was there: it now reads the empty one.
  UpdateMetro();
  m_Grid.SetModified(false, -1, -1);
  EditVerso(1, 0);
  m_Grid.viewport()->update();
}

bool CMetrovaDlg::NumberVersos() {
  const bool bMovidos = m_pFilas->NumberVersos();
  if (m_pFilas->TakeAnchoCambiado()) {
    // The verse column moved right or left: the editor goes with it.
    m_Grid.FollowEditCell();
    m_Grid.viewport()->update();
  }
  return bMovidos;
}

void CMetrovaDlg::EditVerso(int nRow, int nPos) {
  if (nRow < 1 || nRow >= m_Grid.GetRowCount()) return;
  m_Grid.OnEditCell(nRow, CFilasPoema::kColVerso, nPos);
  // A window not shown yet opens the edit when it is shown (setVisible).
  if (!isVisible()) {
    m_nFilaAlMostrar = nRow;
    m_nPosAlMostrar = nPos;
  }
}

void CMetrovaDlg::DeleteSelectedVersos(bool bCopy) {
  if (bCopy) OnCopiarSeleccion();
  const int nActual = m_Grid.GetActualRow();
  std::vector<int> marcadas;
  for (int r = m_Grid.GetRowCount() - 1; r >= 1; --r)
    if (m_Grid.IsCellSelected(r, CTablaPoema::ColumnaSilaba(0)) || r == nActual) marcadas.push_back(r);
  int p = marcadas.empty() ? -1 : marcadas.back() - 1;

  m_Grid.EndEditing();
  for (int r : marcadas) m_Grid.DeleteRow(r);  // last row first
  // Deleting verses is a change of the poem like any other.
  if (!marcadas.empty()) m_Grid.SetModified(true, -1, -1);

  if (p < 1) p = 1;
  if (p > m_Grid.GetRowCount() - 1) p = 1;
  if (m_Grid.GetRowCount() > 1) {
    m_Grid.EnsureVisible(p, CFilasPoema::kColVerso);
    EditVerso(p, 0);
  }
  m_Grid.viewport()->update();
}

void CMetrovaDlg::OnHiato() {
  const bool bHiato = m_pHiato->isChecked();
  m_App.SetHiatoCesura(bHiato ? 1 : 0);
  m_Grid.EndEditing();
  SetOpcionesPoema(bHiato, m_Poema.GetAcento());
}

void CMetrovaDlg::OnAcento() {
  // The list holds the syllables a user names: "0" (none), "4" to "8".
  const int nSilaba = m_pComboAcento->currentText().toInt();
  SetOpcionesPoema(m_Poema.GetHiato(), CPoema::AcentoDeSilaba(nSilaba));
}

void CMetrovaDlg::OnEjemplo() {
  if (!ConfirmContinue()) return;
  const CEjemplos::CLineas& lineas = m_Ejemplos.PickLineas();
  LoadVersos(lineas);
  // The sample's title and author are read as headings, not as verses.
  m_Poema.GetLectura().SetEncabezados(CEjemplos::Encabezados(lineas));
  UpdateMetro();
  m_Grid.SetModified(false, -1, -1);
}

void CMetrovaDlg::OnAyuda() {
  CAboutDlg dlg(static_cast<int>(m_Ejemplos.m_Ejemplos.size()), this);
  dlg.InitDialog();
  metrova::RunModal(dlg);
}

void CMetrovaDlg::OnImprimir() {
  // The verse being edited stays open: its cell already holds its text.
  // A cancelled dialog prints nothing and says nothing; a failed job says
  // why, and where when it went into a file.
  QString strArchivo;
  const metrova::CResultado impreso = ImprimePoema(m_Poema, Disposicion(), this, &strArchivo);
  if (impreso || impreso.IsCancelado()) return;
  const QString strRazon = QString::fromUtf8(impreso.GetRazon());
  metrova::MessageBox(this,
                      strArchivo.isEmpty() ? QStringLiteral("No se puede imprimir el poema: %1.").arg(strRazon)
                                           : QStringLiteral("No se puede imprimir el poema en «%1»: %2.")
                                                 .arg(QDir::toNativeSeparators(strArchivo), strRazon),
                      metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
}

void CMetrovaDlg::OnMiPagina() {
  QSettings settings = CMetrovaApp::OpenSettings();
  const QUrl url = metrova::PaginaWeb(settings, CMetrovaApp::GetModuleFolder());
  if (metrova::OpenUrl(url)) return;
  // Where the page is, so that the person can open it by hand: the guide's
  // file, or the stored address.
  const QString strLugar = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
  const QString strDonde = url.isEmpty() ? QStringLiteral("\nLa guía de uso no está junto al programa.")
                                         : QStringLiteral("\nPuede abrirla a mano: %1").arg(strLugar);
  metrova::MessageBox(this, QStringLiteral("No se puede abrir la página web.") + strDonde,
                      metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
}

void CMetrovaDlg::SetOpciones(bool bHiato, int nAcento) {
  // The controls show the options without their handlers storing them.
  const QSignalBlocker bloqueaHiato(m_pHiato);
  const QSignalBlocker bloqueaAcento(m_pComboAcento);
  SetOpcionesPoema(bHiato, nAcento);
  m_pHiato->setChecked(m_Poema.GetHiato());
  const int nAcentoPoema = m_Poema.GetAcento();
  const int nItem = m_pComboAcento->findText(QString::number(metrova::SilabaDeAcento(nAcentoPoema)));
  m_pComboAcento->setCurrentIndex(std::max(nItem, 0));
}

void CMetrovaDlg::SetOpcionesPoema(bool bHiato, int nAcento) {
  CWaitCursor wait;
  m_Poema.SetOpciones(bHiato, nAcento);  // every verse analysed again
  m_pFilas->ApplyAcento();
  RefreshAllVersos();
}

metrova::CResultado CMetrovaDlg::GuardaPdf(const QString& strPath) {
  return ImprimePoemaPdf(m_Poema, Disposicion(), strPath);
}

SDisposicionPoema CMetrovaDlg::Disposicion() const {
  // The columns as wide as the person left them in the grid.
  SDisposicionPoema d;
  for (int c = 0; c < CTablaPoema::ColumnCount(); ++c) d.anchos.push_back(m_Grid.GetColumnWidth(c));
  d.nAlto = m_pFilas->ScaleToScreen(17);
  d.fuentes = FuentesPoema(m_nHorzRes);
  return d;
}

// ---------------------------------------------------------------------------
// The poem and its rows

void CMetrovaDlg::ClearPoema() {
  m_Poema.Clear();
  m_pFilas->ClearNumeros();
}

void CMetrovaDlg::InitGrid() {
  m_Grid.SetColumnCount(0);
  m_Grid.SetRowCount(0);
  // A new poem is shown from its first verse and column.
  m_Grid.SetScrollPos32(metrova::SB_VERT, 0);
  m_Grid.SetScrollPos32(metrova::SB_HORZ, 0);
  m_pFilas->InitGrid();
  m_LetrasVistas.clear();
  UpdateMetro();
  m_Grid.viewport()->update();
}

void CMetrovaDlg::RefreshAllVersos() {
  const int nRows = std::min<int>(m_Grid.GetRowCount(), static_cast<int>(m_Poema.GetSize()) + 1);
  m_pFilas->SetEnLote(true);
  for (int r = 1; r < nRows; ++r) RefreshVerso(r);
  m_pFilas->SetEnLote(false);
  NumberVersos();
  UpdateMetro();
  m_Grid.viewport()->update();
}

void CMetrovaDlg::ReanalyseVersos() {
  CWaitCursor wait;
  m_Poema.ReanalyseVersos();
  RefreshAllVersos();
}

void CMetrovaDlg::LoadPoema(const std::string& strTexto) { LoadVersos(metrova::SplitVersos(strTexto)); }

void CMetrovaDlg::LoadVersos(std::vector<std::string> versos) {
  CWaitCursor wait;
  m_Grid.EndEditing();
  m_nFilaAlMostrar = -1;  // a loaded poem starts with no edit
  ClearPoema();
  m_Poema.LoadVersos(std::move(versos));
  InitGrid();
}

// ---------------------------------------------------------------------------
// The grid's events

void CMetrovaDlg::OnVerseChanged(int nRow, const std::string& strTexto) {
  if (nRow <= 0) return;
  // A report that leaves the text as it is (a move inside the line, Shift,
  // the key of a letter before the letter itself) keeps the verse's
  // analysis, with the junctions the person toggled or the fit chose.
  const size_t i = static_cast<size_t>(nRow - 1);
  if (i < m_Poema.GetSize() && m_Poema.GetVerso(i).m_strVerso == strTexto) return;
  if (!m_Poema.SetVerso(i, strTexto)) return;
  m_pFilas->SetEnLote(true);
  RefreshVerso(nRow);
  m_pFilas->SetEnLote(false);
  RepaintRow(nRow, NumberVersos());
  ScheduleMetro();
}

void CMetrovaDlg::RepaintRow(int nRow, bool bNumbersChanged) {
  // Only the row changed (and, when the numbering moved, the number column):
  // repaint that at once, leaving the line being typed alone.
  QWidget* pViewport = m_Grid.viewport();
  const std::optional<QRect> celda = m_Grid.GetCellArea(nRow, 0);
  if (!celda) {
    if (bNumbersChanged) pViewport->update();
    return;
  }
  QRegion region(0, celda->top(), pViewport->width(), celda->height());
  const CInPlaceEdit* pEdit = m_Grid.GetEditWnd();
  if (pEdit && pEdit->isVisible()) region -= pEdit->geometry();
  pViewport->repaint(region);
  // The number column apart: in one region with the row, its bounding box
  // would be the whole grid, and the grid draws whatever that box holds.
  if (bNumbersChanged) pViewport->repaint(QRect(0, 0, m_Grid.GetColumnWidth(0), pViewport->height()));
}

void CMetrovaDlg::OnRowInserted(int nRow) {
  if (nRow < 1) return;
  const size_t i = m_Poema.InsertVerso(static_cast<size_t>(nRow - 1), "");
  m_pFilas->InsertNumero(i);
  RefreshVerso(nRow);
}

void CMetrovaDlg::OnRowDeleting(int nRow) {
  if (nRow < 1 || !m_Poema.EraseVerso(static_cast<size_t>(nRow - 1))) return;
  // The grid removes the row after this returns; the numbers already stand
  // as they will.
  m_pFilas->EraseNumero(static_cast<size_t>(nRow - 1));
  if (!m_pFilas->IsEnLote() && NumberVersos()) m_Grid.viewport()->update();
  ScheduleMetro();
}

void CMetrovaDlg::OnCellDblClk(int nRow, int nCol) {
  if (nRow < 1) return;
  // The cell names the syllable by its place; the poem looks it up in the
  // verse's analysis as it stands now.
  const int nSilaba = m_pFilas->GetSilabaIndex(nRow, nCol);
  if (!m_Poema.ToggleSilaba(static_cast<size_t>(nRow - 1), nSilaba)) return;
  ShowVerso(nRow - 1);
  UpdateMetro();
  m_Grid.viewport()->update();
}

void CMetrovaDlg::ScheduleMetro() {
  // The row is drawn before the next key is handled; the poem as a whole
  // follows as soon as the keys already waiting are handled, once for all.
  if (m_bMetroPendiente) return;
  m_bMetroPendiente = true;
  QTimer::singleShot(0, this, [this] {
    if (m_bMetroPendiente) UpdateMetro();
  });
}

void CMetrovaDlg::UpdateMetro() {
  m_bMetroPendiente = false;
  CLecturaViva& lectura = m_Poema.GetLectura();
  if (m_pMetro) {
    std::string strResumen = lectura.Resumen();
    // The rhythm most of its verses are heard in closes the poem's line.
    if (const std::string strRitmo = lectura.RitmoDominante(); !strResumen.empty() && !strRitmo.empty())
      strResumen += " \x97 ritmo " + strRitmo;
    // Laid out again only when it changed: most keys leave the poem's line
    // as it was, and measuring its text is a good part of a keystroke.
    QString strNuevo = metrova::ToQString(strResumen);
    if (strNuevo != m_strResumen) {
      m_strResumen = std::move(strNuevo);
      ShowBanda();
    }
  }
  // The counts whose out-of-metre mark moved, and the rhyme letters in view
  // that changed, are drawn again: each column strip apart, since in one
  // region with other cells its bounding box could be the whole grid.
  const CCellRange visibles = m_Grid.GetVisibleNonFixedCellRange();
  auto enVista = [&visibles](int r) { return r >= visibles.GetMinRow() && r <= visibles.GetMaxRow(); };
  int nMarcaDesde = INT_MAX, nMarcaHasta = -1;
  for (int r : m_pFilas->UpdateMarcas()) {
    if (!enVista(r)) continue;
    nMarcaDesde = std::min(nMarcaDesde, r);
    nMarcaHasta = std::max(nMarcaHasta, r);
  }
  int nRimaDesde = INT_MAX, nRimaHasta = -1;
  std::map<int, std::string> letras;
  for (int r = std::max(1, visibles.GetMinRow()); r >= 1 && r <= visibles.GetMaxRow(); ++r) {
    std::string l = lectura.Letra(r);
    auto it = m_LetrasVistas.find(r);
    if (it == m_LetrasVistas.end() || it->second != l) {
      nRimaDesde = std::min(nRimaDesde, r);
      nRimaHasta = std::max(nRimaHasta, r);
    }
    letras.emplace(r, std::move(l));
  }
  m_LetrasVistas = std::move(letras);
  auto repinta = [this](int nCol, int nDesde, int nHasta) {
    if (nHasta < 0) return;
    const std::optional<QRect> a = m_Grid.GetCellArea(nDesde, nCol), b = m_Grid.GetCellArea(nHasta, nCol);
    if (a && b) m_Grid.viewport()->repaint(QRect(a->topLeft(), b->bottomRight()));
  };
  repinta(CFilasPoema::kColRima, nRimaDesde, nRimaHasta);
  repinta(CFilasPoema::kColCuenta, nMarcaDesde, nMarcaHasta);
}

void CMetrovaDlg::OnAjustar() {
  CWaitCursor wait;
  const bool bEditando = IsEditorActive();
  const int nFila = bEditando ? m_Grid.GetEditWnd()->m_nRow : -1;
  if (bEditando) m_Grid.EndEditing();
  const std::vector<std::size_t> cambiados = m_Poema.Ajusta();
  m_pFilas->SetEnLote(true);
  for (std::size_t i : cambiados) RefreshVerso(static_cast<int>(i) + 1);
  m_pFilas->SetEnLote(false);
  NumberVersos();
  UpdateMetro();
  m_Grid.viewport()->update();
  if (nFila > 0) EditVerso(nFila, -1);
}

// ---------------------------------------------------------------------------
// Poem text

// The clipboard's texts come from the poem's table, never out of the grid's
// cells: row r shows verse r - 1.

std::string CMetrovaDlg::AllVersosText() const {
  std::string strTexto;
  for (std::size_t i = 0; i < m_Poema.GetSize(); ++i) strTexto += m_Poema.GetVerso(i).m_strVerso + kFinLinea;
  return strTexto;
}

std::string CMetrovaDlg::SelectedVersosText() const {
  // A row is selected when its first syllable's cell is.
  const int nColSeleccion = CTablaPoema::ColumnaSilaba(0);
  std::string strTexto;
  for (std::size_t i = 0; i < m_Poema.GetSize(); ++i)
    if (m_Grid.IsCellSelected(static_cast<int>(i) + 1, nColSeleccion))
      strTexto += m_Poema.GetVerso(i).m_strVerso + kFinLinea;
  return strTexto;
}

std::string CMetrovaDlg::FormatVerso(int nRow) const {
  if (nRow < 1 || static_cast<std::size_t>(nRow) > m_Poema.GetSize()) return metrova::FormatVerso({}, std::string());
  // Neither the number nor the out-of-metre mark is copied.
  const SFila fila = CTablaPoema::MakeFila(m_Poema, static_cast<std::size_t>(nRow - 1), false, 0, false);
  const std::vector<SColumna>& columnas = CTablaPoema::Columnas();
  std::vector<std::string> silabas;
  std::string strCuenta;
  for (std::size_t c = 0; c < columnas.size(); ++c) {
    if (columnas[c].nTipo == EColumna::Silaba) silabas.push_back(fila.celdas[c].strTexto);
    if (columnas[c].nTipo == EColumna::Cuenta) strCuenta = fila.celdas[c].strTexto;
  }
  return metrova::FormatVerso(silabas, strCuenta);
}

void CMetrovaDlg::SetClipboardText(const std::string& strTexto) { metrova::SetClipboardText(strTexto); }

std::string CMetrovaDlg::GetClipboardText() const {
  std::string strTexto = metrova::GetClipboardText().value_or(std::string());
  // Text ends at a NUL, as it does in files.
  const size_t nNul = strTexto.find('\0');
  if (nNul != std::string::npos) strTexto.resize(nNul);
  return strTexto;
}

void CMetrovaDlg::OnCopiar() { SetClipboardText(AllVersosText()); }

void CMetrovaDlg::OnCopiarSeleccion() { SetClipboardText(SelectedVersosText()); }

void CMetrovaDlg::OnCopiarFormato() {
  std::string strTexto;
  for (int r = 1; r < m_Grid.GetRowCount(); ++r) strTexto += FormatVerso(r) + kFinLinea;
  SetClipboardText(strTexto);
}

void CMetrovaDlg::OnCopiarVersoFormato() {
  const int r = m_Grid.GetActualRow();
  if (r > 0 && m_Grid.IsValid(r, CFilasPoema::kColVerso)) SetClipboardText(FormatVerso(r));
}

void CMetrovaDlg::OnPegar() {
  if (!ConfirmContinue()) return;
  const std::string strTexto = GetClipboardText();
  if (metrova::CuentaLineas(strTexto) > metrova::kMaxVersos) {
    metrova::MessageBox(
        this,
        QStringLiteral("No se puede pegar el poema: %1.").arg(QString::fromUtf8(metrova::TextoDemasiadosVersos())),
        metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
    return;
  }
  LoadPoema(strTexto);
  // A pasted poem is in no file yet: closing must ask.
  m_Grid.SetModified(!m_Poema.IsEmpty(), -1, -1);
}

void CMetrovaDlg::OnPegarInsertando() {
  const std::string strTexto = GetClipboardText();
  if (metrova::CuentaLineas(strTexto) + m_Poema.GetSize() > metrova::kMaxVersos) {
    metrova::MessageBox(this,
                        QStringLiteral("No se pueden insertar los versos: el poema %1.")
                            .arg(QString::fromUtf8(metrova::TextoDemasiadosVersos())),
                        metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
    return;
  }
  const std::vector<std::string> lineas = metrova::SplitVersos(strTexto);
  int g = m_Grid.GetActualRow();
  if (g < 0) g = 0;
  m_Grid.EndEditing();
  ++g;
  {
    CWaitCursor wait;
    m_pFilas->SetEnLote(true);
    for (const std::string& strLinea : lineas) {
      if (m_Grid.InsertRow("", g) < 0) break;
      // The insert notification put an empty verse at g - 1.
      m_Poema.SetVerso(static_cast<size_t>(g - 1), strLinea);
      m_Grid.SetItemText(g, 1, strLinea);
      RefreshVerso(g);
      ++g;
    }
    m_pFilas->SetEnLote(false);
    NumberVersos();
  }
  if (!lineas.empty()) m_Grid.SetModified(true, -1, -1);
  --g;
  if (g >= 1) {
    m_Grid.EnsureVisible(g, CFilasPoema::kColVerso);
    EditVerso(g, 0);
  }
  m_Grid.viewport()->update();
}

// ---------------------------------------------------------------------------
// Files

QString CMetrovaDlg::PromptFileName(bool bOpen) {
  const QString strPath =
      metrova::PromptFile(this, bOpen, bOpen ? QStringLiteral("Abrir poema") : QStringLiteral("Salvar poema"),
                          bOpen ? m_App.m_strDirInput : m_App.m_strDirOutput);
  if (strPath.isEmpty()) return strPath;
  const QString strDir = QFileInfo(strPath).absolutePath() + QLatin1Char('/');
  if (bOpen)
    m_App.SetDirInput(strDir);
  else
    m_App.SetDirOutput(strDir);
  return strPath;
}

void CMetrovaDlg::OnAbrir() {
  if (!ConfirmContinue()) return;
  const QString strPath = PromptFileName(true);
  if (!strPath.isEmpty()) OpenPoema(strPath);
}

bool CMetrovaDlg::OpenPoema(const QString& strPath) {
  std::vector<std::string> versos;
  std::size_t nLineaNul = 0;
  metrova::CFiltroChat filtro;
  const metrova::CResultado leido =
      metrova::LeeArchivoPoema(QFile::encodeName(strPath).toStdString(), versos, &nLineaNul, &filtro);
  if (!leido) {
    metrova::MessageBox(this,
                        QStringLiteral("No se puede abrir el poema «%1»: %2.")
                            .arg(QDir::toNativeSeparators(strPath), QString::fromUtf8(leido.GetRazon())),
                        metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
    return false;
  }
  try {
    LoadVersos(std::move(versos));
  } catch (const std::bad_alloc&) {
    // Past what this machine can hold: say so, and leave an empty poem
    // rather than half of one.
    ClearPoema();
    InitGrid();
    metrova::MessageBox(this,
                        QStringLiteral("No se puede abrir el poema «%1»: no hay memoria suficiente.")
                            .arg(QDir::toNativeSeparators(strPath)),
                        metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
    return false;
  }
  m_Grid.SetModified(false, -1, -1);
  if (nLineaNul != 0)
    metrova::MessageBox(this,
                        QStringLiteral("El poema «%1» tiene un byte nulo en la línea %2: se ha leído solo hasta ahí.")
                            .arg(QDir::toNativeSeparators(strPath))
                            .arg(nLineaNul),
                        metrova::MB_OK | metrova::MB_ICONINFORMATION);
  // A chat log loses its nicknames and notices: the person is told what
  // was left out, before saving writes it back.
  if (filtro.Cambio())
    metrova::MessageBox(this,
                        QStringLiteral("El poema «%1» parece una conversación de chat: se ha quitado el apodo a %2 "
                                       "línea(s) y se han dejado fuera %3 línea(s) de avisos del chat.")
                            .arg(QDir::toNativeSeparators(strPath))
                            .arg(filtro.nApodos)
                            .arg(filtro.nDescartadas),
                        metrova::MB_OK | metrova::MB_ICONINFORMATION);
  return true;
}

bool CMetrovaDlg::OnGuardar() {
  const QString strPath = PromptFileName(false);
  if (strPath.isEmpty()) return false;
  const metrova::CResultado guardado = m_Poema.Guarda(QFile::encodeName(strPath).toStdString());
  if (!guardado) {
    metrova::MessageBox(this,
                        QStringLiteral("No se puede guardar el poema «%1»: %2.")
                            .arg(QDir::toNativeSeparators(strPath), QString::fromUtf8(guardado.GetRazon())),
                        metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
    return false;
  }
  m_Grid.SetModified(false, -1, -1);
  return true;
}

void CMetrovaDlg::OnCopiarExcel() {
  CWaitCursor wait;
  // A new workbook each time, named after the moment, where the user finds
  // it: the folder poems were last saved to, else the documents folder
  // (either ends with "/").
  QString strDir = m_App.m_strDirOutput;
  if (strDir.isEmpty() || !QFileInfo(strDir).isDir()) strDir = CMetrovaApp::GetDefaultFolder();
  const QString strBase =
      strDir + QStringLiteral("Poema ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
  QString strPath = strBase + QStringLiteral(".xlsx");
  for (int n = 2; QFileInfo::exists(strPath); ++n) strPath = strBase + QStringLiteral(" (%1).xlsx").arg(n);

  // A poem longer than a sheet is told before anything is laid out; any
  // other failure is the saving's.
  const QString strNoPuede = QStringLiteral("No puede Crear una hoja de Excel\n");
  if (!metrova::CabeEnHoja(m_Poema.GetSize())) {
    metrova::MessageBox(this, strNoPuede + QStringLiteral("el poema no cabe en una hoja"),
                        metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
    return;
  }
  if (const metrova::CResultado hecho = GuardaHoja(strPath); !hecho) {
    metrova::MessageBox(
        this,
        strNoPuede +
            QStringLiteral("No se pudo guardar la hoja de cálculo: %1").arg(QString::fromUtf8(hecho.GetRazon())),
        metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
    return;
  }
  // Written: when no program opens it, the user learns where it is.
  if (!metrova::OpenDocument(strPath))
    metrova::MessageBox(this,
                        QStringLiteral("La hoja de cálculo se ha guardado en «%1»; no se ha "
                                       "encontrado ningún programa para abrirla.")
                            .arg(QDir::toNativeSeparators(strPath)),
                        metrova::MB_OK | metrova::MB_ICONINFORMATION);
}

metrova::CResultado CMetrovaDlg::GuardaHoja(const QString& strPath) {
  return metrova::GuardaHojaPoema(m_Poema, QFile::encodeName(strPath).toStdString());
}
