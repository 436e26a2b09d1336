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

// The shipped sample poems over and over, 20,000 lines, as the window's
// benchmark opens them: titles, blank lines, and every form the samples
// have (sonnets, romances, stanzas of all kinds) in one long poem.
const std::vector<std::string>& PoemaDeMuestras() {
  static const std::vector<std::string> lineas = [] {
    std::ifstream f(METROVA_EXAMPLE_DAT, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::vector<std::vector<std::string>> poemas;
    bool dentro = false;
    for (std::string& linea : metrova::SplitLines(metrova::DecodeInput(ss.str()))) {
      if (!linea.empty() && linea[0] == '<') {
        poemas.emplace_back();
        dentro = true;
      } else if (!linea.empty() && linea[0] == '>') {
        dentro = false;
      } else if (dentro) {
        poemas.back().push_back(std::move(linea));
      }
    }
    std::vector<std::string> out;
    while (!poemas.empty() && out.size() < 20000)
      for (const auto& poema : poemas)
        for (const std::string& l : poema)
          if (out.size() < 20000) out.push_back(l);
    return out;
  }();
  return lineas;
}

// The poem a benchmark types in: 0 the bench verses in sonnet-sized
// stanzas, 1 the same without blank lines, 2 the sample poems.
const std::vector<std::string>& PoemaDe(int64_t n) {
  return n == 2 ? PoemaDeMuestras() : n == 1 ? PoemaSinBlancos() : Poema();
}
const char* NombreDe(int64_t n) { return n == 2 ? ", the sample poems" : n == 1 ? ", no blank lines" : ""; }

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
  const auto& lineas = PoemaDe(state.range(0));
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
  state.SetLabel(std::to_string(lineas.size()) + " lines" + NombreDe(state.range(0)));
}
BENCHMARK(BM_TeclaPoema)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
