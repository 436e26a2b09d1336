// The poem read as a whole: headings left out, letters a stanza's pattern
// gives, the rhymes' endings named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Apoyo.h"
#include "engine/AlgoritMetrova.h"
#include "engine/LecturaPoema.h"

using metrova::CLecturaPoema;
using metrova::L1;
using metrova::LeePoema;

namespace {

std::vector<std::string> Lineas(const std::vector<const char*>& utf8) {
  std::vector<std::string> v;
  for (const char* s : utf8) v.push_back(L1(s));
  return v;
}

CLecturaPoema Lee(const std::vector<std::string>& lineas) { return LeePoema(lineas, {}, true, 0, true); }

std::string Letras(const CLecturaPoema& l) {
  std::string s;
  for (const std::string& x : l.letras.letras) s += x.empty() ? " " : x;
  return s;
}

const std::vector<const char*> kSoneto = {
    "Al encender la lámpara, la llama",
    "dibuja en la pared un mundo oscuro,",
    "y el gato, que se sabe un rey seguro,",
    "se enrosca en el cojín como una rama.",
    "",
    "La casa entera, quieta, se derrama",
    "en un silencio tibio, casi puro;",
    "afuera el viento araña el duro muro",
    "y el frío, por la puerta, me reclama.",
    "",
    "Escribo a la luz tenue del tintero",
    "palabras que no saben de salida,",
    "y que la lámpara tal vez comprenda.",
    "",
    "La noche pasa como un forastero",
    "que deja en el umbral su despedida,",
    "y el alba llega, blanca, por la senda.",
};

std::vector<std::string> ConCabeza(const std::vector<const char*>& cabeza) {
  std::vector<std::string> v = Lineas(cabeza);
  v.push_back("");
  const std::vector<std::string> cuerpo = Lineas(kSoneto);
  v.insert(v.end(), cuerpo.begin(), cuerpo.end());
  return v;
}

TEST(LecturaPoema, AHeadingIsLeftOutOfTheReading) {
  const CLecturaPoema l = Lee(ConCabeza({"Soneto de la lámpara"}));
  EXPECT_EQ(l.esquema.forma, "soneto");
  EXPECT_EQ(l.esquema.esquema, "ABBA ABBA CDE CDE");
  EXPECT_EQ(l.metros, std::vector<int>{11});
  ASSERT_EQ(l.encabezados.size(), 19u);
  EXPECT_EQ(l.encabezados[0], 1);
  EXPECT_EQ(l.letras.letras[0], "");  // no letter
  EXPECT_EQ(l.esquema.estrofaDe[0], -1);
  EXPECT_FALSE(l.ajustes[0].bAjustado);  // its count is its own
  EXPECT_GT(l.ajustes[0].nMetro, 0);
  // Two lines (title and author) are a heading too.
  EXPECT_EQ(Lee(ConCabeza({"Soneto de la lámpara", "Inés Marbán"})).esquema.forma, "soneto");
}

TEST(LecturaPoema, AFirstBlockThatFitsOrRhymesIsAVerse) {
  const struct {
    std::vector<const char*> cabeza;
    const char* por;
  } casos[] = {
      // an endecasílabo: a stanza of the poem
      {{"La lámpara se apaga lentamente"}, "fits the metre"},
      // too short for the metre, but it rhymes with the first quatrain
      {{"Canción de la rama"}, "rhymes"},
      // three lines are a stanza, not a heading
      {{"Uno", "Dos", "Tres"}, "three lines"},
  };
  for (const auto& c : casos) {
    const CLecturaPoema l = Lee(ConCabeza(c.cabeza));
    EXPECT_EQ(l.encabezados[0], 0) << c.por;
    EXPECT_NE(l.letras.letras[0], "") << c.por;
    EXPECT_NE(l.esquema.estrofaDe[0], -1) << c.por;
  }
  // No blank line after it: the title is the poem's first line.
  std::vector<std::string> pegado = Lineas({"Soneto de la lámpara"});
  const std::vector<std::string> cuerpo = Lineas(kSoneto);
  pegado.insert(pegado.end(), cuerpo.begin(), cuerpo.end());
  EXPECT_EQ(Lee(pegado).encabezados[0], 0);
}

TEST(LecturaPoema, HeadingsAreLookedForOnlyWithTheLetters) {
  // Without the letters the lines' own outputs stay as they were: the title
  // is fitted like any verse.
  const CLecturaPoema l = LeePoema(ConCabeza({"Soneto de la lámpara"}), {}, true, 0, false);
  EXPECT_TRUE(l.encabezados.empty());
  EXPECT_EQ(l.ajustes[0].nMetro, metrova::AjustaVerso(L1("Soneto de la lámpara"), {}, {11}).nMetro);
}

TEST(LecturaPoema, AVerseTakesTheLetterItsStanzaExpects) {
  // The fourth verse ends in á-a like the first, without its consonants:
  // the quatrain's pattern wants an A there, and the verse is marked
  // imperfect. The free verse of the tercet shares no rhyme's vowels and
  // stays free.
  const CLecturaPoema l = Lee(Lineas({
      "Al encender la lámpara, la llama",
      "dibuja en la pared un mundo oscuro,",
      "y el gato, que se sabe un rey seguro,",
      "se enrosca en el cojín junto a la casa.",
      "",
      "La casa entera, quieta, se derrama",
      "en un silencio tibio, casi puro;",
      "afuera el viento araña el duro muro",
      "y el frío, por la puerta, me reclama.",
  }));
  EXPECT_EQ(Letras(l), "ABBA ABBA");
  EXPECT_EQ(l.letras.imperfectas[3], 1);
  EXPECT_EQ(l.letras.imperfectas[0], 0);
  EXPECT_EQ(l.esquema.estrofas[0].forma, "cuarteto");

  // A verse whose vowels no rhyme of its stanza has stays free.
  const CLecturaPoema libre = Lee(Lineas({
      "Al encender la lámpara, la llama",
      "dibuja en la pared un mundo oscuro,",
      "y el gato, que se sabe un rey seguro,",
      "se enrosca en el cojín junto al tintero.",
  }));
  EXPECT_EQ(Letras(libre), "-AA-");
  EXPECT_EQ(libre.letras.imperfectas[3], 0);
}

TEST(LecturaPoema, TheRhymesEndingsAreNamed) {
  const struct {
    int agudas, llanas, esdrujulas;
    const char* nombre;
  } casos[] = {
      {0, 14, 0, "llana"},        {4, 10, 0, "llana y aguda"},
      {6, 2, 0, "aguda y llana"}, {1, 1, 1, "llana, aguda y esdr\xFAjula"},
      {0, 0, 2, "esdr\xFAjula"},  {0, 0, 0, ""},
  };
  for (const auto& c : casos) EXPECT_EQ(metrova::NombreAcentos(c.agudas, c.llanas, c.esdrujulas), c.nombre) << c.nombre;

  const CLecturaPoema l = Lee(Lineas(kSoneto));
  EXPECT_EQ(l.acentos, "llana");
  EXPECT_EQ(metrova::ResumenDeLectura(l),
            "Soneto \x97 endecas\xEDlabos \x97 ABBA ABBA CDE CDE \x97 rima consonante, llana");
}

TEST(LecturaPoema, TheLiveReaderKeepsMarkedHeadingsWithTheirLines) {
  // A title that fits the metre is still a heading when the caller says so
  // (a sample poem knows its title); the mark moves with its line.
  std::vector<std::string> lineas = ConCabeza({"La lámpara se apaga lentamente"});
  std::vector<metrova::CAporteVerso> aportes;
  for (const std::string& s : lineas) {
    CAlgoritMetrova a;
    a.ProcessVerso(s, false, 5);
    aportes.push_back(metrova::AporteDe(a, {}));
  }
  metrova::CLectorPoema lector;
  lector.Reset(aportes);
  lector.SetEncabezado(0, true);
  EXPECT_TRUE(lector.EsEncabezado(0));
  EXPECT_EQ(lector.Letra(0), "");
  EXPECT_EQ(lector.Esquema().forma, "soneto");
  lector.Insert(0, metrova::CAporteVerso());  // an empty line above it
  EXPECT_FALSE(lector.EsEncabezado(0));
  EXPECT_TRUE(lector.EsEncabezado(1));
  EXPECT_EQ(lector.Esquema().forma, "soneto");
  lector.SetEncabezado(1, false);
  EXPECT_FALSE(lector.EsEncabezado(1));
  EXPECT_NE(lector.Esquema().forma, "soneto");
}

}  // namespace

namespace {

// A tally of counts gives the metres the same counts give one by one: the
// main metre, a second one at the share where it joins and just under it,
// a compound metre, verses over commas.
TEST(LecturaPoema, TheMetresOfATallyAreThoseOfItsVerses) {
  using metrova::CCuentaVerso;
  const CCuentaVerso once{11, 11, 12, 0, 0}, siete{7, 6, 7, 0, 0}, doce{12, 11, 12, 0, 0},
      alejandrino{13, 13, 14, 14, 0}, coma{12, 12, 12, 0, 11};
  const struct {
    const char* nombre;
    std::vector<CCuentaVerso> cuentas;
    std::vector<int> veces;
    std::vector<int> metros;
  } casos[] = {
      {"one metre", {once}, {14}, {11}},
      {"a second metre at 15 %", {once, siete}, {17, 3}, {7, 11}},
      {"short of 15 %", {once, siete}, {18, 2}, {11}},
      {"one off counts half", {once, doce, siete}, {5, 6, 4}, {7, 12}},
      {"hemistichs and commas", {alejandrino, coma, once}, {6, 3, 2}, {12, 14}},
      {"a count no verse has", {once, siete}, {9, 0}, {11}},
  };
  for (const auto& c : casos) {
    std::vector<CCuentaVerso> unoAUno;
    for (size_t i = 0; i < c.cuentas.size(); ++i) unoAUno.insert(unoAUno.end(), c.veces[i], c.cuentas[i]);
    const std::vector<int> metros = metrova::MetrosDelPoema(c.cuentas, c.veces);
    EXPECT_EQ(metros, metrova::MetrosDelPoema(unoAUno)) << c.nombre;
    EXPECT_EQ(metros, c.metros) << c.nombre;
  }
}

}  // namespace
