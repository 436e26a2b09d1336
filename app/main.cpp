// metrova: the desktop program. "metrova POEMA.txt" opens that poem at start.
//
// With --pdf or --xlsx it shows no window: it writes the printout and/or the
// workbook of the poem, as the print and spreadsheet commands make them, and
// exits 0, or 1 with a message on standard error. This also works on a
// machine without a display. Without a display and without those options it
// says so, in Spanish, and exits 1; a wrong command line exits 2 with the
// usage, which --help prints.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/MetrovaApp.h"
#include "app/Poema.h"
#include "chrome/Resources.h"
#include "platform/GuardaArchivo.h"
#include "platform/MessageBox.h"
#include "platform/System.h"

namespace {

struct Lote {
  QString strPdf, strXlsx, strPoema;
  bool bHiato = true;     // commas kept, as the program starts
  int nAcento = 5;        // syllable 6
  bool bAjustar = false;  // every verse fitted to the poem's metre, as Ctrl+M does
  bool bVersion = false;  // --version: the version, and nothing else
};

const char* const kUso =
    "Uso: metrova [POEMA.txt]\n"
    "     metrova [--pdf SALIDA.pdf] [--xlsx SALIDA.xlsx] [--sin-hiato-coma] [--acento N]\n"
    "             [--ajustar] POEMA.txt\n"
    "     metrova --help | --version\n"
    "Con --pdf o --xlsx escribe la impresi\xC3\xB3n y/o la hoja de c\xC3\xA1lculo del poema sin abrir\n"
    "ninguna ventana, tambi\xC3\xA9n sin pantalla. --acento N: acento principal en la s\xC3\xADlaba N\n"
    "(0 ninguno, de 4 a 8). --ajustar: ajusta cada verso al metro del poema, como \"Ajustar al\n"
    "metro\" (Ctrl+M) en la ventana.\n";

// What a machine without a display can still do.
const char* const kSinPantalla =
    "Sin pantalla, metrova escribe la impresi\xC3\xB3n y la hoja de c\xC3\xA1lculo del poema:\n"
    "  metrova --pdf POEMA.pdf --xlsx POEMA.xlsx POEMA.txt\n"
    "y metrova-scan POEMA.txt lo analiza en la terminal.\n";

// A failure of the command line, said in the words given.
metrova::CResultado Falla(const QString& strRazon) { return metrova::CResultado::Falla(strRazon.toStdString()); }

// Reads the command line; a failure says what is wrong with it. bAyuda:
// --help was asked for.
metrova::CResultado LeeArgumentos(const QStringList& args, Lote& lote, bool& bLote, bool& bAyuda) {
  bLote = false;
  bAyuda = false;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args.at(i);
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      bAyuda = true;
      return metrova::CResultado::Bien();
    }
    if (a == QLatin1String("--version")) {
      lote.bVersion = true;
      return metrova::CResultado::Bien();
    }
    auto valor = [&](QString& destino) {
      if (i + 1 >= args.size()) return Falla(a + QStringLiteral(" necesita un valor"));
      destino = args.at(++i);
      return metrova::CResultado::Bien();
    };
    if (a == QLatin1String("--pdf")) {
      if (metrova::CResultado r = valor(lote.strPdf); !r) return r;
      bLote = true;
    } else if (a == QLatin1String("--xlsx")) {
      if (metrova::CResultado r = valor(lote.strXlsx); !r) return r;
      bLote = true;
    } else if (a == QLatin1String("--ajustar")) {
      lote.bAjustar = true;
    } else if (a == QLatin1String("--sin-hiato-coma")) {
      lote.bHiato = false;
    } else if (a == QLatin1String("--acento")) {
      QString n;
      if (metrova::CResultado r = valor(n); !r) return r;
      bool bOk = false;
      const int nSilaba = n.toInt(&bOk);
      if (!bOk || !(nSilaba == 0 || (nSilaba >= 4 && nSilaba <= 8))) {
        return Falla(QStringLiteral("--acento admite 0 (ninguno) o una s\u00edlaba de 4 a 8"));
      }
      lote.nAcento = nSilaba - 1;
    } else if (a.startsWith(QLatin1Char('-')) && a != QLatin1String("-")) {
      return Falla(QStringLiteral("opci\u00f3n desconocida: ") + a);
    } else if (lote.strPoema.isEmpty()) {
      lote.strPoema = a;
    } else {
      return Falla(QStringLiteral("sobra un argumento: ") + a);
    }
  }
  if (bLote && lote.strPoema.isEmpty()) {
    return Falla(QStringLiteral("falta el poema"));
  }
  return metrova::CResultado::Bien();
}

void Error(const QString& strTexto) { std::fprintf(stderr, "metrova: %s\n", strTexto.toUtf8().constData()); }

std::string RutaLocal(const QString& strRuta) { return QFile::encodeName(strRuta).toStdString(); }

// An output that is the poem itself, or both outputs the same file, would
// overwrite what was just read or written: refused before anything is
// written. Links are followed, and an existing file is known by its inode.
metrova::CResultado SalidasDistintas(const Lote& lote) {
  const bool bPoemaArchivo = lote.strPoema != QLatin1String("-");
  for (const QString* pSalida : {&lote.strPdf, &lote.strXlsx}) {
    if (pSalida->isEmpty() || !bPoemaArchivo) continue;
    if (metrova::MismoArchivo(RutaLocal(*pSalida), RutaLocal(lote.strPoema))) {
      return Falla(QStringLiteral("la salida «%1» es el propio poema; no se escribe nada").arg(*pSalida));
    }
  }
  if (!lote.strPdf.isEmpty() && !lote.strXlsx.isEmpty() &&
      metrova::MismoArchivo(RutaLocal(lote.strPdf), RutaLocal(lote.strXlsx))) {
    return Falla(QStringLiteral("--pdf y --xlsx son el mismo archivo («%1»); no se escribe nada").arg(lote.strXlsx));
  }
  return metrova::CResultado::Bien();
}

// The poem read, analysed and written out without any window: the same
// rows the window would show on this screen, printed and put in a sheet.
int ExportaPoema(const Lote& lote) {
  if (const metrova::CResultado distintas = SalidasDistintas(lote); !distintas) {
    Error(QString::fromUtf8(distintas.GetRazon()));
    return 1;
  }
  metrova::RegisterFontSubstitutes();
  CPoema poema;
  poema.SetOpciones(lote.bHiato, lote.nAcento);
  // A NUL byte cuts the poem short here as in the window, without a word.
  const metrova::CResultado leido = poema.Lee(RutaLocal(lote.strPoema));
  if (!leido) {
    Error(QStringLiteral("No se puede abrir el poema «%1»: %2.")
              .arg(QDir::toNativeSeparators(lote.strPoema), QString::fromUtf8(leido.GetRazon())));
    return 1;
  }
  if (lote.bAjustar) poema.Ajusta();
  const QScreen* pScreen = QGuiApplication::primaryScreen();
  const int nHorzRes = pScreen ? pScreen->geometry().width() : 800;
  // Failures are told as when the PDF was written before the workbook: a
  // failed PDF is the one reported, and leaves no workbook.
  const CSalidasPoema hechas =
      poema.GuardaSalidas(lote.strPdf.isEmpty() ? std::string() : RutaLocal(lote.strPdf),
                          lote.strXlsx.isEmpty() ? std::string() : RutaLocal(lote.strXlsx), nHorzRes);
  if (!hechas.pdf) {
    Error(QStringLiteral("no se puede escribir «%1»: %2").arg(lote.strPdf, QString::fromUtf8(hechas.pdf.GetRazon())));
    return 1;
  }
  if (!hechas.hoja) {
    Error(QStringLiteral("no se puede escribir «%1»: %2").arg(lote.strXlsx, QString::fromUtf8(hechas.hoja.GetRazon())));
    return 1;
  }
  return 0;
}

// Running out of memory ends the export with a message, not an abort.
int ExportaLote(const Lote& lote) {
  try {
    return ExportaPoema(lote);
  } catch (const std::bad_alloc&) {
    Error(QStringLiteral("no hay memoria suficiente para el poema «%1»").arg(lote.strPoema));
    return 1;
  }
}

bool HayPantalla() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// While the application object starts, Qt's messages wait here: when no
// display can be opened Qt ends the program with an English message and
// an abort, and the user gets ours instead.
QStringList g_mensajesArranque;

void MensajeArranque(QtMsgType nTipo, const QMessageLogContext&, const QString& strMensaje) {
  if (nTipo != QtFatalMsg) {
    g_mensajesArranque << strMensaje;
    return;
  }
  const QByteArray pantalla = qgetenv(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY");
  std::fprintf(stderr, "metrova: no se puede abrir la pantalla \xC2\xAB%s\xC2\xBB.\n%s", pantalla.constData(),
               kSinPantalla);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  Lote lote;
  bool bLote = false;
  bool bAyuda = false;
  if (const metrova::CResultado leidos = LeeArgumentos(args, lote, bLote, bAyuda); !leidos) {
    Error(QString::fromUtf8(leidos.GetRazon()));
    std::fputs(kUso, stderr);
    return 2;
  }
  if (bAyuda) {
    std::fputs(kUso, stdout);
    return 0;
  }
  if (lote.bVersion) {
    // As metrova-scan answers it; a failed write is a failure.
    std::fputs("metrova " METROVA_VERSION "\n", stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    Error(QStringLiteral("no se pudo escribir la salida"));
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    // The batch export shows nothing: it draws off screen, with a display or
    // without one.
    if (bLote) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (!HayPantalla()) {
      std::fprintf(stderr,
                   "metrova: no hay pantalla (DISPLAY y WAYLAND_DISPLAY est\xC3\xA1n vac\xC3\xAD"
                   "as).\n%s",
                   kSinPantalla);
      return 1;
    }
  }

  const QtMessageHandler previo = qInstallMessageHandler(MensajeArranque);
  // The batch export runs on a QGuiApplication, which can hold no widget:
  // it draws and prints, and never makes a window.
  std::unique_ptr<QGuiApplication> pApp =
      bLote ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previo);
  for (const QString& s : g_mensajesArranque) qWarning("%s", qUtf8Printable(s));
  QGuiApplication::setApplicationName(QStringLiteral("Metrova"));
  QGuiApplication::setDesktopFileName(QStringLiteral("metrova"));
  QGuiApplication::setWindowIcon(metrova::LoadProgramIcon());
  if (bLote) return ExportaLote(lote);

  CMetrovaApp theApp;
  return theApp.InitInstance(lote.strPoema);
}
