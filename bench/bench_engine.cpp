// Throughput of the analysis: ProcessVerso alone on one core, and
// metrova-scan end to end over a 100,000-line book.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Escaner.h"
#include "engine/AlgoritMetrova.h"
#include "Versos.h"
#include "platform/Encoding.h"

namespace {

using bench::Versos;

void BM_ProcessVerso(benchmark::State& state) {
  const auto& versos = Versos();
  if (versos.size() < 1000) state.SkipWithError("bench/versos.txt is missing or short");
  size_t i = 0;
  for (auto _ : state) {
    CAlgoritMetrova a;
    a.ProcessVerso(versos[i], false, 5);
    benchmark::DoNotOptimize(a.m_nTotal);
    if (++i == versos.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.SetLabel(std::to_string(versos.size()) + " verses");
}
BENCHMARK(BM_ProcessVerso);

// The same with no word seen before: each verse's words are worked out anew,
// as for a text of words that never repeat.
void BM_ProcessVersoFirstSight(benchmark::State& state) {
  const auto& versos = Versos();
  size_t i = 0;
  for (auto _ : state) {
    CAlgoritMetrova::ForgetPalabras();
    CAlgoritMetrova a;
    a.ProcessVerso(versos[i], false, 5);
    benchmark::DoNotOptimize(a.m_nTotal);
    if (++i == versos.size()) i = 0;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ProcessVersoFirstSight);

// A book of 100,000 lines made from the verse set, stanza breaks included.
const std::string& Libro() {
  static const std::string ruta = [] {
    std::ifstream f(METROVA_BENCH_DIR "/versos.txt", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const auto lineas = metrova::SplitLines(ss.str());
    std::string texto;
    for (size_t i = 0; i < 100000; ++i) texto += lineas[i % lineas.size()] + "\n";
    const std::string r = "/tmp/metrova-bench-libro.txt";
    std::ofstream(r, std::ios::binary) << texto;
    return r;
  }();
  return ruta;
}

void BM_Scan(benchmark::State& state, const char* formato) {
  const std::string ruta = Libro();
  std::FILE* nulo = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    const int estado = metrova::scan::Main({"--format", formato, ruta}, nulo, stderr, false);
    if (estado != 0) state.SkipWithError("metrova-scan failed");
  }
  std::fclose(nulo);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 100000);
}
BENCHMARK_CAPTURE(BM_Scan, text, "text")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Scan, json, "json")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
