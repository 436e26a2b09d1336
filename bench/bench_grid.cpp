// The grid's budgets: a 20001-row grid of 25 columns is made in under
// 300 ms and takes under 150 MB; a full 1920x1080 repaint of a filled grid
// takes under 5 ms, and a changed cell repaints only its own rectangle.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "PoemGrid.h"
#include "platform/DC.h"

namespace {

size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_SetRowCount20001(benchmark::State& state) {
  size_t nBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto pGrid = std::make_unique<CGridCtrl>();
    pGrid->SetFixedColumnCount(3);
    pGrid->SetFixedRowCount(1);
    pGrid->SetColumnCount(25);
    const size_t nBefore = HeapInUse();
    state.ResumeTiming();

    pGrid->SetRowCount(20001);

    state.PauseTiming();
    nBytes = HeapInUse() - nBefore;
    benchmark::DoNotOptimize(pGrid->GetCell(20000, 24));
    pGrid.reset();
    state.ResumeTiming();
  }
  state.counters["MB"] = static_cast<double>(nBytes) / (1024.0 * 1024.0);
  state.counters["bytes_per_cell"] = static_cast<double>(nBytes) / (20001.0 * 25.0);
  state.counters["sizeof_cell"] = sizeof(CGridCell);
}
BENCHMARK(BM_SetRowCount20001)->Unit(benchmark::kMillisecond)->Iterations(5);

// A grid filled with the sample poem over and over, in a 1920x1080 window,
// laid out for a screen of the given width (800: the densest layout).
struct CFilledGrid {
  CGridCtrl grid;
  std::vector<std::unique_ptr<CAlgoritMetrova>> analyses;
  QImage image;

  explicit CFilledGrid(int nScreen) : image(1920, 1080, QImage::Format_RGB32) {
    std::vector<std::string> versos;
    while (versos.size() < 200)
      for (const std::string& v : poemgrid::SamplePoem()) versos.push_back(v);
    grid.setFrameShape(QFrame::NoFrame);
    grid.resize(1920, 1080);
    analyses = poemgrid::Fill(grid, versos, nScreen);
    grid.SetFocusCell(3, 3);
    grid.SetSelectedRange(3, 3, 3, 24);
    grid.show();
    QApplication::processEvents();
  }
  void Paint(const CRect& rcClip) {
    QPainter painter(&image);
    CDC dc(&painter, rcClip);
    grid.OnDraw(&dc);
  }
};

void BM_FullRepaint1920x1080(benchmark::State& state) {
  CFilledGrid filled(static_cast<int>(state.range(0)));
  const CRect client = filled.grid.GetClientRect();
  for (auto _ : state) filled.Paint(client);
  const CCellRange visible = filled.grid.GetVisibleNonFixedCellRange();
  state.counters["cells"] = (visible.GetRowSpan() + 1) * (visible.GetColSpan() + 3);
}
BENCHMARK(BM_FullRepaint1920x1080)->Arg(1920)->Arg(800)->Unit(benchmark::kMillisecond);

// The same through the widget: Qt's paint event and backing store.
void BM_FullRepaintWidget(benchmark::State& state) {
  CFilledGrid filled(static_cast<int>(state.range(0)));
  for (auto _ : state) filled.grid.viewport()->repaint();
}
BENCHMARK(BM_FullRepaintWidget)->Arg(1920)->Arg(800)->Unit(benchmark::kMillisecond);

// One changed cell: the paint is asked for that cell's rectangle only.
void BM_RepaintOneCell(benchmark::State& state) {
  CFilledGrid filled(static_cast<int>(state.range(0)));
  CRect rc;
  filled.grid.GetCellRect(5, 6, rc);
  const CRect clip(rc.left, rc.top, rc.right, rc.bottom);
  for (auto _ : state) filled.Paint(clip);
  state.counters["clip_px"] = clip.Width() * clip.Height();
}
BENCHMARK(BM_RepaintOneCell)->Arg(1920)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
