// The main window's poem text: files, clipboard, samples, and a screenshot.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "VentanaFixture.h"
#include "app/PoemaTexto.h"
#include "platform/FileDialog.h"

namespace {

using V = std::vector<std::string>;

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

V VersosDe(CGridCtrl& grid) {
  V v;
  for (int r = 1; r < grid.GetRowCount(); ++r) v.push_back(grid.GetItemText(r, 1));
  return v;
}

void ExpectInStep(CMetrovaDlg& dlg) {
  CGridCtrl& grid = dlg.GetGrid();
  ASSERT_EQ(dlg.GetVersos().size(), static_cast<size_t>(grid.GetRowCount() - 1));
  for (int r = 1; r < grid.GetRowCount(); ++r)
    EXPECT_EQ(dlg.GetVersos()[static_cast<size_t>(r - 1)]->m_strVerso, grid.GetItemText(r, 1)) << r;
}

TEST_F(Ventana, OpenReadsEveryKindOfPoemFile) {
  const V esperado = {"ca\xF1\xF3n del r\xEDo", "", "ping\xFCino"};
  const struct {
    const char* pszName;
    std::string bytes;
  } files[] = {
      {"utf8-crlf-nul.txt", std::string("ca\xC3\xB1\xC3\xB3n del r\xC3\xADo\r\n\r\nping\xC3\xBCino\r\n\0", 33)},
      {"utf8-lf.txt", "ca\xC3\xB1\xC3\xB3n del r\xC3\xADo\n\nping\xC3\xBCino\n"},
      {"cp1252-crlf.txt", "ca\xF1\xF3n del r\xEDo\r\n\r\nping\xFCino\r\n"},
      {"cp1252-lf-nul.txt", std::string("ca\xF1\xF3n del r\xEDo\n\nping\xFCino\n\0basura", 33)},
      {"utf8-sin-final.txt", "ca\xC3\xB1\xC3\xB3n del r\xC3\xADo\r\n\r\nping\xC3\xBCino"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.pszName);
    WriteBytes(Path(f.pszName), f.bytes);
    metrova::SetNextFileName(QString::fromStdString(Path(f.pszName)));
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(VersosDe(Grid()), esperado);
    ExpectInStep(Dlg());
    EXPECT_FALSE(Grid().GetModified(-1, -1));
    EXPECT_FALSE(Dlg().IsEditorActive());
  }
  EXPECT_EQ(metrova::LastFileDialogTitle(), QStringLiteral("Abrir poema"));
  // The folder of the last file is where the next open starts, also after
  // a restart.
  EXPECT_EQ(m_pApp->m_strDirInput, m_files.path() + "/");
  CMetrovaApp otra;
  otra.LoadSettings();
  EXPECT_EQ(otra.m_strDirInput, m_files.path() + "/");
  EXPECT_EQ(otra.m_strDirOutput, CMetrovaApp::GetDefaultFolder());
}

// Opening a file keeps every verse whole unless it is a chat log, and a
// chat log that loses nicknames or notices says how many.
TEST_F(Ventana, OpeningAChatLogSaysWhatItLeftOut) {
  WriteBytes(Path("poema.txt"), "el r\xC3\xADo -> mar\r\nverso con <i>etiqueta</i> final\r\nSet by the sea\r\n");
  metrova::SetNextFileName(QString::fromStdString(Path("poema.txt")));
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(VersosDe(Grid()), (V{"el r\xEDo -> mar", "verso con <i>etiqueta</i> final", "Set by the sea"}));
  EXPECT_TRUE(metrova::AskedMessages().isEmpty());

  WriteBytes(Path("chat.txt"),
             "<ana> Verde que te quiero\r\n* luis has joined #poes\xC3\xAD"
             "a\r\n<luis> verde viento\r\n");
  metrova::SetNextFileName(QString::fromStdString(Path("chat.txt")));
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(VersosDe(Grid()), (V{"Verde que te quiero", "verde viento"}));
  ASSERT_EQ(metrova::AskedMessages().size(), 1);
  const QString& strAviso = metrova::AskedMessages().back();
  EXPECT_TRUE(strAviso.contains("chat.txt")) << strAviso.toStdString();
  EXPECT_TRUE(strAviso.contains(QStringLiteral("apodo a 2 línea"))) << strAviso.toStdString();
  EXPECT_TRUE(strAviso.contains(QStringLiteral("fuera 1 línea"))) << strAviso.toStdString();
}

TEST_F(Ventana, OpenFailuresSayWhichFileAndWhy) {
  Dlg().LoadVersos({"queda"});
  metrova::SetNextFileName(QString::fromStdString(Path("no-esta.txt")));
  Dlg().OnAbrir();
  ASSERT_EQ(metrova::AskedMessages().size(), 1);
  EXPECT_TRUE(metrova::AskedMessages().back().contains("no-esta.txt"));
  EXPECT_TRUE(metrova::AskedMessages().back().contains("no existe"));
  EXPECT_EQ(VersosDe(Grid()), V{"queda"});

  // Larger than 50 MB: refused, with a message.
  {
    std::ofstream big(Path("grande.txt"), std::ios::binary);
    big.seekp(50 * 1024 * 1024);
    big << "x";
  }
  metrova::SetNextFileName(QString::fromStdString(Path("grande.txt")));
  Dlg().OnAbrir();
  ASSERT_EQ(metrova::AskedMessages().size(), 2);
  EXPECT_TRUE(metrova::AskedMessages().back().contains("grande.txt"));
  EXPECT_TRUE(metrova::AskedMessages().back().contains("demasiado grande"));
  EXPECT_EQ(VersosDe(Grid()), V{"queda"});

  // Within 50 MB but more verses than the program takes: refused before
  // any verse is made, with a message.
  {
    std::ofstream lineas(Path("lineas.txt"), std::ios::binary);
    lineas << std::string(metrova::kMaxVersos, '\n') << "uno de mas";
  }
  metrova::SetNextFileName(QString::fromStdString(Path("lineas.txt")));
  Dlg().OnAbrir();
  ASSERT_EQ(metrova::AskedMessages().size(), 3);
  EXPECT_TRUE(metrova::AskedMessages().back().contains("lineas.txt"));
  EXPECT_TRUE(metrova::AskedMessages().back().contains(QStringLiteral("demasiados versos (más de 2.000.000)")));
  EXPECT_EQ(VersosDe(Grid()), V{"queda"});

  // A cancelled dialog changes nothing and asks nothing more.
  Dlg().OnAbrir();
  EXPECT_EQ(metrova::AskedMessages().size(), 3);
  EXPECT_EQ(VersosDe(Grid()), V{"queda"});
}

// A clipboard with more verses than the program takes is refused with a
// message, whether it replaces the poem or goes into it.
TEST_F(Ventana, PastingTooManyVersesIsRefused) {
  Load({"queda", "otra"});
  metrova::SetClipboardText(std::string(metrova::kMaxVersos, '\n') + "uno de mas");
  Dlg().OnPegar();
  ASSERT_EQ(metrova::AskedMessages().size(), 1);
  EXPECT_TRUE(metrova::AskedMessages().back().contains(QStringLiteral("demasiados versos")));
  EXPECT_EQ(VersosDe(Grid()), (V{"queda", "otra"}));

  // Two verses already there: the limit less one more is too many.
  metrova::SetClipboardText(std::string(metrova::kMaxVersos - 1, '\n'));
  Grid().SetFocusCell(1, 3);
  Dlg().OnPegarInsertando();
  ASSERT_EQ(metrova::AskedMessages().size(), 2);
  EXPECT_TRUE(metrova::AskedMessages().back().contains(QStringLiteral("demasiados versos")));
  EXPECT_EQ(VersosDe(Grid()), (V{"queda", "otra"}));
  ExpectInStep(Dlg());
}

// A named pipe is no poem file: Open says so at once and changes nothing,
// where opening it would wait for a writer that never comes.
TEST_F(Ventana, OpenRefusesAPipeAtOnce) {
  Dlg().LoadVersos({"queda"});
  const std::string strFifo = Path("fifo.txt");
  ASSERT_EQ(::mkfifo(strFifo.c_str(), 0600), 0);
  // Should the window wait on the pipe after all, a writer comes after a
  // while and ends the wait, and the test fails on the time.
  std::atomic<bool> bHecho{false};
  std::thread rescate([&] {
    for (int i = 0; i < 100 && !bHecho; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (bHecho) return;
    const int fd = ::open(strFifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  const auto inicio = std::chrono::steady_clock::now();
  metrova::SetNextFileName(QString::fromStdString(strFifo));
  Key(Qt::Key_A, Qt::ControlModifier);
  const auto duracion = std::chrono::steady_clock::now() - inicio;
  bHecho = true;
  rescate.join();
  EXPECT_LT(duracion, std::chrono::seconds(2));
  ASSERT_EQ(metrova::AskedMessages().size(), 1);
  EXPECT_TRUE(metrova::AskedMessages().back().contains("fifo.txt"));
  EXPECT_TRUE(metrova::AskedMessages().back().contains("no es un archivo de texto normal"))
      << metrova::AskedMessages().back().toStdString();
  EXPECT_EQ(VersosDe(Grid()), V{"queda"});
}

TEST_F(Ventana, SaveWritesUtf8WithCrLfAndReadsBack) {
  Dlg().LoadVersos({"a", "", "ca\xF1\xF3n"});
  Grid().SetModified(true, -1, -1);
  metrova::SetNextFileName(QString::fromStdString(Path("poema")));  // ".txt" is added
  Key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(ReadBytes(Path("poema.txt")), "a\r\n\r\nca\xC3\xB1\xC3\xB3n\r\n");
  EXPECT_FALSE(Grid().GetModified(-1, -1));
  EXPECT_EQ(metrova::LastFileDialogTitle(), QStringLiteral("Salvar poema"));
  EXPECT_EQ(m_pApp->m_strDirOutput, m_files.path() + "/");

  // Replacing an existing file asks first; No chooses again (here: cancel).
  Grid().SetModified(true, -1, -1);
  metrova::SetNextFileName(QString::fromStdString(Path("poema.txt")));
  metrova::SetNextAnswer(metrova::IDNO);
  EXPECT_FALSE(Dlg().OnGuardar());
  EXPECT_TRUE(metrova::AskedMessages().back().contains("poema.txt ya existe"));
  EXPECT_TRUE(Grid().GetModified(-1, -1));
  metrova::SetNextFileName(QString::fromStdString(Path("poema.txt")));
  metrova::SetNextAnswer(metrova::IDYES);
  Dlg().LoadVersos({"otro"});
  EXPECT_TRUE(Dlg().OnGuardar());
  EXPECT_EQ(ReadBytes(Path("poema.txt")), "otro\r\n");

  // What was saved opens as the same verses.
  Dlg().LoadVersos({"a", "", "ca\xF1\xF3n"});
  metrova::SetNextFileName(QString::fromStdString(Path("vuelta.txt")));
  ASSERT_TRUE(Dlg().OnGuardar());
  Dlg().LoadVersos({});
  ASSERT_TRUE(Dlg().OpenPoema(QString::fromStdString(Path("vuelta.txt"))));
  EXPECT_EQ(VersosDe(Grid()), (V{"a", "", "ca\xF1\xF3n"}));
}

TEST_F(Ventana, SaveWritesThroughALinkAndRefusesAReadOnlyFile) {
  WriteBytes(Path("real.txt"), "viejo\r\n");
  ASSERT_TRUE(QFile::link(QStringLiteral("real.txt"), QString::fromStdString(Path("enlace.txt"))));
  Dlg().LoadVersos({"nuevo"});
  metrova::SetNextFileName(QString::fromStdString(Path("enlace.txt")));
  metrova::SetNextAnswer(metrova::IDYES);  // replace?
  ASSERT_TRUE(Dlg().OnGuardar());
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("enlace.txt"))).isSymLink());
  EXPECT_EQ(ReadBytes(Path("real.txt")), "nuevo\r\n");

  // A read-only poem is not overwritten, even by the superuser; the
  // message says why.
  ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(Path("real.txt")),
                                    QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  Grid().SetModified(true, -1, -1);
  metrova::SetNextFileName(QString::fromStdString(Path("real.txt")));
  metrova::SetNextAnswer(metrova::IDYES);  // replace?
  EXPECT_FALSE(Dlg().OnGuardar());
  EXPECT_EQ(ReadBytes(Path("real.txt")), "nuevo\r\n");
  EXPECT_TRUE(Grid().GetModified(-1, -1));
  EXPECT_TRUE(metrova::AskedMessages().back().endsWith(QStringLiteral(": el archivo es de solo lectura.")))
      << metrova::AskedMessages().back().toStdString();
}

// Lowers the largest file this process may write, for one scope.
class CLimiteArchivo {
 public:
  explicit CLimiteArchivo(rlim_t nBytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a write fails instead
    rlimit nuevo = m_old;
    nuevo.rlim_cur = nBytes;
    setrlimit(RLIMIT_FSIZE, &nuevo);
  }
  ~CLimiteArchivo() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int);
};

TEST_F(Ventana, FailedSaveKeepsTheOldFileAndTheWindow) {
  WriteBytes(Path("viejo.txt"), "viejo\r\n");
  Type(QStringLiteral("un verso bastante largo para no caber"));
  ASSERT_TRUE(Grid().GetModified(-1, -1));
  {
    CLimiteArchivo limite(16);
    metrova::SetNextAnswer(metrova::IDYES);  // close: save?
    metrova::SetNextFileName(QString::fromStdString(Path("viejo.txt")));
    metrova::SetNextAnswer(metrova::IDYES);  // replace?
    EXPECT_FALSE(Dlg().close());
  }
  EXPECT_TRUE(Dlg().isVisible());
  EXPECT_EQ(ReadBytes(Path("viejo.txt")), "viejo\r\n");
  EXPECT_TRUE(Grid().GetModified(-1, -1));
  ASSERT_FALSE(metrova::AskedMessages().isEmpty());
  EXPECT_TRUE(metrova::AskedMessages().back().startsWith(QStringLiteral("No se puede guardar el poema")));
  EXPECT_TRUE(metrova::AskedMessages().back().contains("viejo.txt"));
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList{"viejo.txt"});
}

TEST_F(Ventana, PasteAllFiltersChatLogs) {
  metrova::SetClipboardText(
      "<Rosa> Verde que te quiero verde\r\n"
      "* Pedro has joined #poesia\r\n"
      "\r\n"
      "<Luis> verde viento>verdes ramas\n"
      "un verso > con flecha\r");
  Key(Qt::Key_F3);
  // A line said by no one in the log is kept whole, its ">" included.
  EXPECT_EQ(VersosDe(Grid()),
            (V{"Verde que te quiero verde", "", "verde viento>verdes ramas", "un verso > con flecha"}));
  ExpectInStep(Dlg());
  EXPECT_EQ(Grid().GetItemText(1, 0), "1");
  EXPECT_EQ(Grid().GetItemText(3, 0), "2");
  EXPECT_TRUE(Grid().GetModified(-1, -1));  // in no file yet

  // Ctrl+V and Shift+Insert paste all only while no verse is edited.
  metrova::SetClipboardText("otro");
  metrova::SetNextAnswer(metrova::IDYES);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(VersosDe(Grid()), V{"otro"});
  metrova::SetNextAnswer(metrova::IDYES);
  Dlg().OnComenzar();
  ASSERT_TRUE(Dlg().IsEditorActive());
  Key(Qt::Key_V, Qt::ControlModifier);  // into the edited line
  EXPECT_EQ(VersosDe(Grid()), V{"otro"});
  EXPECT_EQ(Dlg().GetVersos()[0]->m_strVerso, "otro");
}

TEST_F(Ventana, PasteInsertingAddsVersesAfterTheFocusRow) {
  Dlg().LoadVersos({"uno", "dos", "tres", "cuatro"});
  Grid().SetFocusCell(2, 3);
  metrova::SetClipboardText("sol\r\nmar\r\nluz\r\n");
  Key(Qt::Key_F8);
  EXPECT_EQ(VersosDe(Grid()), (V{"uno", "dos", "sol", "mar", "luz", "tres", "cuatro"}));
  ExpectInStep(Dlg());
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(Grid().GetItemText(r, 0), std::to_string(r));
  ASSERT_TRUE(Dlg().IsEditorActive());
  EXPECT_EQ(Editor()->m_nRow, 5);
  // Each pasted verse has its own analysis, not an empty one.
  EXPECT_EQ(Grid().GetItemText(3, 3), "sol");
  EXPECT_TRUE(Grid().GetModified(-1, -1));

  // Nothing to paste: the editor goes back to the focus row.
  metrova::SetClipboardText("");
  Grid().EndEditing();
  Grid().SetFocusCell(2, 3);
  Dlg().OnPegarInsertando();
  EXPECT_EQ(VersosDe(Grid()).size(), 7u);
  ASSERT_TRUE(Dlg().IsEditorActive());
  EXPECT_EQ(Editor()->m_nRow, 2);
}

TEST_F(Ventana, CopyCommandsTexts) {
  Dlg().LoadVersos(
      {"la luz de una ma\xF1"
       "ana",
       "", "el mar"});
  Key(Qt::Key_F4);
  EXPECT_EQ(metrova::GetClipboardText().value_or(""),
            "la luz de una ma\xF1"
            "ana\n\nel mar\n");

  Key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(metrova::GetClipboardText().value_or(""),
            "la/luz/de~u/na/ma/\xF1"
            "a/na  7\n\nel/mar  2+1\n");

  // Selected verses: only rows whose first syllable cell is selected.
  Grid().SetSelectedRange(3, 3, 3, 24);
  Key(Qt::Key_F5);
  EXPECT_EQ(metrova::GetClipboardText().value_or(""), "el mar\n");

  // The focus verse alone, without a line end; nothing without a focus.
  Grid().SetFocusCell(1, 3);
  Key(Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(metrova::GetClipboardText().value_or(""),
            "la/luz/de~u/na/ma/\xF1"
            "a/na  7");
  metrova::SetClipboardText("sin cambio");
  Grid().ResetSelectedRange();
  Key(Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(metrova::GetClipboardText().value_or(""), "sin cambio");

  // Ctrl+C copies all only while no verse is edited.
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(metrova::GetClipboardText().value_or(""),
            "la luz de una ma\xF1"
            "ana\n\nel mar\n");
}

// The workbook goes where the user finds it: the folder poems were last
// saved to, under a name that says what and when.
class VentanaConSalida : public Ventana {
 protected:
  void SetUpSettings() override {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Metrova", "Metrova");
    s.setValue("Configuracion/Directorio_Output", m_files.path() + "/");
  }
};

TEST_F(VentanaConSalida, SpreadsheetGoesToANewWorkbookThatIsOpened) {
  Dlg().LoadVersos(
      {"la luz de una ma\xF1"
       "ana",
       "", "el mar"});
  Key(Qt::Key_E, Qt::ControlModifier);
  Key(Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(metrova::OpenedDocuments().size(), 2);
  EXPECT_TRUE(metrova::AskedMessages().isEmpty());
  EXPECT_NE(metrova::OpenedDocuments()[0], metrova::OpenedDocuments()[1]);
  for (const QString& strPath : metrova::OpenedDocuments()) {
    EXPECT_EQ(QFileInfo(strPath).absolutePath(), m_files.path());
    EXPECT_TRUE(QFileInfo(strPath).fileName().startsWith("Poema ")) << strPath.toStdString();
    EXPECT_TRUE(strPath.endsWith(".xlsx"));
    const std::string bytes = ReadBytes(strPath.toStdString());
    EXPECT_EQ(bytes.substr(0, 2), "PK");  // a zip container
  }
}

// No program for workbooks: the workbook is written all the same, and the
// user is told where, as information, not as a failure.
TEST_F(VentanaConSalida, SpreadsheetWithNoProgramToOpenItSaysWhereItIs) {
  Dlg().LoadVersos({"el mar"});
  metrova::SetDocumentsOpen(false);
  Key(Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(metrova::OpenedDocuments().size(), 1);
  const QString strPath = metrova::OpenedDocuments().front();
  EXPECT_EQ(QFileInfo(strPath).absolutePath(), m_files.path());
  EXPECT_EQ(ReadBytes(strPath.toStdString()).substr(0, 2), "PK");
  ASSERT_EQ(metrova::AskedMessages().size(), 1);
  const QString strMensaje = metrova::AskedMessages().front();
  EXPECT_TRUE(strMensaje.contains(QStringLiteral("La hoja de c\u00e1lculo se ha guardado en")))
      << strMensaje.toStdString();
  EXPECT_TRUE(strMensaje.contains(QDir::toNativeSeparators(strPath))) << strMensaje.toStdString();
  EXPECT_FALSE(strMensaje.contains("No puede"));
  EXPECT_EQ(metrova::AskedTypes().front(), metrova::MB_OK | metrova::MB_ICONINFORMATION);
}

// A folder where nothing can be created, even by root: the failure
// message, with the reason, its accents intact.
class VentanaSinSalida : public Ventana {
 protected:
  void SetUpSettings() override {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Metrova", "Metrova");
    s.setValue("Configuracion/Directorio_Output", "/proc/");
  }
};

TEST_F(VentanaSinSalida, SpreadsheetThatCannotBeWrittenSaysWhyInSpanish) {
  Dlg().LoadVersos({"el mar"});
  Key(Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(metrova::OpenedDocuments().isEmpty());
  ASSERT_EQ(metrova::AskedMessages().size(), 1);
  const QString strMensaje = metrova::AskedMessages().front();
  EXPECT_TRUE(strMensaje.startsWith(QStringLiteral("No puede Crear una hoja de Excel"))) << strMensaje.toStdString();
  EXPECT_TRUE(strMensaje.contains(QStringLiteral("No se pudo guardar la hoja de c\u00e1lculo: ")))
      << strMensaje.toStdString();
  EXPECT_FALSE(strMensaje.contains(QChar::ReplacementCharacter)) << strMensaje.toStdString();
  EXPECT_EQ(metrova::AskedTypes().front(), metrova::MB_OK | metrova::MB_ICONEXCLAMATION);
}

TEST_F(Ventana, SamplesComeFromTheFileOrTheBuiltInSonnet) {
  // One sample: every Sample command shows it.
  WriteBytes(Path("uno.dat"), "antes\r\n<\r\nla\r\n\r\nsol\r\n>\r\ndespu\xC3\xA9s\r\n");
  ASSERT_TRUE(Dlg().GetEjemplos().LoadEjemplos(Path("uno.dat")));
  for (int i = 0; i < 3; ++i) {
    Key(Qt::Key_F9);
    EXPECT_EQ(VersosDe(Grid()), (V{"la", "", "sol"}));
  }
  ExpectInStep(Dlg());
  EXPECT_EQ(Grid().GetItemText(3, 0), "2");
  EXPECT_FALSE(Dlg().IsEditorActive());

  // A file without poems: the built-in sonnet, 20 lines.
  WriteBytes(Path("nada.dat"), "sin marcas\r\n");
  EXPECT_FALSE(Dlg().GetEjemplos().LoadEjemplos(Path("nada.dat")));
  Dlg().OnEjemplo();
  EXPECT_EQ(VersosDe(Grid()), CEjemplos::PoemaInterno());
  EXPECT_EQ(Versos(), 20);

  // A modified poem asks first.
  Grid().SetModified(true, -1, -1);
  metrova::SetNextAnswer(metrova::IDNO);
  Dlg().OnEjemplo();
  EXPECT_EQ(metrova::AskedMessages().size(), 1);
  EXPECT_TRUE(Grid().GetModified(-1, -1));
}

TEST_F(Ventana, ShippedSamplesAreLoadedAndScreenshot) {
  // The window looks for example.dat beside its program, which here is the
  // test; load the shipped file itself.
  ASSERT_TRUE(Dlg().GetEjemplos().LoadEjemplos(METROVA_EXAMPLE_DAT));
  EXPECT_EQ(Dlg().GetEjemplos().m_Ejemplos.size(), 32u);
  Dlg().LoadVersos(Dlg().GetEjemplos().m_Ejemplos[0]);
  Grid().SetFocusCell(2, 3);
  Grid().SetSelectedRange(2, 3, 2, 24);
  Dlg().resize(1280, 720);
  QApplication::processEvents();
  const QImage shot = Dlg().grab().toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QStringLiteral(METROVA_SHOT_DIR "/metrova-ventana.png")));
}

}  // namespace
