// metrova-scan's poem options: --ajustar, --metro N and --poema.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Ejecuta.h"
#include "cli/Escaner.h"

using namespace metrova::scan;

namespace {

using prueba::Ejecuta;
using prueba::Resultado;

std::string Escribe(const std::string& nombre, const std::string& texto) {
  // The pid keeps tests that ctest runs side by side off each other's files.
  const std::string ruta = testing::TempDir() + "metrova-poema-" + std::to_string(::getpid()) + "-" + nombre;
  std::ofstream(ruta, std::ios::binary) << texto;
  return ruta;
}

std::vector<std::string> Lineas(const std::string& s) {
  std::vector<std::string> v;
  for (size_t p = 0, q; (q = s.find('\n', p)) != std::string::npos; p = q + 1) v.push_back(s.substr(p, q - p));
  return v;
}

// The text of field `clave` in a JSON line, up to the next comma or brace.
std::string Campo(const std::string& json, const std::string& clave) {
  const size_t p = json.find("\"" + clave + "\":");
  if (p == std::string::npos) return "(sin " + clave + ")";
  const size_t ini = p + clave.size() + 3;
  size_t fin = ini;
  if (json[ini] == '[')
    fin = json.find(']', ini) + 1;
  else if (json[ini] == '"')
    fin = json.find('"', ini + 1) + 1;
  else
    fin = json.find_first_of(",}", ini);
  return json.substr(ini, fin - ini);
}

// Four endecasílabos of the tests' own, two of which the rules alone count
// 12 and 10, and a stanza break.
const char* kPoema =
    "tu nombre es una flor que el viento mece\n"
    "el poeta sube al cielo y alta brilla\n"
    "\n"
    "el río lleva hacia el mar oscuro\n"
    "la tarde muere en el agua dormida\n";

TEST(PoemaScan, FittingPrintsTheFittedReadingAndItsFields) {
  const std::string poema = Escribe("ajustar.txt", kPoema);
  const Resultado solo = Ejecuta({"--format", "json", poema});
  const Resultado r = Ejecuta({"--format", "json", "--ajustar", poema});
  ASSERT_EQ(r.estado, 0) << r.err;
  const auto l = Lineas(r.out), s = Lineas(solo.out);
  ASSERT_EQ(l.size(), 5u);
  // A verse already in metre: the same reading, not fitted.
  EXPECT_EQ(l[0].substr(0, l[0].find(",\"metro\"")) + "}", s[0]);
  EXPECT_EQ(Campo(l[0], "metro"), "11");
  EXPECT_EQ(Campo(l[0], "ajustado"), "false");
  EXPECT_EQ(Campo(l[0], "toggles"), "[]");
  // 12 by the rules: the synalepha the main-stress rule undid, formed again
  // at syllable 8.
  EXPECT_EQ(Campo(s[1], "total"), "12");
  EXPECT_EQ(Campo(l[1], "total"), "11");
  EXPECT_EQ(Campo(l[1], "ajustado"), "true");
  EXPECT_EQ(Campo(l[1], "toggles"), "[8]");
  EXPECT_EQ(Campo(l[1], "nombre_metro"), "\"endecas\xC3\xADlabo\"");
  // The blank line keeps its place.
  EXPECT_EQ(Campo(l[2], "metro"), "0");
  // 10 by the rules: a hiatus before the h of hacia.
  EXPECT_EQ(Campo(s[3], "total"), "10");
  EXPECT_EQ(Campo(l[3], "total"), "11");
  EXPECT_EQ(Campo(l[3], "toggles"), "[5]");
}

TEST(PoemaScan, AFixedMetreAndTheTogglesItChose) {
  const std::string poema = Escribe("metro.txt", "la noche oscura y el agua\n");
  const Resultado r = Ejecuta({"--format", "json", "--metro", "7", poema});
  ASSERT_EQ(r.estado, 0);
  EXPECT_EQ(Campo(r.out, "metro"), "7");
  EXPECT_EQ(Campo(r.out, "toggles"), "[5]");
  // Those indices mean what --toggle means: the same reading.
  const Resultado t = Ejecuta({"--format", "json", "--toggle", "5", poema});
  EXPECT_EQ(r.out.substr(0, r.out.find(",\"metro\"")), t.out.substr(0, t.out.find('\n') - 1));
}

TEST(PoemaScan, OptionsThatDoNotGoTogether) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--ajustar", "--toggle", "2"},
                                               {"--metro"},
                                               {"--metro", "0"},
                                               {"--metro", "x"},
                                               {"--metro", "41"},
                                               {"--poema=1"},
                                               {"--ritmo=1"}}) {
    const Resultado r = Ejecuta(args);
    EXPECT_EQ(r.estado, 2) << args[0];
    EXPECT_NE(r.err.find("Uso:"), std::string::npos) << args[0];
  }
}

TEST(PoemaScan, PoemGivesRhymesStanzasAndASummary) {
  // A quatrain and a tercet of the tests' own.
  const std::string poema = Escribe("poema.txt",
                                    "la luna sube lenta por el cielo\n"
                                    "y deja sobre el agua su reflejo\n"
                                    "como quien dice adiós desde muy lejos\n"
                                    "a quien no vuelve ya por el sendero\n"
                                    "\n"
                                    "camino de la noche voy cantando\n"
                                    "la copla que aprendí de mi abuelo\n"
                                    "y el viento va conmigo acompañando\n");
  const Resultado r = Ejecuta({"--format", "json", "--poema", poema});
  ASSERT_EQ(r.estado, 0) << r.err;
  const auto l = Lineas(r.out);
  ASSERT_EQ(l.size(), 9u);
  std::string letras;
  for (size_t i = 0; i < 8; ++i) letras += Campo(l[i], "rima") == "\"\"" ? " " : Campo(l[i], "rima").substr(1, 1);
  // cielo and abuelo rhyme in full (A), so do cantando and acompañando (C);
  // reflejo and lejos differ by a final s, an imperfect rhyme (B); sendero
  // only shares their vowels, and in a poem of full rhymes that is none.
  EXPECT_EQ(letras, "ABB- CAC");
  EXPECT_EQ(Campo(l[0], "tipo_rima"), "\"consonante\"");
  EXPECT_EQ(Campo(l[1], "tipo_rima"), "\"imperfecta\"");  // a rhyme bent, no partner in full
  EXPECT_EQ(Campo(l[3], "tipo_rima"), "\"\"");
  EXPECT_EQ(Campo(l[6], "estrofa"), "2");
  EXPECT_EQ(Campo(l[4], "estrofa"), "0");
  EXPECT_EQ(l[8].substr(0, 10), "{\"poema\":{");
  EXPECT_EQ(Campo(l[8], "archivo"), "\"" + poema + "\"");
  EXPECT_EQ(Campo(l[8], "metros"), "[11]");
  EXPECT_EQ(Campo(l[8], "esquema"), "\"ABB- CAC\"");
  EXPECT_EQ(Campo(l[8], "terminaciones"), "\"llana\"");
  EXPECT_NE(l[8].find("{\"primero\":6,\"ultimo\":8,\"forma\":\"terceto\",\"esquema\":\"CAC\"}"), std::string::npos);
  EXPECT_NE(l[8].find("{\"primero\":1,\"ultimo\":4,\"forma\":\"\",\"esquema\":\"ABB-\"}"), std::string::npos);
  // Without --ajustar the verses keep their own counts and gain no metre fields.
  EXPECT_EQ(Campo(l[0], "metro"), "(sin metro)");

  // The table and TSV: a rhyme column and a closing line.
  const Resultado tabla = Ejecuta({"--poema", poema});
  const auto t = Lineas(tabla.out);
  EXPECT_NE(t[0].find("Rima"), std::string::npos);
  EXPECT_NE(t[1].find("     A   "), std::string::npos);
  EXPECT_EQ(t.back(),
            "Estrofas libres \xE2\x80\x94 endecas\xC3\xADlabos \xE2\x80\x94 ABB- CAC \xE2\x80\x94 rima consonante, "
            "llana");
  const Resultado tsv = Ejecuta({"--format", "tsv", "--poema", poema});
  const auto v = Lineas(tsv.out);
  EXPECT_EQ(v[0].substr(v[0].size() - 5), "\trima");
  EXPECT_EQ(v[1].substr(v[1].size() - 2), "\tA");
  EXPECT_EQ(v.back().substr(0, 18), "# Estrofas libres ");
}

TEST(PoemaScan, ARomanceIsNamedByItsAssonance) {
  // Eight octosílabos of the tests' own, the even verses in é-a; monte and
  // bosque, odd verses, share ó-e by chance.
  const std::string poema = Escribe("romance.txt",
                                    "Por el camino del monte\n"
                                    "baja la niña morena,\n"
                                    "lleva un cántaro de barro\n"
                                    "y una flor en la melena;\n"
                                    "el sol se esconde en el bosque\n"
                                    "y el río se vuelve senda,\n"
                                    "los pastores la saludan\n"
                                    "desde la orilla de piedra.\n");
  const Resultado tabla = Ejecuta({"--ajustar", "--poema", poema});
  ASSERT_EQ(tabla.estado, 0) << tabla.err;
  EXPECT_EQ(Lineas(tabla.out).back(), "Romance \xE2\x80\x94 octos\xC3\xADlabos \xE2\x80\x94 asonante en \xC3\xA9-a");
  const Resultado r = Ejecuta({"--format", "json", "--ajustar", "--poema", poema});
  const auto l = Lineas(r.out);
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(Campo(l[0], "rima"), "\"-\"");
  EXPECT_EQ(Campo(l[4], "rima"), "\"-\"");
  EXPECT_EQ(Campo(l[1], "rima"), "\"a\"");
  EXPECT_EQ(Campo(l[3], "tipo_rima"), "\"asonante\"");
  EXPECT_EQ(Campo(l[8], "forma"), "\"romance\"");
  EXPECT_EQ(Campo(l[8], "esquema"), "\"-a-a-a-a\"");
  EXPECT_EQ(Campo(l[8], "asonancias"), "[\"\xC3\xA9-a\"]");
}

TEST(PoemaScan, EachFileIsAPoemOfItsOwn) {
  const std::string a = Escribe("uno.txt", "la luna sube lenta por el cielo\ny el sol se queda en el suelo\n");
  const std::string b = Escribe("dos.txt", "mi casa\n");
  const Resultado r = Ejecuta({"--format", "json", "--poema", a, b});
  const auto l = Lineas(r.out);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[2].substr(0, 10), "{\"poema\":{");
  EXPECT_EQ(Campo(l[3], "rima"), "\"-\"");  // nothing in the other file rhymes with it
  EXPECT_EQ(l[4].substr(0, 10), "{\"poema\":{");
}

}  // namespace

namespace {

TEST(RitmoScan, JsonTextAndTsvGainTheRhythmOnlyWhenAsked) {
  const std::string poema = Escribe("ritmo.txt",
                                    "la luna llena sobre el mar dormido\n\nno es tan f\xC3\xA1"
                                    "cil\n");
  for (const char* formato : {"json", "text", "tsv"}) {
    const Resultado sin = Ejecuta({"--format", formato, poema});
    const Resultado con = Ejecuta({"--format", formato, "--ritmo", poema});
    ASSERT_EQ(con.estado, 0) << con.err;
    const auto s = Lineas(sin.out), c = Lineas(con.out);
    ASSERT_EQ(s.size(), c.size()) << formato;
    EXPECT_EQ(sin.out.find("--+"), std::string::npos) << formato;
    if (std::string(formato) == "json") {
      // The fields come last; what comes before is the plain line.
      EXPECT_EQ(c[0].substr(0, c[0].find(",\"ritmo\"")) + "}", s[0]);
      EXPECT_EQ(Campo(c[0], "ritmo"), "\"-+-+---+-+-\"");
      EXPECT_EQ(Campo(c[0], "acentos"), "[2,4,8,10]");
      EXPECT_EQ(Campo(c[0], "tipo_ritmo"),
                "\"s\xC3\xA1"
                "fico\"");
      // An empty line has an empty pattern.
      EXPECT_EQ(Campo(c[1], "ritmo"), "\"\"");
      EXPECT_EQ(Campo(c[1], "acentos"), "[]");
      EXPECT_EQ(Campo(c[2], "ritmo"), "\"+++-\"");
    } else if (std::string(formato) == "tsv") {
      EXPECT_EQ(c[0], s[0] + "\tritmo");
      EXPECT_EQ(c[1], s[1] + "\t-+-+---+-+-");
      EXPECT_EQ(c[3], s[3] + "\t+++-");
    } else {
      EXPECT_NE(c[0].find("Ritmo"), std::string::npos);
      EXPECT_NE(c[1].find("   2-4-8-10     "), std::string::npos) << c[1];
      EXPECT_NE(c[3].find("   1-2-3        "), std::string::npos) << c[3];
    }
  }
}

TEST(RitmoScan, TheHelpNamesTheOption) {
  const Resultado ayuda = Ejecuta({"--help"});
  EXPECT_NE(ayuda.out.find("--ritmo"), std::string::npos);
}

TEST(RitmoScan, TheFittedReadingGivesThePattern) {
  const std::string poema = Escribe("ritmo-ajuste.txt", kPoema);
  const Resultado r = Ejecuta({"--format", "json", "--ajustar", "--ritmo", poema});
  ASSERT_EQ(r.estado, 0) << r.err;
  const auto l = Lineas(r.out);
  ASSERT_EQ(l.size(), 5u);
  for (size_t i : {0u, 1u, 3u, 4u}) {
    // One sign per syllable of the fitted metre.
    EXPECT_EQ(Campo(l[i], "metro"), "11") << i;
    EXPECT_EQ(Campo(l[i], "ritmo").size(), 11u + 2u) << l[i];
  }
  // "el río lleva hacia el mar oscuro" read with the hiatus before hacia:
  // el-rí-o-lle-va-ha-cia~el-mar-os-cu-ro, the preposition unstressed.
  EXPECT_EQ(Campo(l[3], "ritmo"), "\"-+-+---+-+-\"");
  EXPECT_EQ(Campo(l[3], "tipo_ritmo"),
            "\"s\xC3\xA1"
            "fico\"");
}

// A long poem is read on several threads: each line must come out as it
// does in a short poem of the same metre, in its place, whatever thread
// read it, and a line without syllables reports no verse end of another.
TEST(PoemaScan, ALongPoemReadsEveryLineAsAShortOneDoes) {
  // An aguda verse before a blank line, whose verse end the blank must not take.
  const std::string unidad = std::string(kPoema) + "la sombra de la luna en el jard\xC3\xADn\n\n";
  const std::string corto = Escribe("corto.txt", unidad);
  std::string texto;
  const int kVeces = 300;  // 2,100 lines: many runs of lines for the threads
  for (int i = 0; i < kVeces; ++i) texto += unidad;
  const std::string largo = Escribe("largo.txt", texto);
  for (const char* formato : {"json", "text", "tsv"}) {
    SCOPED_TRACE(formato);
    const Resultado c = Ejecuta({"--format", formato, "--ajustar", "--ritmo", corto});
    const Resultado l = Ejecuta({"--format", formato, "--ajustar", "--ritmo", largo});
    ASSERT_EQ(l.estado, 0) << l.err;
    const auto lc = Lineas(c.out), ll = Lineas(l.out);
    const size_t cabecera = std::string(formato) == "json" ? 0 : 1;
    ASSERT_EQ(ll.size(), cabecera + kVeces * (lc.size() - cabecera));
    for (size_t i = cabecera; i < ll.size(); ++i) {
      const std::string& esperada = lc[cabecera + (i - cabecera) % (lc.size() - cabecera)];
      if (std::string(formato) == "text") {
        // The number column counts on through the whole poem.
        auto sinNumero = [](const std::string& x) { return x.size() > 5 ? x.substr(5) : x; };
        ASSERT_EQ(sinNumero(ll[i]), sinNumero(esperada)) << "line " << i;
      } else {
        ASSERT_EQ(ll[i], esperada) << "line " << i;
      }
    }
  }
  // The blank lines, one of them after the aguda: no syllables, no verse end.
  const Resultado j = Ejecuta({"--format", "json", "--ajustar", largo});
  int nBlancas = 0;
  for (const std::string& linea : Lineas(j.out)) {
    if (Campo(linea, "total") != "0") continue;
    ++nBlancas;
    ASSERT_EQ(Campo(linea, "final"), "0") << linea;
  }
  EXPECT_EQ(nBlancas, 2 * kVeces);
}

}  // namespace

namespace {

// The poem's reading adds the rhyme and changes nothing else of a verse's
// line, in every format, fitted or not, over a poem long enough for the
// threads: each verse is written as it is read and its rhyme filled in last.
TEST(PoemaScan, TheRhymeIsAllThePoemsReadingAddsToALine) {
  std::string texto;
  for (int i = 0; i < 300; ++i) texto += std::string(kPoema) + "la sombra de la luna en el jard\xC3\xADn\n\n";
  const std::string poema = Escribe("rima-sola.txt", texto);
  for (const bool bAjustar : {false, true}) {
    for (const char* formato : {"json", "text", "tsv"}) {
      SCOPED_TRACE(std::string(formato) + (bAjustar ? " --ajustar" : ""));
      std::vector<std::string> args = {"--format", formato, "--ritmo", poema};
      if (bAjustar) args.insert(args.begin(), "--ajustar");
      const Resultado sin = Ejecuta(args);
      args.insert(args.begin(), "--poema");
      const Resultado con = Ejecuta(args);
      ASSERT_EQ(con.estado, 0) << con.err;
      const auto ls = Lineas(sin.out), lc = Lineas(con.out);
      // The poem's summary closes the output (and the table's and TSV's a blank before it).
      ASSERT_GE(lc.size(), ls.size());
      int nRimas = 0;
      for (size_t i = 0; i < ls.size(); ++i) {
        std::string linea = lc[i];
        ASSERT_EQ(linea.find(kHuecoRima), std::string::npos) << "line " << i;
        if (std::string(formato) == "json") {
          const size_t p = linea.find(",\"rima\":");
          ASSERT_NE(p, std::string::npos) << linea;
          const size_t q = linea.find(",\"estrofa\":", p);
          ASSERT_NE(q, std::string::npos) << linea;
          nRimas += Campo(linea, "rima") != "\"\"";
          linea.erase(p, linea.find_first_of(",}", q + 11) - p);
        } else if (std::string(formato) == "tsv") {
          // rima, then ritmo: the last two fields.
          const size_t ritmo = linea.rfind('\t');
          const size_t rima = linea.rfind('\t', ritmo - 1);
          nRimas += ritmo - rima > 1 && linea.substr(rima + 1, ritmo - rima - 1) != "rima";
          linea.erase(rima, ritmo - rima);
        } else if (i == 0) {
          EXPECT_NE(linea.find("Rima"), std::string::npos);  // the heading's bytes are not its columns
          continue;
        } else if (linea.size() > 52) {
          // The rhyme column: six wide, after the seven counts.
          nRimas += linea.substr(52, 6) != "      ";
          linea.erase(52, 6);
        }
        ASSERT_EQ(linea, ls[i]) << "line " << i;
      }
      EXPECT_GT(nRimas, 1000);
    }
  }
}

}  // namespace
