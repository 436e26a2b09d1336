// The main window's budgets: a poem of 20,000 verses opened and shown in
// under 1 s; a typed character re-analysed and its row repainted in under
// 2 ms, the key that renumbers every verse below it included; both options
// changed (every verse analysed again) in under 1 s; the whole program under
// 120 MB with that poem open (214 MB, 183 MB here, before the grid's cells
// shared their looks). The batch export of the same poem to a PDF and a
// workbook: under 2 s and 300 MB is the goal (10.5 s and 381 MB at first;
// 6.1 s and 272 MB on this machine with Qt's PDF writer and the two outputs
// one after the other; 1.8 s and 284 MB with the program's own PDF writer
// and the workbook made on a second thread). The largest poem accepted
// (2,000,000 verses) is measured by BM_PoemaMayor only when
// METROVA_BENCH_MAYOR is set: it takes minutes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <chrono>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/MetrovaApp.h"
#include "app/MetrovaDlg.h"
#include "app/Poema.h"
#include "app/PoemaTexto.h"
#include "grid/CellLook.h"
#include "grid/VerseCells.h"
#include "grid/InPlaceEdit.h"
#include "platform/MessageBox.h"
#include "platform/System.h"

namespace {

constexpr int kVersos = 20000;

// The shipped samples over and over, as one long poem file.
std::string MakePoema(const QString& strDir) {
  CEjemplos ejemplos;
  ejemplos.LoadEjemplos(METROVA_EXAMPLE_DAT);
  const std::string path = (strDir + "/largo.txt").toStdString();
  std::ofstream out(path, std::ios::binary);
  int n = 0;
  while (n < kVersos)
    for (const auto& poema : ejemplos.m_Ejemplos)
      for (const std::string& linea : poema)
        if (n++ < kVersos) out << linea << "\r\n";
  return path;
}

struct CVentana {
  QTemporaryDir config;
  QTemporaryDir files;
  std::string path;
  CMetrovaApp app;
  std::unique_ptr<CMetrovaDlg> pDlg;

  CVentana() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    path = MakePoema(files.path());
    app.LoadSettings();
    pDlg = std::make_unique<CMetrovaDlg>(app);
    pDlg->InitDialog();
    pDlg->resize(1280, 800);
    pDlg->show();
    QApplication::processEvents();
  }
  bool Open() { return pDlg->OpenPoema(QString::fromStdString(path)); }
};

long StatusKB(const char* pszKey) {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == pszKey) {
      status >> value;
      return value;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}
long ResidentKB() { return StatusKB("VmRSS:"); }

// Runs the program on its own, as a command; its wall time and peak memory.
// The peak a child reports counts this process's memory at the spawn as
// well, so the commands run before any benchmark here opens a window.
bool RunPrograma(std::vector<std::string> args, double& dSegundos, double& dPicoMB) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  struct rusage uso {};
  if (wait4(pid, &status, 0, &uso) != pid) return false;
  dSegundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  dPicoMB = static_cast<double>(uso.ru_maxrss) / 1024.0;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// `metrova --pdf --xlsx` on the 20,000 verses.
void BM_ExportaLote20000(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string path = MakePoema(dir.path());
  const std::string strBase = dir.path().toStdString();
  double dSegundos = 0, dPico = 0;
  for (auto _ : state) {
    if (!RunPrograma({METROVA_BIN, "--pdf", strBase + "/l.pdf", "--xlsx", strBase + "/l.xlsx", path}, dSegundos, dPico))
      state.SkipWithError("the export failed");
    state.SetIterationTime(dSegundos);
  }
  state.counters["peak_MB"] = dPico;
  // Each output alone: about the same time each, the workbook most of the memory.
  double dPdf = 0, dPdfPico = 0, dHoja = 0, dHojaPico = 0;
  RunPrograma({METROVA_BIN, "--pdf", strBase + "/s.pdf", path}, dPdf, dPdfPico);
  RunPrograma({METROVA_BIN, "--xlsx", strBase + "/s.xlsx", path}, dHoja, dHojaPico);
  state.counters["pdf_s"] = dPdf;
  state.counters["pdf_peak_MB"] = dPdfPico;
  state.counters["xlsx_s"] = dHoja;
  state.counters["xlsx_peak_MB"] = dHojaPico;
}
BENCHMARK(BM_ExportaLote20000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Registered first, so that the process's peak is this poem's: the whole
// program with the poem open, what an empty window costs, and what each
// verse and each byte of the poem adds.
void BM_Memoria20000(benchmark::State& state) {
  CVentana v;
  const double dVacia = static_cast<double>(ResidentKB()) / 1024.0;
  for (auto _ : state) {
    if (!v.Open()) state.SkipWithError("open failed");
    QApplication::processEvents();
  }
  const double dAbierta = static_cast<double>(ResidentKB()) / 1024.0;
  const double dBytes = static_cast<double>(std::ifstream(v.path, std::ios::binary | std::ios::ate).tellg());
  state.counters["RSS_MB"] = dAbierta;
  state.counters["peak_MB"] = static_cast<double>(StatusKB("VmHWM:")) / 1024.0;
  state.counters["empty_MB"] = dVacia;
  state.counters["B_per_verse"] = (dAbierta - dVacia) * 1048576.0 / kVersos;
  state.counters["B_per_poem_B"] = (dAbierta - dVacia) * 1048576.0 / dBytes;
  state.counters["looks"] = static_cast<double>(CCellLookRef::CountLooks());
  state.counters["cell_B"] = sizeof(CGridCell);
  state.counters["syllable_cell_B"] = sizeof(CSilabaCell);
}
BENCHMARK(BM_Memoria20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The largest poem accepted: 2,000,000 short verses, opened and exported to
// a PDF (the workbook refuses more rows than a sheet has), and one verse
// more, refused before any verse is made.
void BM_PoemaMayor(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("METROVA_BENCH_MAYOR")) {
    state.SkipWithError("set METROVA_BENCH_MAYOR=1 to run it (minutes)");
    return;
  }
  QTemporaryDir dir;
  const std::string strBase = dir.path().toStdString();
  const std::string path = strBase + "/mayor.txt";
  {
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < metrova::kMaxVersos; ++i) out << (i % 14 == 13 ? "" : "la mar en calma") << "\r\n";
  }
  double dSegundos = 0, dPico = 0;
  for (auto _ : state) {
    if (!RunPrograma({METROVA_BIN, "--pdf", strBase + "/m.pdf", path}, dSegundos, dPico))
      state.SkipWithError("the export failed");
    state.SetIterationTime(dSegundos);
  }
  state.counters["peak_MB"] = dPico;
  {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << "uno de mas\r\n";
  }
  double dRechazo = 0, dRechazoPico = 0;
  const bool bAceptado = RunPrograma({METROVA_BIN, "--pdf", strBase + "/n.pdf", path}, dRechazo, dRechazoPico);
  state.counters["refused_one_more"] = bAceptado ? 0 : 1;
  state.counters["refusal_s"] = dRechazo;
  state.counters["refusal_peak_MB"] = dRechazoPico;
}
BENCHMARK(BM_PoemaMayor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_Open20000(benchmark::State& state) {
  CVentana v;
  for (auto _ : state) {
    if (!v.Open()) state.SkipWithError("open failed");
    QApplication::processEvents();  // the first paint
  }
  state.counters["verses"] = static_cast<double>(v.pDlg->GetVersos().size());
  state.counters["RSS_MB"] = static_cast<double>(ResidentKB()) / 1024.0;
}
BENCHMARK(BM_Open20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The poem alone, without a window: its 20,000 verses analysed and read as
// a whole, what the batch export does before it draws anything.
void BM_CargaPoema20000(benchmark::State& state) {
  QTemporaryDir dir;
  std::vector<std::string> lineas;
  if (!metrova::LeeArchivoPoema(MakePoema(dir.path()), lineas)) state.SkipWithError("the poem cannot be read");
  for (auto _ : state) {
    CPoema poema;
    poema.LoadVersos(lineas);
    benchmark::DoNotOptimize(poema.GetLectura().Metros().data());
  }
}
BENCHMARK(BM_CargaPoema20000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// One key typed into a verse in the middle of the poem: the editor's change
// notice, the analysis, the row written and repainted.
// The editor open on a verse in the middle of the poem; null (and the
// benchmark skipped) when it did not open.
CInPlaceEdit* EditaEnMedio(CVentana& v, benchmark::State& state) {
  v.Open();
  CGridCtrl& grid = v.pDlg->GetGrid();
  grid.EnsureVisible(10000, 1);
  grid.OnEditCell(10000, 1, -1);
  CInPlaceEdit* pEdit = grid.GetEditWnd();
  if (pEdit && pEdit->isVisible()) return pEdit;
  state.SkipWithError("no editor");
  return nullptr;
}

void BM_TypeOneCharacter(benchmark::State& state) {
  CVentana v;
  CInPlaceEdit* pEdit = EditaEnMedio(v, state);
  if (!pEdit) return;
  int n = 0;
  for (auto _ : state) {
    // Type and take back, so the verse does not grow without end.
    QTest::keyClick(pEdit, (n++ % 2) ? Qt::Key_Backspace : Qt::Key_A);
  }
}
BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMicrosecond);

// The same key with what follows it once the event loop is free: the poem
// read as a whole again (metres, rhyme letters, stanzas, the band's line,
// the marks and rhyme cells that changed).
void BM_TypeOneCharacterAndThePoem(benchmark::State& state) {
  CVentana v;
  CInPlaceEdit* pEdit = EditaEnMedio(v, state);
  if (!pEdit) return;
  int n = 0;
  for (auto _ : state) {
    QTest::keyClick(pEdit, (n++ % 2) ? Qt::Key_Backspace : Qt::Key_A);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_TypeOneCharacterAndThePoem)->Unit(benchmark::kMicrosecond);

// The worst key: the first letter on an empty line near the top, after
// which every verse below takes a new number.
void BM_TypeRenumbering(benchmark::State& state) {
  CVentana v;
  v.Open();
  CGridCtrl& grid = v.pDlg->GetGrid();
  int r = 1;
  while (r < grid.GetRowCount() && !grid.GetItemText(r, 1).empty()) ++r;
  grid.OnEditCell(r, 1, -1);
  CInPlaceEdit* pEdit = grid.GetEditWnd();
  if (!pEdit || !pEdit->isVisible()) {
    state.SkipWithError("no editor");
    return;
  }
  int n = 0;
  for (auto _ : state) QTest::keyClick(pEdit, (n++ % 2) ? Qt::Key_Backspace : Qt::Key_A);
  state.counters["row"] = r;
}
BENCHMARK(BM_TypeRenumbering)->Unit(benchmark::kMicrosecond);

void BM_ChangeBothOptions(benchmark::State& state) {
  CVentana v;
  v.Open();
  QComboBox* pCombo = v.pDlg->GetAcentoCombo();
  int i = 0;
  for (auto _ : state) {
    v.pDlg->GetHiatoCheck()->click();
    pCombo->setCurrentIndex(++i % 2 ? 2 : 3);
    v.pDlg->OnAcento();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ChangeBothOptions)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Ajustar al metro" over the whole 20,000-verse poem (budget: under 1 s),
// from the poem as opened each time.
void BM_Ajustar20000(benchmark::State& state) {
  CVentana v;
  for (auto _ : state) {
    state.PauseTiming();
    v.Open();
    state.ResumeTiming();
    v.pDlg->OnAjustar();
  }
  state.counters["verses"] = static_cast<double>(v.pDlg->GetVersos().size());
}
BENCHMARK(BM_Ajustar20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  metrova::RegisterFontSubstitutes();
  metrova::SetHeadless(true);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
