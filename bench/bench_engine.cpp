// Throughput of the analysis: ProcessVerso alone on one core, and
// metrova-scan end to end over a 100,000-line book, as it stands and read as
// one poem fitted to its metres with the verses' rhythm (goal: 100,000
// verses a second on two cores). With METROVA_CORPUS naming the development
// corpus (a TSV with a `verso` column, kept outside the repository), the
// fitted scan runs over its verses too; without it that one is skipped.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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

// The `verso` column of the corpus METROVA_CORPUS names, one verse a line,
// in a temporary file; "" without it.
const std::string& Corpus(size_t& nVersos) {
  static size_t n = 0;
  static const std::string ruta = []() -> std::string {
    const char* tsv = std::getenv("METROVA_CORPUS");
    if (tsv == nullptr) return std::string();
    std::ifstream f(tsv, std::ios::binary);
    std::string linea, texto;
    int columna = -1;
    while (std::getline(f, linea)) {
      std::vector<std::string> campos;
      std::stringstream ss(linea);
      for (std::string c; std::getline(ss, c, '\t');) campos.push_back(c);
      if (columna < 0) {
        for (size_t i = 0; i < campos.size(); ++i)
          if (campos[i] == "verso") columna = static_cast<int>(i);
        if (columna < 0) return std::string();
        continue;
      }
      if (static_cast<size_t>(columna) < campos.size()) {
        texto += campos[static_cast<size_t>(columna)] + "\n";
        ++n;
      }
    }
    if (n == 0) return std::string();
    const std::string r = "/tmp/metrova-bench-corpus.txt";
    std::ofstream(r, std::ios::binary) << texto;
    return r;
  }();
  nVersos = n;
  return ruta;
}

// One file read as a poem: its metres found, every verse fitted to them,
// and each verse's rhythm; the figure is verses a second.
void BM_ScanAjustado(benchmark::State& state, bool bCorpus) {
  size_t nVersos = 100000;
  const std::string ruta = bCorpus ? Corpus(nVersos) : Libro();
  if (ruta.empty()) {
    state.SkipWithError("METROVA_CORPUS does not name a corpus with a verso column");
    return;
  }
  std::FILE* nulo = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    const int estado = metrova::scan::Main({"--format", "json", "--ajustar", "--ritmo", ruta}, nulo, stderr, false);
    if (estado != 0) state.SkipWithError("metrova-scan failed");
  }
  std::fclose(nulo);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * nVersos));
  state.SetLabel(std::to_string(nVersos) + " verses");
}
BENCHMARK_CAPTURE(BM_ScanAjustado, libro, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScanAjustado, corpus, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
