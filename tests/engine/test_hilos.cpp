// Verses analysed on several threads at once come out as on one: each
// thread keeps its own word memory, syllable reserve and candidate lists,
// and the pattern tables are shared read-only. Run under ThreadSanitizer by
// `make test`.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "Apoyo.h"

namespace {

std::vector<std::string> Versos() {
  std::vector<std::string> v;
  for (const char* archivo : {"/bench/versos.txt", "/tests/cli/golden/generados.txt"}) {
    std::ifstream f(std::string(METROVA_SOURCE_DIR) + archivo);
    for (std::string l; std::getline(f, l);) v.push_back(metrova::L1(l));
  }
  return v;
}

// Everything the analysis leaves, after a toggle on its third syllable.
std::string Resultado(const std::string& verso, int i) {
  CAlgoritMetrova a;
  a.ProcessVerso(verso, i % 3 == 0, i % 7 - 1);
  std::string r = a.m_strMarcado + "|" + prueba::Silabas(a);
  if (a.m_arrSilaba.GetSize() > 2) a.ToggleSilaba(a.m_arrSilaba[2]);
  r += "|" + prueba::Silabas(a);
  for (int n :
       {a.m_nTotal, a.m_nFinal, a.m_nPalabras, a.m_nSinalefas, a.m_nDieresis, a.m_nSineresis, a.m_nMin, a.m_nMax})
    r += " " + std::to_string(n);
  return r;
}

TEST(Hilos, FourThreadsAgreeWithOne) {
  const std::vector<std::string> versos = Versos();
  ASSERT_GT(versos.size(), 2000u);
  std::vector<std::string> esperado;
  for (size_t i = 0; i < versos.size(); ++i) esperado.push_back(Resultado(versos[i], static_cast<int>(i)));

  constexpr int kHilos = 4;
  // Steps prime to the number of verses: each thread visits every verse once.
  constexpr size_t kPasos[kHilos] = {1, 7, 11, 13};
  for (size_t p : kPasos) ASSERT_EQ(std::gcd(versos.size(), p), 1u);
  std::vector<std::vector<std::string>> obtenido(kHilos);
  std::vector<std::thread> hilos;
  for (int h = 0; h < kHilos; ++h) {
    hilos.emplace_back([&, h] {
      // Each thread in its own order, so that they share no rhythm; the
      // first one forgets its words halfway.
      auto& out = obtenido[static_cast<size_t>(h)];
      out.resize(versos.size());
      for (size_t k = 0; k < versos.size(); ++k) {
        const size_t i = (k * kPasos[h] + static_cast<size_t>(h) * 97) % versos.size();
        out[i] = Resultado(versos[i], static_cast<int>(i));
        if (h == 0 && k == versos.size() / 2) CAlgoritMetrova::ForgetPalabras();
      }
    });
  }
  for (auto& h : hilos) h.join();
  for (int h = 0; h < kHilos; ++h)
    for (size_t i = 0; i < versos.size(); ++i)
      ASSERT_EQ(obtenido[static_cast<size_t>(h)][i], esperado[i]) << "thread " << h << ", verse " << i;
}

}  // namespace
