// The verse's rhythm: the stresses a reader hears, the pattern, the name.
// The verses are the tests' own; each pattern was scanned by hand.
#include <gtest/gtest.h>

#include "Apoyo.h"
#include "engine/Metro.h"
#include "engine/Rima.h"
#include "engine/Ritmo.h"

using metrova::CRitmo;
using metrova::L1;
using metrova::LeeRitmo;
using prueba::U8;

namespace {

std::string Patron(const std::string& versoUtf8) { return LeeRitmo(*prueba::Analiza(versoUtf8)).strPatron; }

struct CCaso {
  const char* verso;
  const char* patron;
};

void Comprueba(std::initializer_list<CCaso> casos) {
  for (const CCaso& c : casos) EXPECT_EQ(Patron(c.verso), c.patron) << c.verso;
}

TEST(Ritmo, TonicAndAtonicWordsInVerses) {
  Comprueba({
      // Article, preposition and conjunction lean on the next word; nouns,
      // adjectives, verbs and adverbs carry a stress.
      {"la luna llena sobre el mar dormido", "-+-+---+-+-"},
      // Unstressed possessive before its noun, subject pronoun stressed.
      {"para mi madre traigo flores", "---+-+-+-"},
      {"yo soy el mismo que fui", "++-+--+-"},
      // Object pronouns and "se" unstressed, "no", "tan", "un" and "es" stressed.
      {"se me olvida", "--+-"},
      {"no es tan fácil un adiós", "+++-+-+-"},
      // Relatives unstressed, their interrogative twins with the accent stressed.
      {"cuando vuelvas dime dónde", "--+-+-+-"},
      {"mientras la noche llega", "---+-+-"},
      // The interjection opening an exclamation leans on it.
      {"¡oh dulce noche clara!", "-+-+-+-"},
  });
}

TEST(Ritmo, AmbiguousWordsDecidedByTheirNeighbours) {
  Comprueba({
      // sobre: preposition, or the noun after a determiner.
      {"la luna llena sobre el mar dormido", "-+-+---+-+-"},
      {"guardé la carta dentro del sobre", "-+-+----+-"},
      // para: preposition, or the verb after "no" or a pronoun.
      {"para mi madre traigo flores", "---+-+-+-"},
      {"el viento no para de llorar", "-+-++---+-"},
      // bajo: preposition, or the adjective after an adverb of degree.
      {"bajo la lluvia canta el ruiseñor", "---+-+---+-"},
      {"el cielo estaba tan bajo", "-+-+-++-"},
      // mas: the conjunction, or the old spelling of "más" after "no".
      {"mas no quiso volver a su casa", "-++--+--+-"},
      {"ya no mas vuelvo", "++++-"},
      // aun: "incluso", or "todavía" before the negation and "más".
      {"y aun el viento calla", "--+-+-"},
      {"aun no ha llegado la mañana", "++-+---+-"},
      {"aun más hermosa", "++-+-"},
      // cual: the relative or comparative, or with its article.
      {"cual sombra pasa el tiempo por la orilla", "-+-+-+---+-"},
      {"la cual llegó de noche", "-+-+-+-"},
      // nuestro: before its noun, or after an article.
      {"nuestro amor es un río", "--++++-"},
      {"el nuestro es el mejor", "-++--+-"},
      // don: the title, or the noun after a determiner.
      {"don Pedro tiene un don", "-+-+++-"},
      {"don que la tarde deja", "+--+-+-"},
      // do, quien: relatives, or the interrogatives of older spelling when
      // they open a question; "que" there may be the conjunction.
      {"allá do el sol se pone", "-+-+-+-"},
      {"¿do estáis, amigos de mi vida?", "++-+---+-"},
      {"dime, ¿do vas?", "+-++-"},
      {"¿quien llama a mi puerta?", "++--+-"},
      {"¿que corazón no llora?", "---+++-"},
      // el, mi, tu: determiners before their noun, the pronouns él, mí,
      // tú written without the accent before a pause.
      {"El, que fue mi amigo, calla", "+-+-+-+-"},
      {"el que fue mi amigo calla", "--+-+-+-"},
      {"ruega siempre por mi, madre mía", "+-+--++-+-"},
      // A mark that opens a quotation is no pause.
      {"guardo mi «secreto» en el alma", "+---+--+-"},
      {"guardo mi \"secreto\" en el alma", "+---+--+-"},
      // tal: "tal vez" is one word; otherwise stressed.
      {"tal vez mañana llueva", "-+-+-+-"},
      {"tal cosa nunca vi", "++-+-+-"},
  });
}

TEST(Ritmo, CompoundPrepositionsLeanOnTheNextWord) {
  Comprueba({
      // The adverb or noun before its preposition is part of it.
      {"junto al río canta la paloma", "--+-+---+-"},
      {"después de la tormenta vino el sol", "-----+-+-+-"},
      {"a través de los cristales", "------+-"},
      {"en torno a la hoguera", "----+-"},
      {"cerca de ti la vida es dulce", "---+-+++-"},
      // A pause after it leaves the adverb its own stress.
      {"lo supe después, de noche y solo", "-+--+-+-+-"},
      {"lejos, de noche, cantan", "+--+-+-"},
      // "frente" after its determiner is the noun.
      {"frente al mar la tarde se dormía", "--+-+---+-"},
      {"con la frente al viento caminaba", "--+-+---+-"},
      // The nouns make one only in their own frame.
      {"a pesar de la noche canto", "-----+-+-"},
      {"el pesar de mi alma es hondo", "--+--+++-"},
      {"en medio del camino de la vida", "-----+---+-"},
      {"en vez de llorar canta", "----++-"},
      {"la vez de llorar llegó", "-+--+-+-"},
      {"a fuerza de llorar canta", "-----++-"},
      {"la fuerza de la mar canta", "-+---++-"},
  });
}

TEST(Ritmo, TheLastWordAlwaysCarriesTheVerseStress) {
  Comprueba({
      {"no sé si es fácil o si fácil es", "++++---+-+-"},
      {"cantaba, triste, ¡oh!", "-+-+-+-"},
      {"que me lo diga él", "---+-+-"},
      // A final y after a vowel is a consonant: estoy is aguda.
      {"en el jardín estoy", "---+-+-"},
      // Nor is it a syllable of its own when the syllables set it apart.
      {"un virrey y su convoy", "+-+----+-"},
      {"con el pastor de la grey", "---+--+-"},
      // A verse ending in an esdrújula loses the syllable after the stress.
      {"la noche lúgubre", "-+-+-"},
  });
}

TEST(Ritmo, ASilentFinalConsonantMakesTheWordAguda) {
  // The syllables leave out a final b, g or j that is not heard; the
  // written word still ends in a consonant other than n or s, so its stress
  // falls on the last syllable.
  Comprueba({
      {"su viejo reloj de plata", "-+--+-+-"},
      {"el carcaj vacío del arquero", "--+-+---+-"},
      {"lloraba el viejo Jacob", "-+-+--+-"},
      // Words joined by a hyphen are one, and a word that lost a consonant
      // inside keeps its syllables' reading; the words after them are still
      // matched to what is written.
      {"un vía-crucis y un reloj", "++---+-+-"},
      {"un zigzag y un reloj", "++-+-+-"},
  });
}

TEST(Ritmo, AdverbsInMenteCarryTwoStresses) {
  Comprueba({
      {"y dulcemente canta la paloma", "-+-+-+---+-"},
      // The adjective's written accent keeps its place.
      {"dijo fácilmente que no", "+-+-+--+-"},
      // The noun and the adjective in -mente are words of their own.
      {"la mente clara", "-+-+-"},
      {"el hombre demente", "-+--+-"},
  });
}

TEST(Ritmo, PositionsAndNameOfARhythm) {
  const CRitmo r = LeeRitmo(*prueba::Analiza("la luna llena sobre el mar dormido"));
  EXPECT_EQ(r.acentos, (std::vector<int>{2, 4, 8, 10}));
  EXPECT_EQ(r.Posiciones(), "2-4-8-10");
  EXPECT_EQ(U8(r.strTipo), "sáfico");
  EXPECT_EQ(U8(r.strNombre), "endecasílabo sáfico");

  const CRitmo vacio = LeeRitmo(*prueba::Analiza(""));
  EXPECT_EQ(vacio.strPatron, "");
  EXPECT_TRUE(vacio.acentos.empty());
  EXPECT_EQ(vacio.Posiciones(), "");
}

TEST(Ritmo, NamesOfTheRhythms) {
  const struct {
    int n;
    std::vector<int> acentos;
    const char* tipo;
    const char* nombre;
  } casos[] = {
      {11, {2, 6, 10}, "heroico", "endecasílabo heroico"},
      {11, {3, 6, 10}, "melódico", "endecasílabo melódico"},
      {11, {1, 6, 10}, "enfático", "endecasílabo enfático"},
      // The first stress before the 6th names it.
      {11, {1, 3, 6, 8, 10}, "enfático", "endecasílabo enfático"},
      {11, {4, 8, 10}, "sáfico", "endecasílabo sáfico"},
      {11, {4, 6, 8, 10}, "sáfico", "endecasílabo sáfico"},
      {11, {6, 7, 10}, "vocálico", "endecasílabo vocálico"},
      {11, {4, 7, 10}, "de gaita gallega", "endecasílabo de gaita gallega"},
      {11, {4, 6, 10}, "a maiore", "endecasílabo a maiore"},
      {11, {2, 6, 9}, "sin acento en 10", "endecasílabo sin acento en 10"},
      {11, {2, 5, 10}, "sin acento en 6", "endecasílabo sin acento en 6"},
      {8, {3, 7}, "trocaico", "octosílabo trocaico"},
      {8, {1, 3, 5, 7}, "trocaico", "octosílabo trocaico"},
      {8, {1, 4, 7}, "dactílico", "octosílabo dactílico"},
      {8, {2, 4, 7}, "mixto", "octosílabo mixto"},
      {8, {7}, "", "octosílabo"},
      {8, {3, 5}, "sin acento en 7", "octosílabo sin acento en 7"},
      // A compound metre by its hemistichs, each counted from its start.
      {14, {2, 6, 10, 13}, "2-6 / 3-6", "alejandrino 2-6 / 3-6"},
      {14, {2, 4, 10, 13}, "sin acento en 6", "alejandrino sin acento en 6"},
      {7, {2, 6}, "", "heptasílabo"},
      {7, {2, 4}, "sin acento en 6", "heptasílabo sin acento en 6"},
  };
  for (const auto& c : casos) {
    std::string tipo, nombre;
    metrova::NombraRitmo(c.n, c.acentos, tipo, nombre);
    EXPECT_EQ(U8(tipo), c.tipo) << c.n << " " << c.acentos.size();
    EXPECT_EQ(U8(nombre), c.nombre) << c.n << " " << c.acentos.size();
  }
}

TEST(Ritmo, NamedInTheMetreTheVerseWasReadIn) {
  // Twelve syllables as heard, read in a poem of endecasílabos.
  auto a = prueba::Analiza("la tarde durmió sobre el blanco camino");
  const CRitmo r = LeeRitmo(*a, 11);
  EXPECT_EQ(r.strPatron, "-+--+--+--+-");
  EXPECT_EQ(U8(r.strNombre), "endecasílabo sin acento en 10");
  // Alone, its own length names it: a dodecasílabo of two hemistichs.
  EXPECT_EQ(U8(LeeRitmo(*a).strNombre), "dodecasílabo 2-5 / 2-5");
}

TEST(Ritmo, ACompoundMetreIsCutAtItsCaesura) {
  // Both hemistichs end in an aguda: each counts one more.
  auto a = prueba::Analiza("yo canté la canción del amor y del mar");
  const CRitmo r = LeeRitmo(*a, 14);
  EXPECT_EQ(r.strPatron,
            "+-+--+-"
            "--+--+-");
  EXPECT_EQ(U8(r.strTipo), "1-3-6 / 3-6");
  // Without the metre it is one line.
  EXPECT_EQ(LeeRitmo(*a).strPatron, "+-+--+--+--+-");
}

TEST(Ritmo, FollowsTheFittedReading) {
  const metrova::COpcionesAnalisis op;
  // The written dieresis splits "rui": the stress falls on the i, the 10th.
  const std::string verso = L1("la del que huye el mundanal ruïdo");
  const metrova::CAjuste aj = metrova::AjustaVerso(verso, op, {11});
  ASSERT_EQ(aj.nMetro, 11);
  EXPECT_TRUE(aj.nLicencias & metrova::kLicenciaDieresis);
  CAlgoritMetrova a;
  metrova::ApplyAjuste(a, verso, op, aj);
  const CRitmo r = LeeRitmo(a, aj.nMetro, aj.nCesura);
  EXPECT_EQ(r.strPatron, "---+---+-+-");
  EXPECT_EQ(U8(r.strTipo), "sáfico");
}

TEST(Ritmo, TheReadingWithTheMetresStressesIsTheOneHeard) {
  const metrova::COpcionesAnalisis op;
  struct CAjusteCaso {
    const char* verso;
    const char* patron;
    const char* tipo;
  };
  // Fitted to 11 by a hiatus before "entre", the verse would lose its 6th;
  // the reader keeps the synalepha there and sets "si" apart from the
  // stressed "yo" instead (que-CAN-te~en-tre-tus-MA-nos-si-YO-CAN-to).
  // A verse that already carries its stresses keeps its own reading.
  for (const CAjusteCaso& c : std::initializer_list<CAjusteCaso>{
           {"que cante entre tus manos si yo canto", "-+---+--++-", "heroico"},
           {"que vuele entre las nubes si yo vuelo", "-+---+--++-", "heroico"},
           {"la luna y el lucero de la tarde", "-+---+---+-", "heroico"},
       }) {
    const std::string verso = L1(c.verso);
    const metrova::CAjuste aj = metrova::AjustaVerso(verso, op, {11});
    ASSERT_EQ(aj.nMetro, 11) << c.verso;
    CAlgoritMetrova a;
    metrova::ApplyAjuste(a, verso, op, aj);
    const std::string silabas = prueba::Silabas(a);
    const CRitmo r = LeeRitmo(a, aj.nMetro, aj.nCesura);
    EXPECT_EQ(r.strPatron, c.patron) << c.verso;
    EXPECT_EQ(U8(r.strTipo), c.tipo) << c.verso;
    // The syllables shown stay the analysis's.
    EXPECT_EQ(prueba::Silabas(a), silabas) << c.verso;
  }
  // Without a metre there is no obligatory stress to look for.
  const std::string verso = L1("que cante entre tus manos si yo canto");
  const metrova::CAjuste aj = metrova::AjustaVerso(verso, op, {11});
  CAlgoritMetrova a;
  metrova::ApplyAjuste(a, verso, op, aj);
  EXPECT_EQ(U8(LeeRitmo(a, 11).strTipo), "heroico");
  EXPECT_NE(LeeRitmo(a).strPatron, "-+---+--++-");
}

TEST(Ritmo, ReadsAVerseWhoseWorkWasReleased) {
  auto a = prueba::Analiza("y dulcemente canta la paloma");
  const std::string antes = LeeRitmo(*a).strPatron;
  a->ReleaseWork();
  EXPECT_EQ(LeeRitmo(*a).strPatron, antes);
}

TEST(Ritmo, TheAnalysisOwnMarksAreLeftAlone) {
  auto a = prueba::Analiza("no es tan fácil un adiós");
  const std::string antes = prueba::Silabas(*a);
  LeeRitmo(*a);
  EXPECT_EQ(prueba::Silabas(*a), antes);
}

}  // namespace
