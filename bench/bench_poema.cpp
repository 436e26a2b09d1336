// The poem read as a whole on a 20,000-verse poem: fitting every verse to
// the poem's metre (budget: under 1 s), the rhymes and the scheme, and the
// poem-level work of one keystroke in the window (budget: under 2 ms in all,
// the verse's own analysis included).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AlgoritMetrova.h"
#include "engine/LecturaPoema.h"
#include "Versos.h"

namespace {

// The bench verses over and over, a blank line after every fourteen.
const std::vector<std::string>& Poema() {
  static const std::vector<std::string> lineas = [] {
    const std::vector<std::string>& versos = bench::Versos();
    std::vector<std::string> out;
    for (size_t i = 0; !versos.empty() && out.size() < 21500; ++i) {
      out.push_back(versos[i % versos.size()]);
      if (i % 14 == 13) out.emplace_back();
    }
    return out;
  }();
  return lineas;
}

// The same verses without blank lines: the stanzas are looked for in the
// metres and rhymes on every keystroke.
const std::vector<std::string>& PoemaSinBlancos() {
  static const std::vector<std::string> lineas = [] {
    std::vector<std::string> out;
    for (const std::string& l : Poema())
      if (!l.empty()) out.push_back(l);
    return out;
  }();
  return lineas;
}

void BM_AjustaPoema(benchmark::State& state) {
  const bool rimas = state.range(0) != 0;
  for (auto _ : state) {
    const metrova::CLecturaPoema l = metrova::LeePoema(Poema(), {}, true, 0, rimas);
    benchmark::DoNotOptimize(l.metros.data());
  }
  state.SetLabel(std::to_string(Poema().size()) + " lines" + (rimas ? ", rhymes and scheme" : ""));
}
BENCHMARK(BM_AjustaPoema)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One keystroke: the edited verse analysed again, its contribution replaced,
// and the metres, letters and scheme asked for.
void BM_TeclaPoema(benchmark::State& state) {
  const auto& lineas = state.range(0) != 0 ? PoemaSinBlancos() : Poema();
  const metrova::COpcionesAnalisis op;
  std::vector<metrova::CAporteVerso> aportes;
  CAlgoritMetrova a;
  for (const std::string& l : lineas) {
    a.ProcessVerso(l, op.bIgnoreComas, op.nAcento);
    aportes.push_back(metrova::AporteDe(a, op));
  }
  metrova::CLectorPoema lector;
  lector.Reset(aportes);
  const size_t fila = lineas.size() / 2;
  const std::string verso = lineas[fila] + " y la mar";
  size_t i = 0;
  for (auto _ : state) {
    CAlgoritMetrova b;
    b.ProcessVerso(verso.substr(0, verso.size() - (i++ % 8)), op.bIgnoreComas, op.nAcento);
    lector.Set(fila, metrova::AporteDe(b, op));
    benchmark::DoNotOptimize(lector.Metros().data());
    benchmark::DoNotOptimize(lector.Esquema().esquema.data());
  }
  state.SetLabel(std::to_string(lineas.size()) + " lines" + (state.range(0) != 0 ? ", no blank lines" : ""));
}
BENCHMARK(BM_TeclaPoema)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
