// The verse editor's budget: with 20,000 verse rows and an owner that does
// nothing, a typed character costs under 1 ms from its key event to the end
// of the repaint it causes. Most of it is the text field laying its line out
// again; the grid itself is not repainted (grid_paints_per_char counts the
// repaints of the line resets between runs of typing).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include "PoemGrid.h"
#include "grid/InPlaceEdit.h"

namespace {

class CSilentOwner : public CGridOwner {
 public:
  int OnGridNotify(NMHDR* /*pHeader*/) override { return 0; }
};

// Counts the paints of a widget.
class CPaintCounter : public QObject {
 public:
  int m_nPaints = 0;
  bool eventFilter(QObject* /*pObject*/, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Paint) ++m_nPaints;
    return false;
  }
};

void BM_TypeCharacter20000Rows(benchmark::State& state) {
  std::vector<std::string> versos;
  while (versos.size() < 20000)
    for (const std::string& v : poemgrid::SamplePoem()) versos.push_back(v);
  versos.resize(20000);

  CGridCtrl grid;
  CSilentOwner owner;
  grid.setFrameShape(QFrame::NoFrame);
  grid.resize(1920, 1080);
  auto analyses = poemgrid::Fill(grid, versos, 1920);
  grid.SetOwner(&owner);
  grid.show();
  QApplication::processEvents();

  const int nRow = 10000;
  grid.OnEditCell(nRow, 1, -1);
  CInPlaceEdit* pEdit = grid.GetEditWnd();
  CPaintCounter counter, gridCounter;
  pEdit->installEventFilter(&counter);
  grid.viewport()->installEventFilter(&gridCounter);
  QApplication::processEvents();
  counter.m_nPaints = 0;
  gridCounter.m_nPaints = 0;

  const char* const kLetters = "abcdefghijklmnopqrstuvwxyz";
  int nTyped = 0;
  for (auto _ : state) {
    const char c = kLetters[nTyped % 26];
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(pEdit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(pEdit, &release);
    // The repaint the character asked for.
    QApplication::processEvents();
    if (++nTyped % 40 == 0) {
      // Keep the line verse-sized.
      state.PauseTiming();
      grid.OnEditCell(nRow, 1, -1);
      QApplication::processEvents();
      state.ResumeTiming();
    }
  }
  state.counters["paints_per_char"] =
      benchmark::Counter(static_cast<double>(counter.m_nPaints) / static_cast<double>(nTyped));
  state.counters["grid_paints_per_char"] =
      benchmark::Counter(static_cast<double>(gridCounter.m_nPaints) / static_cast<double>(nTyped));
  state.counters["rows"] = grid.GetRowCount() - 1;
}
BENCHMARK(BM_TypeCharacter20000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
