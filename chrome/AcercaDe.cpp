#include "chrome/AcercaDe.h"

#include <QLabel>

#include "chrome/Resources.h"

namespace {

// One static text of the notes: position and size in dialog units.
struct SNota {
  int x, y, cx, cy;
  const char* pszTexto;  // UTF-8; "%1" stands for the number of samples
};

// Above the picture the notes use the whole width; beside it they stop
// short of it.
const SNota g_notas[] = {
    {5, 27, 435, 16,
     "Metrova nació escribiendo sonetos: hacía falta algo que midiera cada verso y "
     "señalara sus acentos mientras se escribe, y lo que había era demasiado lento."},
    {5, 43, 435, 16,
     "Todo su código, también la rejilla de versos y los botones sombreados, se "
     "escribió desde cero para este programa."},
    {5, 61, 225, 8, "Funcionamiento :"},
    {8, 68, 432, 16,
     "Metrova es un analizador métrico en tiempo real: mientras se edita un verso, "
     "cada tecla lo vuelve a analizar y la rejilla muestra el resultado al instante."},
    {8, 84, 432, 16,
     "«Comenzar» (Ctrl+N) borra todos los versos, añade una línea vacía y deja en "
     "ella el cursor para empezar a escribir."},
    {8, 100, 432, 16,
     "Se edita como en un editor de textos: Intro añade líneas, las flechas cambian "
     "de línea, Supr y Retroceso borran. Cada cambio se ve enseguida en la rejilla."},
    {8, 116, 432, 8, "Un clic sobre una letra del verso pone el cursor en ella."},
    {8, 124, 432, 17,
     "Al pegar, abrir un poema o cargar un ejemplo se llenan tantas filas como versos "
     "tenga. El programa trae %1 poemas de ejemplo; «Ejemplo» (F9) elige uno al azar."},
    {8, 141, 432, 16,
     "Los poemas se abren, se guardan, se copian al portapapeles (como texto o en "
     "formato de hoja de cálculo) y se pegan; al imprimir salen con todas sus "
     "propiedades, en tantas páginas como hagan falta."},
    {8, 157, 432, 16,
     "Cada fila muestra el verso, sus sílabas métricas y después el número de "
     "palabras, sinalefas, diéresis y sinéresis, y el mínimo y el máximo de sílabas."},
    {8, 172, 432, 24,
     "Las sílabas acentuadas tienen fondo azul claro; una sinalefa se enmarca en rojo "
     "y una diéresis o sinéresis en verde. Un doble clic sobre una celda forma un "
     "hiato o una sinalefa, o une o separa una diéresis o sinéresis."},
    {5, 213, 225, 8, "Versiones :"},
    {8, 230, 350, 16,
     "2.1: hiato tras coma, acento principal, copia del poema o de un verso con las "
     "sílabas separadas."},
    {8, 246, 350, 9, "Al pegar texto de un chat se descartan las entradas, salidas y apodos."},
    {8, 255, 350, 8, "2.2: correcciones y sinéresis automática."},
    {8, 263, 350, 24,
     "3.0: menú contextual con todas las órdenes; selección de versos para copiarlos, "
     "cortarlos e insertarlos; nueva exportación a hoja de cálculo."},
    {5, 289, 350, 8, "Más información: el botón «Mi página» (F10) abre la del programa."},
};

}  // namespace

CAboutDlg::CAboutDlg(int nEjemplos, QWidget* pParent)
    : CBaseDlg(IDD, pParent), m_nEjemplos(nEjemplos), m_btnOK(QStringLiteral("Aceptar"), this) {
  setWindowTitle(QStringLiteral("Acerca de Metrova"));
  setWindowIcon(metrova::LoadProgramIcon());
  SetDialogFont("Comic Sans MS", 8);
  SetDialogSize(447, 304);

  auto* pIcon = new QLabel(this);
  const QRect rcIcon = MapDialogRect(11, 9, 20, 20);
  pIcon->setPixmap(metrova::LoadProgramIcon().pixmap(32, 32));
  pIcon->setGeometry(rcIcon.x(), rcIcon.y(), 32, 32);

  AddText(39, 14, 119, 8, QStringLiteral("Metrova Versión 3.0"));

  m_btnOK.setGeometry(MapDialogRect(390, 7, 50, 14));
  m_btnOK.setDefault(true);
  m_btnOK.setAutoDefault(true);
  connect(&m_btnOK, &QPushButton::clicked, this, &QDialog::accept);

  // A picture control takes its picture's own size.
  auto* pPicture = new QLabel(this);
  const QPixmap picture = metrova::LoadAboutPicture();
  const QRect rcPicture = MapDialogRect(363, 212, 77, 85);
  pPicture->setPixmap(picture);
  pPicture->setGeometry(rcPicture.x(), rcPicture.y(), picture.isNull() ? rcPicture.width() : picture.width(),
                        picture.isNull() ? rcPicture.height() : picture.height());

  for (const SNota& nota : g_notas) {
    QString strTexto = QString::fromUtf8(nota.pszTexto);
    if (strTexto.contains(QLatin1String("%1"))) strTexto = strTexto.arg(m_nEjemplos);
    AddText(nota.x, nota.y, nota.cx, nota.cy, strTexto);
  }
  m_btnOK.setFocus();
}

CAboutDlg::~CAboutDlg() = default;

QLabel* CAboutDlg::AddText(int x, int y, int cx, int cy, const QString& strText) {
  auto* pLabel = new QLabel(strText, this);
  pLabel->setWordWrap(true);
  pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pLabel->setTextFormat(Qt::PlainText);
  pLabel->setGeometry(MapDialogRect(x, y, cx, cy));
  return pLabel;
}

bool CAboutDlg::OnInitDialog() {
  CBaseDlg::OnInitDialog();
  m_btnOK.SetShadeFromColor(RGB(128, 128, 128));
  ResizeDialog();
  FillXDib();
  return true;
}
