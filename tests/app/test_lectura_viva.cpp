// The poem read as a whole for the window: letters of the "Rima" column,
// the stresses of the "Ritmo" column and the poem's dominant rhythm, the
// band's line, verses out of metre, and readings to fit, kept in step
// with a verse list that changes one verse at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CeldasLectura.h"
#include "app/LecturaViva.h"
#include "engine/AlgoritMetrova.h"
#include "engine/Texto.h"

namespace {

std::unique_ptr<CAlgoritMetrova> Analiza(const std::string& versoUtf8) {
  auto a = std::make_unique<CAlgoritMetrova>();
  a->ProcessVerso(metrova::L1(versoUtf8), false, 5);
  return a;
}

// A quatrain of the tests' own: ABBA in full rhyme, endecasílabos, the
// second counting 12 alone.
const std::vector<std::string> kCuarteto = {
    "la luna sube lenta por el cielo",
    "el poeta sube al cielo y alta brilla",
    "como una estrella que en la noche brilla",
    "y deja su reflejo sobre el suelo",
};

class LecturaViva : public testing::Test {
 protected:
  void SetUp() override {
    for (size_t i = 0; i < kCuarteto.size(); ++i) m_lectura.Insert(i, *Analiza(kCuarteto[i]));
  }
  std::string Letras() {
    std::string s;
    for (int r = 1; r <= static_cast<int>(m_lectura.GetSize()); ++r) {
      const std::string l = m_lectura.Letra(r);
      s += l.empty() ? " " : l;
    }
    return s;
  }
  CLecturaViva m_lectura;
};

TEST_F(LecturaViva, LettersAndTheBandLine) {
  EXPECT_EQ(Letras(), "ABBA");
  EXPECT_EQ(m_lectura.Letra(0), "");  // the heading row
  EXPECT_EQ(m_lectura.Letra(5), "");  // past the poem
  EXPECT_EQ(m_lectura.NombreMetros(), "Endecas\xEDlabos");
  EXPECT_EQ(m_lectura.Resumen(), "Cuarteto \x97 endecas\xEDlabos \x97 ABBA \x97 rima consonante, llana");
}

TEST_F(LecturaViva, FollowsTheVersesAsTheyChange) {
  // The last verse loses its rhyme, then a blank line and a verse come in.
  m_lectura.Set(3, *Analiza("y deja su reflejo sobre el agua"));
  EXPECT_EQ(Letras(), "-AA-");
  m_lectura.Insert(4, *Analiza(""));
  m_lectura.Insert(5, *Analiza("que canta sin saber por qué en el cielo"));
  EXPECT_EQ(Letras(), "ABB- A");
  m_lectura.Erase(0);
  EXPECT_EQ(Letras(), "AA- -");
  m_lectura.Clear();
  EXPECT_EQ(m_lectura.GetSize(), 0u);
  EXPECT_EQ(m_lectura.Resumen(), "");
}

TEST_F(LecturaViva, VersesOutOfMetreAndTheirReadings) {
  // 12 alone, but a synalepha brings it to 11: not out of metre.
  EXPECT_FALSE(m_lectura.FueraDeMetro(1));
  // Its reading against the poem's metres, as CPoema::Ajusta asks for it.
  auto ajusta = [this](const std::string& verso) {
    return metrova::AjustaVerso(metrova::L1(verso), m_lectura.GetOpciones(), m_lectura.Metros());
  };
  const metrova::CAjuste aj = ajusta(kCuarteto[1]);
  EXPECT_TRUE(aj.bAjustado);
  EXPECT_EQ(aj.nMetro, 11);
  EXPECT_EQ(aj.toggles, std::vector<int>{7});
  // Three syllables no junction stretches to eleven.
  m_lectura.Set(2, *Analiza("la luz"));
  EXPECT_TRUE(m_lectura.FueraDeMetro(2));
  EXPECT_FALSE(ajusta("la luz").bAjustable);
  EXPECT_FALSE(m_lectura.FueraDeMetro(0));
  EXPECT_FALSE(m_lectura.FueraDeMetro(99));
}

TEST_F(LecturaViva, TheRhymeCellShowsItsRowsLetter) {
  CRimaCell cell;
  EXPECT_EQ(cell.GetTextAt(2, 25), "");  // no reading: its own (empty) text
  cell.SetLectura(&m_lectura);
  EXPECT_EQ(cell.GetTextAt(2, 25), "B");
  m_lectura.Set(1, *Analiza("el poeta sube al cielo y alta canta"));
  EXPECT_EQ(cell.GetTextAt(2, 25), "-");
}

// The rhythm of each row follows its verse as it is analysed, through
// changes, insertions and deletions, and the dominant one follows the poem.
TEST_F(LecturaViva, TheRhythmOfEachRowAndThePoems) {
  struct Caso {
    int nFila;
    const char* posiciones;
    const char* nombre;  // UTF-8
  };
  auto comprueba = [this](const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nFila);
      EXPECT_EQ(m_lectura.Ritmo(c.nFila).Posiciones(), c.posiciones);
      EXPECT_EQ(m_lectura.Ritmo(c.nFila).strNombre, metrova::L1(c.nombre));
    }
  };
  comprueba({{1, "2-4-6-10", "endecasílabo heroico"},
             {3, "2-4-8-10", "endecasílabo sáfico"},
             {4, "2-6-10", "endecasílabo heroico"},
             {0, "", ""},    // the heading row
             {5, "", ""}});  // past the poem
  EXPECT_EQ(m_lectura.RitmoDominante(), metrova::L1("endecasílabo heroico"));

  // Two sáficos and a verse put before them all: every row moves down one.
  m_lectura.Set(0, *Analiza("como una estrella que en la noche brilla"));
  m_lectura.Insert(0, *Analiza(""));
  comprueba({{1, "", ""}, {2, "2-4-8-10", "endecasílabo sáfico"}, {5, "2-6-10", "endecasílabo heroico"}});
  EXPECT_EQ(m_lectura.RitmoDominante(), metrova::L1("endecasílabo sáfico"));

  // The heroico and the dodecasílabo deleted: the two sáficos close up.
  m_lectura.Erase(4);
  m_lectura.Erase(2);
  comprueba({{1, "", ""}, {2, "2-4-8-10", "endecasílabo sáfico"}, {3, "2-4-8-10", "endecasílabo sáfico"}, {4, "", ""}});
  EXPECT_EQ(m_lectura.RitmoDominante(), metrova::L1("endecasílabo sáfico"));

  // Verses whose metre names no rhythm leave the poem without a dominant one.
  m_lectura.Set(1, *Analiza("la luz"));
  m_lectura.Set(2, *Analiza("el mar"));
  EXPECT_EQ(m_lectura.Ritmo(2).Posiciones(), "2");
  EXPECT_EQ(m_lectura.RitmoDominante(), "");
  m_lectura.Clear();
  EXPECT_EQ(m_lectura.Ritmo(1).Posiciones(), "");
  EXPECT_EQ(m_lectura.RitmoDominante(), "");
}

TEST_F(LecturaViva, TheRhythmCellShowsThePositionsAndTipsTheName) {
  CRitmoCell cell;
  EXPECT_EQ(cell.GetTextAt(1, 26), "");  // no reading: its own (empty) text
  cell.SetLectura(&m_lectura);
  EXPECT_EQ(cell.GetTextAt(1, 26), "2-4-6-10");
  EXPECT_EQ(cell.GetTipTextAt(1, 26), metrova::L1("endecasílabo heroico"));
  m_lectura.Set(0, *Analiza("como una estrella que en la noche brilla"));
  EXPECT_EQ(cell.GetTextAt(1, 26), "2-4-8-10");
  EXPECT_EQ(cell.GetTipTextAt(1, 26), metrova::L1("endecasílabo sáfico"));
}

}  // namespace
