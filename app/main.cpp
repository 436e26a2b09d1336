// metrova: the desktop program. "metrova POEMA.txt" opens that poem at start.
//
// With --pdf or --xlsx it shows no window: it writes the printout and/or the
// workbook of the poem, as the print and spreadsheet commands make them, and
// exits 0, or 1 with a message on standard error. This also works on a
// machine without a display. Without a display and without those options it
// says so, in Spanish, and exits 1; a wrong command line exits 2 with the
// usage, which --help prints.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/MetrovaApp.h"
#include "app/Poema.h"
#include "app/PoemaSalidas.h"
#include "app/PoemaTexto.h"
#include "chrome/Resources.h"
#include "engine/AcentoPrincipal.h"
#include "platform/Archivos.h"
#include "platform/Encoding.h"
#include "platform/GuardaArchivo.h"
#include "platform/MessageBox.h"
#include "platform/System.h"

namespace {

// File names are kept as the bytes the command line gave them: a name the
// filesystem holds need not be valid text in any encoding.
struct Lote {
  std::string strPdf, strXlsx, strPoema;
  bool bHiato = true;                     // commas kept, as the program starts
  int nAcento = metrova::kAcentoInicial;  // syllable 6
  bool bAjustar = false;                  // every verse fitted to the poem's metre, as Ctrl+M does
  bool bVersion = false;                  // --version: the version, and nothing else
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

// A file name as a message shows it: its valid UTF-8 as it stands, any
// other byte as \xNN (Error escapes control characters too).
QString NombreVisible(std::string_view nombre) {
  QString s;
  for (std::size_t i = 0; i < nombre.size();) {
    const auto c = static_cast<unsigned char>(nombre[i]);
    const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n > 0 && i + n <= nombre.size() && metrova::IsValidUtf8(nombre.substr(i, n))) {
      s += QString::fromUtf8(nombre.data() + i, static_cast<qsizetype>(n));
      i += n;
    } else {
      s += QString::asprintf("\\x%02X", c);
      ++i;
    }
  }
  return s;
}

// Reads the command line; a failure says what is wrong with it. bAyuda:
// --help was asked for. crudos are the arguments' bytes, args the same as
// text.
metrova::CResultado LeeArgumentos(const QStringList& args, const std::vector<std::string>& crudos, Lote& lote,
                                  bool& bLote, bool& bAyuda) {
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
    auto valor = [&](std::string& destino) {
      if (i + 1 >= args.size()) return Falla(a + QStringLiteral(" necesita un valor"));
      destino = crudos[static_cast<std::size_t>(++i)];
      return metrova::CResultado::Bien();
    };
    // An output named by nothing would be no output at all.
    auto archivo = [&](std::string& destino) {
      if (metrova::CResultado r = valor(destino); !r) return r;
      if (destino.empty()) return Falla(a + QStringLiteral(" necesita un nombre de archivo"));
      return metrova::CResultado::Bien();
    };
    if (a == QLatin1String("--pdf")) {
      if (metrova::CResultado r = archivo(lote.strPdf); !r) return r;
      bLote = true;
    } else if (a == QLatin1String("--xlsx")) {
      if (metrova::CResultado r = archivo(lote.strXlsx); !r) return r;
      bLote = true;
    } else if (a == QLatin1String("--ajustar")) {
      lote.bAjustar = true;
    } else if (a == QLatin1String("--sin-hiato-coma")) {
      lote.bHiato = false;
    } else if (a == QLatin1String("--acento")) {
      std::string n;
      if (metrova::CResultado r = valor(n); !r) return r;
      bool bOk = false;
      const int nSilaba = QString::fromStdString(n).toInt(&bOk);
      const std::optional<int> acento = bOk ? metrova::AcentoDeSilaba(nSilaba) : std::nullopt;
      if (!acento) {
        return Falla(QStringLiteral("--acento admite 0 (ninguno) o una s\u00edlaba de %1 a %2")
                         .arg(metrova::kSilabaAcentoMin)
                         .arg(metrova::kSilabaAcentoMax));
      }
      lote.nAcento = *acento;
    } else if (a.startsWith(QLatin1Char('-')) && a != QLatin1String("-")) {
      return Falla(QStringLiteral("opci\u00f3n desconocida: ") + a);
    } else if (lote.strPoema.empty()) {
      lote.strPoema = crudos[static_cast<std::size_t>(i)];
    } else {
      return Falla(QStringLiteral("sobra un argumento: ") + a);
    }
  }
  if (bLote && lote.strPoema.empty()) {
    return Falla(QStringLiteral("falta el poema"));
  }
  return metrova::CResultado::Bien();
}

// A message on standard error. Control characters (a file name may hold
// any) are shown as \xNN, so that no name can work the terminal.
void Error(const QString& strTexto) {
  QString s;
  for (const QChar c : strTexto) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
      s += QString::asprintf("\\x%02X", static_cast<unsigned>(u));
    else
      s += c;
  }
  std::fprintf(stderr, "metrova: %s\n", s.toUtf8().constData());
}

// A warning about the poem or an output, after its name.
void Aviso(const std::string& strNombre, const QString& strTexto) {
  Error(NombreVisible(strNombre) + QStringLiteral(": ") + strTexto);
}

// An output that is the poem itself, or both outputs the same file, would
// overwrite what was just read or written: refused before anything is
// written. Links are followed, and an existing file is known by its inode.
metrova::CResultado SalidasDistintas(const Lote& lote) {
  const bool bPoemaArchivo = lote.strPoema != "-";
  for (const std::string* pSalida : {&lote.strPdf, &lote.strXlsx}) {
    if (pSalida->empty() || !bPoemaArchivo) continue;
    if (metrova::MismoArchivo(*pSalida, lote.strPoema)) {
      return Falla(
          QStringLiteral("la salida «%1» es el propio poema; no se escribe nada").arg(NombreVisible(*pSalida)));
    }
  }
  if (!lote.strPdf.empty() && !lote.strXlsx.empty() && metrova::MismoArchivo(lote.strPdf, lote.strXlsx)) {
    return Falla(QStringLiteral("--pdf y --xlsx son el mismo archivo («%1»); no se escribe nada")
                     .arg(NombreVisible(lote.strXlsx)));
  }
  return metrova::CResultado::Bien();
}

// What reading the poem cut or left out, one line each on standard error.
void AvisaLectura(const std::string& strPoema, const metrova::CLecturaArchivo& lectura) {
  for (const std::size_t nLinea : lectura.arrCortadas)
    Aviso(strPoema, QStringLiteral("l\u00EDnea %1: pasa de %2 bytes; solo se analiza el principio")
                        .arg(nLinea)
                        .arg(metrova::MaxLineaPoema()));
  if (lectura.nLineaNul != 0)
    Aviso(strPoema, QStringLiteral("l\u00EDnea %1: un byte NUL termina el texto; lo que sigue no se analiza")
                        .arg(lectura.nLineaNul));
  const metrova::CFiltroChat& f = lectura.filtro;
  if (f.Cambio())
    Aviso(strPoema, QStringLiteral("parece una conversaci\u00F3n de chat: se ha quitado el apodo a %1 l\u00EDnea(s) "
                                   "y se han dejado fuera %2 l\u00EDnea(s) de avisos del chat")
                        .arg(f.nApodos)
                        .arg(f.nDescartadas));
}

// The outcome of the export told: each output that failed with its
// reason, and one left unwritten because the other failed. 0 or 1.
int InformaSalidas(const Lote& lote, const CSalidasPoema& hechas) {
  const struct {
    const std::string& strNombre;
    const metrova::CResultado& res;
  } salidas[] = {{lote.strPdf, hechas.pdf}, {lote.strXlsx, hechas.hoja}};
  bool bFallo = false;
  for (const auto& s : salidas) {
    if (s.res || s.res.IsCancelado()) continue;
    Error(QStringLiteral("no se puede escribir «%1»: %2")
              .arg(NombreVisible(s.strNombre), QString::fromUtf8(s.res.GetRazon())));
    bFallo = true;
  }
  for (const auto& s : salidas) {
    if (s.strNombre.empty() || !s.res.IsCancelado() || !bFallo) continue;
    Error(QStringLiteral("tampoco se escribe «%1»: las dos salidas se guardan juntas o ninguna")
              .arg(NombreVisible(s.strNombre)));
  }
  return bFallo || !hechas.pdf || !hechas.hoja ? 1 : 0;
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
  // Read as the terminal scanner reads: what is cut or left out is told.
  std::vector<std::string> versos;
  metrova::CLecturaArchivo lectura;
  const metrova::CResultado leido = metrova::LeeArchivoPoemaCortando(lote.strPoema, versos, lectura);
  if (!leido) {
    Error(QStringLiteral("No se puede abrir el poema «%1»: %2.")
              .arg(NombreVisible(lote.strPoema), QString::fromUtf8(leido.GetRazon())));
    return 1;
  }
  AvisaLectura(lote.strPoema, lectura);
  // A poem longer than a sheet is told before it is analysed or drawn.
  if (!lote.strXlsx.empty() && !metrova::CabeEnHoja(versos.size())) {
    CSalidasPoema hechas;
    hechas.hoja = metrova::CResultado::Falla(metrova::TextoNoCabeEnHoja());
    hechas.pdf = metrova::CResultado::Cancelado();
    return InformaSalidas(lote, hechas);
  }
  poema.LoadVersos(std::move(versos));
  if (lote.bAjustar) poema.Ajusta();
  const QScreen* pScreen = QGuiApplication::primaryScreen();
  const int nHorzRes = pScreen ? pScreen->geometry().width() : 800;
  // An interruption from here on leaves no temporary file.
  metrova::InstalaLimpiezaAlInterrumpir();
  const CSalidasPoema hechas = poema.GuardaSalidas(lote.strPdf, lote.strXlsx, nHorzRes);
  if (hechas.hoja && hechas.nCeldasCortadas > 0)
    Aviso(lote.strXlsx, QStringLiteral("%1 celda(s) pasan de los 32.767 caracteres que caben en una celda; "
                                       "se guarda solo el principio de su texto")
                            .arg(hechas.nCeldasCortadas));
  return InformaSalidas(lote, hechas);
}

// Running out of memory ends the export with a message, not an abort.
int ExportaLote(const Lote& lote) {
  try {
    return ExportaPoema(lote);
  } catch (const std::bad_alloc&) {
    Error(QStringLiteral("no hay memoria suficiente para el poema «%1»; no se escribe nada")
              .arg(NombreVisible(lote.strPoema)));
    return 1;
  } catch (const std::system_error&) {
    // Threads the system will not give (a limit on processes or memory)
    // where the export could not do without one.
    Error(QStringLiteral("el sistema no deja crear un hilo de ejecuci\u00F3n; no se escribe nada"));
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

// Qt wants a private folder for its run-time files and warns, in English,
// on every run when XDG_RUNTIME_DIR does not name one (a login without a
// session: cron, ssh, a container). One of the program's own stands in:
// $TMPDIR/metrova-runtime-UID, made private, or used only if it is this
// user's private folder already; otherwise Qt is left to say what it says.
void PreparaCarpetaDeEjecucion() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const QByteArray tmp = qEnvironmentVariableIsEmpty("TMPDIR") ? QByteArray("/tmp") : qgetenv("TMPDIR");
  const std::string strCarpeta = tmp.toStdString() + "/metrova-runtime-" + std::to_string(::getuid());
  if (::mkdir(strCarpeta.c_str(), 0700) != 0 && errno != EEXIST) return;
  struct stat st;
  if (::lstat(strCarpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 0777) != 0700)
    return;
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(strCarpeta));
}

int main(int argc, char** argv) {
  QStringList args;
  std::vector<std::string> crudos;
  for (int i = 0; i < argc; ++i) {
    args << QString::fromLocal8Bit(argv[i]);
    crudos.emplace_back(argv[i]);
  }
  Lote lote;
  bool bLote = false;
  bool bAyuda = false;
  if (const metrova::CResultado leidos = LeeArgumentos(args, crudos, lote, bLote, bAyuda); !leidos) {
    Error(QString::fromUtf8(leidos.GetRazon()));
    std::fputs(kUso, stderr);
    return 2;
  }
  if (bAyuda) {
    // Help that cannot be written (a full disk, a closed pipe) is a failure.
    if (std::fputs(kUso, stdout) < 0 || std::fflush(stdout) != 0) {
      Error(
          QStringLiteral("no se puede escribir la ayuda: %1").arg(QString::fromStdString(metrova::RazonError(errno))));
      return 1;
    }
    return 0;
  }
  if (lote.bVersion) {
    // As metrova-scan answers it; a failed write is a failure.
    std::fputs("metrova " METROVA_VERSION "\n", stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    Error(QStringLiteral("no se pudo escribir la salida"));
    return 1;
  }
  PreparaCarpetaDeEjecucion();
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
  return theApp.InitInstance(QFile::decodeName(lote.strPoema.c_str()));
}
