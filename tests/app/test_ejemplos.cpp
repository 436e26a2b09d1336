// The sample poems: reading example.dat, the random choice, the built-in
// sonnet, finding the file, and the metre of the poems we ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Ejemplos.h"
#include "engine/AlgoritMetrova.h"
#include "engine/LecturaPoema.h"
#include "platform/Encoding.h"

#include <unistd.h>

namespace fs = std::filesystem;
using CLineas = CEjemplos::CLineas;

namespace {

class EjemplosArchivo : public testing::Test {
 protected:
  void SetUp() override {
    m_strDir = fs::path(testing::TempDir()) / ("metrova-ejemplos-" + std::to_string(::getpid()));
    fs::create_directories(m_strDir);
  }
  void TearDown() override { fs::remove_all(m_strDir); }

  std::string Escribe(const std::string& nombre, const std::string& bytes) {
    const fs::path p = m_strDir / nombre;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  fs::path m_strDir;
};

// The metric count of a verse as the program shows it: syllables plus the
// verse-end adjustment.
int Metro(const std::string& verso) {
  CAlgoritMetrova a;
  a.ProcessVerso(verso, false, 5);
  return a.m_nTotal + a.m_nFinal;
}

}  // namespace

TEST_F(EjemplosArchivo, ReadsPoemsBetweenMarkers) {
  struct Caso {
    const char* szNombre;
    std::string bytes;
    std::vector<CLineas> poemas;
  };
  const Caso casos[] = {
      {"un poema con estrofa", "<\r\na\r\n\r\nb\r\n>\r\n", {{"a", "", "b"}}},
      {"sin cerrar, y el resto del marcador", "<uno\r\na\r\n<dos\r\nb\r\n", {{"a"}, {"b"}}},
      {"sin fin de linea al final", "<\r\na", {{"a"}}},
      {"lineas fuera de los poemas",
       "antes\r\n<\r\na\r\n>fin\r\nentre\r\n\r\n<\r\nb\r\n>\r\ndespues\r\n",
       {{"a"}, {"b"}}},
      {"fines de linea LF y CR", "<\na\n\nb\n>\n<\rc\r>\r", {{"a", "", "b"}, {"c"}}},
      {"un poema vacio tambien cuenta", "<\r\n>\r\n", {{}}},
      {"el marcador debe ir al principio", " <\r\na\r\n >\r\n", {}},
      {"sin ningun <", "a\r\n>\r\nb\r\n", {}},
      {"archivo vacio", "", {}},
      {"el texto acaba en el primer byte 0", std::string("<\r\na\r\n", 6) + '\0' + "b\r\n", {{"a"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    CEjemplos e;
    EXPECT_EQ(e.LoadEjemplos(Escribe("example.dat", c.bytes)), !c.poemas.empty());
    EXPECT_EQ(e.m_Ejemplos, c.poemas);
  }
}

TEST_F(EjemplosArchivo, HoldsLinesAsWindows1252WhateverTheFileEncoding) {
  const CLineas esperado = {
      "s\xFC"
      "ave r\xFCido",
      "\xBF"
      "Ad\xF3nde?"};
  const std::string utf8 =
      "<\r\ns\xC3\xBC"
      "ave r\xC3\xBC"
      "ido\r\n\xC2\xBF"
      "Ad\xC3\xB3nde?\r\n>\r\n";
  const std::string cp1252 =
      "<\r\ns\xFC"
      "ave r\xFC"
      "ido\r\n\xBF"
      "Ad\xF3nde?\r\n>\r\n";
  for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8, cp1252}) {
    CEjemplos e;
    ASSERT_TRUE(e.LoadEjemplos(Escribe("example.dat", bytes)));
    ASSERT_EQ(e.m_Ejemplos.size(), 1u);
    EXPECT_EQ(e.m_Ejemplos[0], esperado);
  }
}

TEST_F(EjemplosArchivo, UnreadableFileLeavesNoSamplesAndShowsTheBuiltInPoem) {
  CEjemplos e;
  ASSERT_TRUE(e.LoadEjemplos(Escribe("example.dat", "<\r\na\r\n>\r\n")));
  for (const std::string& ruta : {(m_strDir / "no-existe.dat").string(), m_strDir.string(), std::string()}) {
    SCOPED_TRACE(ruta);
    EXPECT_FALSE(e.LoadEjemplos(ruta));
    EXPECT_TRUE(e.m_Ejemplos.empty());
    EXPECT_EQ(&e.PickLineas(), &CEjemplos::PoemaInterno());
  }
}

TEST(Ejemplos, BuiltInPoemDrawsNoNumber) {
  CEjemplos vacio, testigo;
  vacio.m_Generador.Seed(77);
  testigo.m_Generador.Seed(77);
  vacio.PickLineas();
  EXPECT_EQ(vacio.m_Generador.Next(), testigo.m_Generador.Next());
}

TEST(Ejemplos, MapsTheGeneratorValueToAnIndex) {
  // Every generator value for a few sample counts: the last index needs the
  // top value, the first takes everything whose product stays below it.
  for (int n : {1, 2, 3, 7, 30, 33}) {
    SCOPED_TRACE(n);
    for (int r = 0; r <= CEjemplos::kRandMax; ++r) {
      const int i = CEjemplos::ScaleToRange(r, 0, n - 1);
      ASSERT_GE(i, 0);
      ASSERT_LE(i, n - 1);
      if (n == 1) continue;
      ASSERT_EQ(i == n - 1, r == CEjemplos::kRandMax) << r;
      ASSERT_EQ(i == 0, r * (n - 1) < CEjemplos::kRandMax) << r;
    }
  }
  // Truncation toward zero of the whole value, also below zero.
  EXPECT_EQ(CEjemplos::ScaleToRange(1, -5, 0), -4);
  EXPECT_EQ(CEjemplos::ScaleToRange(0, -5, 0), -5);
  EXPECT_EQ(CEjemplos::ScaleToRange(16384, 10, 20), 15);
  // A range as wide as int does not overflow.
  EXPECT_EQ(CEjemplos::ScaleToRange(CEjemplos::kRandMax, INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(Ejemplos, OneSampleIsAlwaysShown) {
  CEjemplos e;
  e.m_Ejemplos = {{"solo", "uno"}};
  for (uint32_t semilla : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
    e.m_Generador.Seed(semilla);
    for (int k = 0; k < 200; ++k) ASSERT_EQ(&e.PickLineas(), &e.m_Ejemplos[0]);
  }
}

TEST(Ejemplos, PicksTheSampleTheGeneratorNames) {
  CEjemplos e;
  e.m_Ejemplos = {{"a"}, {"b"}, {"c"}, {"d"}};
  metrova::CGeneradorRand g;
  g.Seed(2024);
  e.m_Generador.Seed(2024);
  for (int k = 0; k < 100; ++k) {
    const int i = CEjemplos::ScaleToRange(g.Next(), 0, 3);
    ASSERT_EQ(&e.PickLineas(), &e.m_Ejemplos[i]);
  }
}

TEST(Generador, YieldsTheClassicSequenceInRange) {
  metrova::CGeneradorRand g;
  // The first values of the C standard's sample generator from seed 1.
  EXPECT_EQ(g.Next(), 16838);
  EXPECT_EQ(g.Next(), 5758);
  EXPECT_EQ(g.Next(), 10113);
  g.Seed(0xDEADBEEF);
  for (int k = 0; k < 100000; ++k) {
    const int v = g.Next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
}

TEST(Generador, SeedsFromTheClockInMilliseconds) {
  EXPECT_EQ(CEjemplos::SemillaDe(0, 0), 0u);
  EXPECT_EQ(CEjemplos::SemillaDe(1, 234), 1234u);
  EXPECT_EQ(CEjemplos::SemillaDe(4294968, 0), 704u);  // the product wraps
  EXPECT_EQ(CEjemplos::SemillaDe(1700000000, 999), 3487919079u);

  using namespace std::chrono;
  auto ahora = [] { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); };
  const int64_t antes = ahora();
  CEjemplos e;
  e.SeedRandom();
  const int64_t despues = ahora();
  std::vector<int> primeros;
  for (int k = 0; k < 4; ++k) primeros.push_back(e.m_Generador.Next());
  bool bHallada = false;
  for (int64_t ms = antes; ms <= despues && !bHallada; ++ms) {
    metrova::CGeneradorRand g;
    g.Seed(CEjemplos::SemillaDe(ms / 1000, static_cast<int>(ms % 1000)));
    std::vector<int> v;
    for (int k = 0; k < 4; ++k) v.push_back(g.Next());
    bHallada = v == primeros;
  }
  EXPECT_TRUE(bHallada);
}

TEST(Ejemplos, BuiltInSonnetLayout) {
  const CLineas& p = CEjemplos::PoemaInterno();
  ASSERT_EQ(p.size(), 20u);
  EXPECT_EQ(p[1],
            "No queda nada escrito todav\xED"
            "a");  // Windows-1252
  for (size_t i = 0; i < p.size(); ++i) {
    SCOPED_TRACE(i);
    const bool bVacia = i == 0 || i == 5 || i == 10 || i == 14 || i == 18;
    EXPECT_EQ(p[i].empty(), bVacia);
    if (!bVacia && i != 19) {
      EXPECT_EQ(Metro(p[i]), 11) << metrova::Cp1252ToUtf8(p[i]);
    }
  }
}

TEST_F(EjemplosArchivo, FindsTheFileBesideTheProgramOrInstalled) {
  const fs::path bin = m_strDir / "bin";
  fs::create_directories(bin);
  EXPECT_EQ(CEjemplos::FindEjemplos(bin.string()), "");

  const std::string instalado = Escribe("share/metrova/example.dat", "<\r\n>\r\n");
  const std::string hallado = CEjemplos::FindEjemplos(bin.string());
  ASSERT_NE(hallado, "");
  EXPECT_TRUE(fs::equivalent(hallado, instalado));

  const std::string junto = Escribe("bin/example.dat", "<\r\n>\r\n");
  EXPECT_EQ(CEjemplos::FindEjemplos(bin.string()), junto);
}

// The file we ship: every poem has a title, verses and an author, and the
// file stays UTF-8 with CR LF line ends.
TEST(EjemplosReales, ShipAtLeastThirtyPoems) {
  std::ifstream in(METROVA_EXAMPLE_DAT, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(metrova::IsValidUtf8(bytes));
  for (size_t p = bytes.find('\n'); p != std::string::npos; p = bytes.find('\n', p + 1))
    ASSERT_TRUE(p > 0 && bytes[p - 1] == '\r') << "byte " << p;

  CEjemplos e;
  ASSERT_TRUE(e.LoadEjemplos(METROVA_EXAMPLE_DAT));
  EXPECT_GE(e.m_Ejemplos.size(), 30u);
  for (const CLineas& poema : e.m_Ejemplos) {
    ASSERT_GE(poema.size(), 3u);
    SCOPED_TRACE(metrova::Cp1252ToUtf8(poema.front()));
    EXPECT_FALSE(poema.front().empty());  // title
    EXPECT_FALSE(poema.back().empty());   // author
    int nVersos = 0;
    for (size_t i = 1; i + 1 < poema.size(); ++i) nVersos += !poema[i].empty();
    EXPECT_GE(nVersos, 4);
  }
}

// The metre of the shipped poems as the engine counts it. A verse pattern
// repeats over the verses of the poem (stanza breaks do not restart it); a
// silva takes any of its lengths. Title and author lines are not verses.
TEST(EjemplosReales, VersesHaveTheMetreOfTheirForm) {
  struct Forma {
    const char* szTitulo;  // UTF-8
    std::vector<int> arrMetro;
    bool bCiclo;  // false: any of arrMetro
  };
  const std::vector<int> endecasilabo = {11}, octosilabo = {8}, lira = {7, 11, 7, 7, 11},
                         seguidillaCompuesta = {7, 5, 7, 5, 5, 7, 5}, silva = {7, 11};
  const Forma formas[] = {
      {"Soneto del faro", endecasilabo, true},
      {"Soneto del reloj de arena", endecasilabo, true},
      {"Soneto del alba", endecasilabo, true},
      {"Soneto de la lámpara", endecasilabo, true},
      {"Soneto de la orquesta", endecasilabo, true},
      {"Romance del pastor y la luna", octosilabo, true},
      {"Romance de la molinera", octosilabo, true},
      {"Romance del niño y el mar", octosilabo, true},
      {"Romance del herrero", octosilabo, true},
      {"Redondillas del olvido", octosilabo, true},
      {"Redondillas de la ciudad", octosilabo, true},
      {"Redondillas del jardín", octosilabo, true},
      {"Décima del insomnio", octosilabo, true},
      {"Décima de la guitarra", octosilabo, true},
      {"Décima del tren", octosilabo, true},
      {"Liras del río", lira, true},
      {"Liras de la ausencia", lira, true},
      {"Liras de la nieve", lira, true},
      {"Seguidillas de la feria", seguidillaCompuesta, true},
      {"Seguidillas del pescador", seguidillaCompuesta, true},
      {"Seguidillas de la noche", {7, 5, 7, 5}, true},
      {"Octava real del puerto", endecasilabo, true},
      {"Octava real de la biblioteca", endecasilabo, true},
      {"Octava real del otoño", endecasilabo, true},
      {"Silva del huerto", silva, false},
      {"Silva del pájaro", silva, false},
      {"Tercetos de la casa vacía", endecasilabo, true},
      {"Tercetos del camino", endecasilabo, true},
  };

  CEjemplos e;
  ASSERT_TRUE(e.LoadEjemplos(METROVA_EXAMPLE_DAT));
  std::vector<bool> vistos(e.m_Ejemplos.size(), false);
  for (const Forma& f : formas) {
    SCOPED_TRACE(f.szTitulo);
    const std::string titulo = metrova::Utf8ToCp1252(f.szTitulo);
    size_t k = 0;
    while (k < e.m_Ejemplos.size() && e.m_Ejemplos[k].front() != titulo) ++k;
    ASSERT_LT(k, e.m_Ejemplos.size()) << "no such poem";
    vistos[k] = true;
    const CLineas& poema = e.m_Ejemplos[k];
    size_t nVerso = 0;
    for (size_t i = 1; i + 1 < poema.size(); ++i) {
      if (poema[i].empty()) continue;
      const int n = Metro(poema[i]);
      const std::vector<int>& m = f.arrMetro;
      if (f.bCiclo)
        EXPECT_EQ(n, m[nVerso % m.size()]) << metrova::Cp1252ToUtf8(poema[i]);
      else
        EXPECT_NE(std::find(m.begin(), m.end(), n), m.end()) << n << ": " << metrova::Cp1252ToUtf8(poema[i]);
      ++nVerso;
    }
  }
  // Every poem with a fixed metre is in the table; only free verse is not.
  for (size_t k = 0; k < vistos.size(); ++k) {
    if (!vistos[k]) {
      EXPECT_EQ(e.m_Ejemplos[k].front().rfind("Verso libre", 0), 0u) << metrova::Cp1252ToUtf8(e.m_Ejemplos[k].front());
    }
  }
}

TEST(Ejemplos, TitleAndAuthorAreHeadings) {
  using V = std::vector<size_t>;
  const struct {
    CLineas lineas;
    V encabezados;
  } casos[] = {
      {{"Title", "", "a", "b", "", "Author"}, V{0, 5}},
      {{"Title", "Subtitle", "", "a", "b", "", "Author", ""}, V{0, 1, 6}},
      {{"", "Title", "  ", "a", "b"}, V{1}},      // spaces make a blank line
      {{"a", "b", "c", "", "d", "e"}, V{}},       // three lines are a stanza
      {{"Title", "a", "b", "", "Author"}, V{4}},  // no blank after the title
      {{"Title", "", "Author"}, V{0}},            // nothing between: no author
      {{"a", "b", "c"}, V{}},
      {{}, V{}},
  };
  for (const auto& c : casos) EXPECT_EQ(CEjemplos::Encabezados(c.lineas), c.encabezados) << c.lineas.size();
}

// The shipped sonnets, their title and author left out, are read as sonnets.
TEST(EjemplosReales, SonnetsAreReadAsSonnetsWithoutTheirHeadings) {
  CEjemplos e;
  ASSERT_TRUE(e.LoadEjemplos(METROVA_EXAMPLE_DAT));
  int nSonetos = 0;
  for (const CLineas& poema : e.m_Ejemplos) {
    if (poema.front().rfind("Soneto ", 0) != 0) continue;
    SCOPED_TRACE(metrova::Cp1252ToUtf8(poema.front()));
    std::vector<metrova::CAporteVerso> aportes;
    for (const std::string& s : poema) {
      CAlgoritMetrova a;
      a.ProcessVerso(s, false, 5);
      aportes.push_back(metrova::AporteDe(a, {}));
    }
    metrova::CLectorPoema lector;
    lector.Reset(aportes);
    for (size_t i : CEjemplos::Encabezados(poema)) lector.SetEncabezado(i, true);
    EXPECT_EQ(lector.Esquema().forma, "soneto");
    EXPECT_EQ(lector.Letra(0), "");                 // the title has no letter
    EXPECT_EQ(lector.Letra(poema.size() - 1), "");  // nor has the author
    ++nSonetos;
  }
  EXPECT_GE(nSonetos, 5);
}
