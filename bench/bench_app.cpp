// The main window's budgets: a poem of 20,000 verses opened and shown in
// under 1 s; a typed character re-analysed and its row repainted in under
// 2 ms; both options changed (every verse analysed again) in under 1 s; the
// whole program under 200 MB with that poem loaded.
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

#include "app/MetrovaApp.h"
#include "app/MetrovaDlg.h"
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

long ResidentKB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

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

// One key typed into a verse in the middle of the poem: the editor's change
// notice, the analysis, the row written and repainted.
void BM_TypeOneCharacter(benchmark::State& state) {
  CVentana v;
  v.Open();
  CGridCtrl& grid = v.pDlg->GetGrid();
  grid.EnsureVisible(10000, 1);
  grid.OnEditCell(10000, 1, -1);
  CInPlaceEdit* pEdit = grid.GetEditWnd();
  if (!pEdit || !pEdit->isVisible()) {
    state.SkipWithError("no editor");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    // Type and take back, so the verse does not grow without end.
    QTest::keyClick(pEdit, (n++ % 2) ? Qt::Key_Backspace : Qt::Key_A);
  }
}
BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMicrosecond);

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
