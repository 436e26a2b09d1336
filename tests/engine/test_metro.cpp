// The poem's metre and the fitting of each verse to it. The verses are the
// tests' own; each was chosen for the one reading it asks of a reader.
#include <gtest/gtest.h>

#include <random>

#include "Apoyo.h"
#include "engine/Metro.h"

using metrova::AjustaVerso;
using metrova::ApplyAjuste;
using metrova::CAjuste;
using metrova::CCuentaVerso;
using metrova::COpcionesAnalisis;
using metrova::CuentaMetrica;
using metrova::L1;
using metrova::MetrosDelPoema;
using prueba::Silabas;
using prueba::U8;

namespace {

TEST(Metro, NamesAndArt) {
  const struct {
    int n;
    const char* nombre;
  } casos[] = {{1, ""},
               {2, "bisílabo"},
               {7, "heptasílabo"},
               {8, "octosílabo"},
               {9, "eneasílabo"},
               {11, "endecasílabo"},
               {14, "alejandrino"},
               {19, "eneadecasílabo"},
               {23, "verso de 23 sílabas"}};
  for (const auto& c : casos) EXPECT_EQ(U8(metrova::NombreMetro(c.n)), c.nombre) << c.n;

  EXPECT_EQ(U8(metrova::NombreMetros({11})), "Endecasílabos");
  EXPECT_EQ(U8(metrova::NombreMetros({7, 11})), "Heptasílabos y endecasílabos");
  EXPECT_EQ(U8(metrova::NombreMetros({4, 8, 11})), "Tetrasílabos, octosílabos y endecasílabos");
  EXPECT_EQ(U8(metrova::NombreMetros({22})), "Versos de 22 sílabas");
  EXPECT_EQ(metrova::NombreMetros({}), "");

  EXPECT_FALSE(metrova::EsArteMayor(8));
  EXPECT_TRUE(metrova::EsArteMayor(9));
  EXPECT_EQ(metrova::Hemistiquio(14), 7);
  EXPECT_EQ(metrova::Hemistiquio(12), 6);
  EXPECT_EQ(metrova::Hemistiquio(11), 0);
}

std::vector<CCuentaVerso> Repite(std::vector<CCuentaVerso> estrofa, int veces) {
  std::vector<CCuentaVerso> out;
  for (int i = 0; i < veces; ++i) out.insert(out.end(), estrofa.begin(), estrofa.end());
  return out;
}

CCuentaVerso V(int n, int lo = -1, int hi = -1) { return {n, lo < 0 ? n : lo, hi < 0 ? n : hi, 0, 0}; }

TEST(Metro, ThePoemsMetres) {
  const CCuentaVerso vacio{};
  CCuentaVerso compuesto = V(13, 13, 14);
  compuesto.nCompuesto = 14;
  CCuentaVerso coma = V(12, 12, 13);
  coma.nSinComas = 11;
  const struct {
    const char* nombre;
    std::vector<CCuentaVerso> versos;
    std::vector<int> metros;
  } casos[] = {
      {"sonnet with two verses one off",
       [] {
         auto v = Repite({V(11)}, 12);
         v.push_back(V(10, 10, 11));
         v.push_back(V(12, 11, 13));
         return v;
       }(),
       {11}},
      {"three verses two off that their junctions bring back",
       [] {
         auto v = Repite({V(11)}, 11);
         for (int i = 0; i < 3; ++i) v.push_back(V(13, 11, 14));
         return v;
       }(),
       {11}},
      {"liras", Repite({V(7), V(11), V(7), V(7), V(11)}, 3), {7, 11}},
      {"coplas de pie quebrado", Repite({V(8), V(8), V(4), V(8), V(8), V(4)}, 2), {4, 8}},
      {"romance with blank lines", Repite({V(8), vacio, V(8), V(8), V(9, 8, 9), V(8)}, 3), {8}},
      {"alejandrinos counted whole at 13",
       [&] {
         auto v = Repite({compuesto}, 8);
         for (int i = 0; i < 6; ++i) v.push_back(V(14));
         return v;
       }(),
       {14}},
      {"endecasílabos held at 12 by commas",
       [&] {
         auto v = Repite({coma}, 7);
         for (int i = 0; i < 5; ++i) v.push_back(V(11));
         return v;
       }(),
       {11}},
      {"no verse with syllables", {vacio, vacio}, {}},
  };
  for (const auto& c : casos) EXPECT_EQ(MetrosDelPoema(c.versos), c.metros) << c.nombre;
}

// The counts over commas are left out while they cannot change the metres:
// whenever DecidenLasComas says so, every way the pending verses could
// count over their commas gives the metres they give without. Small poems
// of near counts, drawn at random, make the close calls.
TEST(Metro, CommasLeftOutOnlyWhenTheyCannotDecide) {
  std::mt19937 azar(7);
  auto entre = [&azar](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  int nSinDecidir = 0, nDecididos = 0;
  for (int prueba = 0; prueba < 3000; ++prueba) {
    std::vector<CCuentaVerso> versos(static_cast<size_t>(entre(1, 14)));
    std::vector<size_t> pendientes;
    for (size_t i = 0; i < versos.size(); ++i) {
      CCuentaVerso& v = versos[i];
      v.nCuenta = entre(0, 4) == 0 ? 0 : entre(6, 13);
      v.nMin = v.nCuenta - entre(0, 2);
      v.nMax = v.nCuenta + entre(0, 2);
      if (entre(0, 5) == 0) v.nCompuesto = 12 + 2 * entre(0, 1);
      if (v.nCuenta > 0 && entre(0, 2) == 0) pendientes.push_back(i);
    }
    const int nPendientes = static_cast<int>(pendientes.size());
    const bool deciden = metrova::DecidenLasComas(versos, nPendientes);
    (deciden ? nDecididos : nSinDecidir) += 1;
    if (deciden) continue;
    const std::vector<int> metros = MetrosDelPoema(versos);
    for (int vez = 0; vez < 20; ++vez) {
      std::vector<CCuentaVerso> con(versos);
      for (size_t i : pendientes) {
        const int n = con[i].nCuenta + entre(-3, 1);
        con[i].nSinComas = n == con[i].nCuenta ? 0 : std::max(1, n);
      }
      ASSERT_EQ(MetrosDelPoema(con), metros) << prueba;
    }
  }
  // Both answers were put to the test.
  EXPECT_GT(nSinDecidir, 300);
  EXPECT_GT(nDecididos, 300);
  EXPECT_FALSE(metrova::DecidenLasComas({V(11), V(11), V(11)}, 0));
  EXPECT_TRUE(metrova::DecidenLasComas({V(11), V(8)}, 1));
}

// The fitted reading of one verse, as the syllables and the count it shows.
struct Lectura {
  CAjuste aj;
  std::string silabas;
  int cuenta = 0;
};

Lectura Ajusta(const std::string& versoUtf8, std::vector<int> metros, COpcionesAnalisis op = {}) {
  Lectura l;
  const std::string verso = L1(versoUtf8);
  l.aj = AjustaVerso(verso, op, metros);
  CAlgoritMetrova a;
  ApplyAjuste(a, verso, op, l.aj);
  l.silabas = Silabas(a);
  l.cuenta = CuentaMetrica(a);
  // The reading the search leaves for the caller is the one ApplyAjuste makes.
  CAlgoritMetrova b;
  const CAjuste otro = AjustaVerso(verso, op, metros, &b);
  EXPECT_EQ(otro.toggles, l.aj.toggles);
  EXPECT_EQ(otro.nLicencias, l.aj.nLicencias);
  EXPECT_EQ(Silabas(b), l.silabas) << versoUtf8;
  EXPECT_EQ(b.m_strVerso, a.m_strVerso);
  EXPECT_EQ(b.m_strMarcado, a.m_strMarcado);
  EXPECT_EQ(std::vector<int>({b.m_nTotal, b.m_nFinal, b.m_nPalabras, b.m_nSinalefas, b.m_nDieresis, b.m_nSineresis,
                              b.m_nMin, b.m_nMax}),
            std::vector<int>({a.m_nTotal, a.m_nFinal, a.m_nPalabras, a.m_nSinalefas, a.m_nDieresis, a.m_nSineresis,
                              a.m_nMin, a.m_nMax}))
      << versoUtf8;
  return l;
}

TEST(Ajuste, AVerseInMetreIsLeftAlone) {
  const Lectura l = Ajusta("tu nombre es una flor que el viento mece", {11});
  EXPECT_FALSE(l.aj.bAjustado);
  EXPECT_TRUE(l.aj.bAjustable);
  EXPECT_TRUE(l.aj.toggles.empty());
  EXPECT_EQ(l.aj.nMetro, 11);
  EXPECT_EQ(l.silabas, Silabas(*prueba::Analiza("tu nombre es una flor que el viento mece")));
}

TEST(Ajuste, FewestTogglesThenTheReadingAReaderPrefers) {
  const struct {
    const char* verso;
    std::vector<int> metros;
    std::vector<int> toggles;
    const char* silabas;
  } casos[] = {
      // 12: the synalepha the main-stress rule undid is formed again, not
      // the syneresis of po-e-ta.
      {"el poeta sube al cielo y alta brilla", {11}, {7}, "el po. .e* ta su* be~al cï.e* lo~y~al* ta bri* lla"},
      // 10: a hiatus before the h of hacia brings it to 11.
      {"el río lleva hacia el mar oscuro", {11}, {4}, "el rí.* .o lle* va~ ~ha* cï.a~el mar* os cu* ro"},
      // 8 between 7 and 11: the nearest metre wins.
      {"la noche oscura y el agua", {7, 11}, {4}, "la no* che~os cu* ra~y~el a* gü.a"},
      // 10: "pues" and "cruel" could each be split at the same cost; split
      // "cru-el" keeps the stresses on the 4th and 8th (a sáfico), split
      // "pu-es" leaves the verse without its 6th or 8th.
      {"pues no merece tu cruel olvido", {11}, {6}, "pü.es* no me re* ce tu crü. .el* ol vi* do"},
  };
  for (const auto& c : casos) {
    const Lectura l = Ajusta(c.verso, c.metros);
    EXPECT_TRUE(l.aj.bAjustado) << c.verso;
    EXPECT_EQ(l.aj.toggles, c.toggles) << c.verso;
    EXPECT_EQ(l.aj.nLicencias, 0) << c.verso;
    EXPECT_EQ(l.silabas, c.silabas) << c.verso;
    EXPECT_EQ(l.cuenta, l.aj.nMetro) << c.verso;
  }
}

TEST(Ajuste, LicencesBeyondTheToggles) {
  const struct {
    const char* verso;
    int licencias;
    const char* silabas;
  } casos[] = {
      // A synalepha over a comma, which the option "Hiato entre coma" blocks.
      {"y el viento, amor, se lleva las palabras", metrova::kLicenciaComa,
       "y~el vï.en* to~a mor* se lle* va las pa la* bras"},
      // The h of ahora does not keep its vowels apart.
      {"ahora me llama la voz de la fuente", metrova::kLicenciaHache, "a.o* ra me lla* ma la voz* de la fü.en* te"},
      // The two e of leer make one syllable.
      {"no quiero leer los versos de la carta", metrova::kLicenciaIguales,
       "no quï.e* ro ler* los ver* sos de la car* ta"},
  };
  for (const auto& c : casos) {
    const Lectura l = Ajusta(c.verso, {11});
    EXPECT_EQ(l.aj.nLicencias, c.licencias) << c.verso;
    EXPECT_EQ(l.silabas, c.silabas) << c.verso;
    EXPECT_EQ(l.cuenta, 11) << c.verso;
  }
  // With the option off, commas never block: the same verse needs nothing.
  COpcionesAnalisis sinHiato;
  sinHiato.bIgnoreComas = true;
  EXPECT_FALSE(Ajusta("y el viento, amor, se lleva las palabras", {11}, sinHiato).aj.bAjustado);
}

TEST(Ajuste, TheLicencesRewriteOnlyWhatTheyName) {
  using metrova::TextoConLicencias;
  EXPECT_EQ(U8(TextoConLicencias(L1("Ahora el búho prohíbe"), metrova::kLicenciaHache)), "Aora el búo proíbe");
  // ch is a letter; an h at a word's start is left to the analysis.
  EXPECT_EQ(U8(TextoConLicencias(L1("la hacha mucha"), metrova::kLicenciaHache)), "la hacha mucha");
  EXPECT_EQ(U8(TextoConLicencias(L1("creer, leé, cooperar, Saavedra"), metrova::kLicenciaIguales)),
            "crer, lé, coperar, Savedra");
  // Two weak vowels are not a contraction a reader makes (chiita, duunviro).
  EXPECT_EQ(U8(TextoConLicencias(L1("chiita"), metrova::kLicenciaIguales)), "chiita");
}

TEST(Ajuste, AVerseNoReadingFitsStaysAsItIs) {
  const char* verso = "suave la brisa que aún acaricia el alba";  // 13
  const Lectura l = Ajusta(verso, {11});
  EXPECT_FALSE(l.aj.bAjustable);
  EXPECT_FALSE(l.aj.bAjustado);
  EXPECT_TRUE(l.aj.toggles.empty());
  EXPECT_EQ(l.aj.nMetro, 13);
  EXPECT_EQ(l.silabas, Silabas(*prueba::Analiza(verso)));
}

TEST(Ajuste, CompoundMetresAreMeasuredByHemistichs) {
  // yo can-té~en el jar-dín (6, aguda: 7) / las can-cio-nes del a-gua (7):
  // 13 as a whole, an alejandrino by hemistichs, without a toggle.
  const Lectura l = Ajusta("yo canté en el jardín las canciones del agua", {14});
  EXPECT_TRUE(l.aj.bAjustado);
  EXPECT_TRUE(l.aj.toggles.empty());
  EXPECT_EQ(l.aj.nMetro, 14);
  EXPECT_EQ(l.aj.nCesura, 6);
  EXPECT_EQ(l.cuenta, 13);

  CAlgoritMetrova a;
  a.ProcessVerso(L1("yo canté en el jardín las canciones del agua"), false, 5);
  EXPECT_EQ(metrova::CuentaCompuesta(a), 14);
  a.ProcessVerso(L1("tu nombre es una flor que el viento mece"), false, 5);
  EXPECT_EQ(metrova::CuentaCompuesta(a), 0);
}

TEST(Ajuste, ADoubleClickUndoesAFittedToggle) {
  const std::string verso = L1("el río lleva hacia el mar oscuro");
  const COpcionesAnalisis op;
  const CAjuste aj = AjustaVerso(verso, op, {11});
  ASSERT_EQ(aj.toggles.size(), 1u);
  CAlgoritMetrova a;
  ApplyAjuste(a, verso, op, aj);
  ASSERT_TRUE(a.ToggleSilaba(a.m_arrSilaba[aj.toggles[0]]));
  const auto solo = prueba::Analiza("el río lleva hacia el mar oscuro");
  EXPECT_EQ(Silabas(a), Silabas(*solo));
  EXPECT_EQ(CuentaMetrica(a), CuentaMetrica(*solo));
}

}  // namespace
