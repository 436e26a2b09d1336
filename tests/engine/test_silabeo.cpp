// Normalisation and the division into syllables, checked on the marked
// string as the syllabification leaves it (before any synalepha or mark).
#include <gtest/gtest.h>

#include "Apoyo.h"
#include "engine/TallerMetrova.h"

using metrova::L1;
using prueba::U8;

namespace {

struct CasoNormaliza {
  const char* verso;
  bool bIgnoreComas;
  const char* trabajo;
};

class Normaliza : public testing::TestWithParam<CasoNormaliza> {};

TEST_P(Normaliza, KeepsOnlyTheLettersOfTheAnalysis) {
  const auto& c = GetParam();
  // No later stage rewrites the working copy: the whole analysis shows it.
  CAlgoritMetrova a;
  a.ProcessVerso(L1(c.verso), c.bIgnoreComas, 5);
  EXPECT_EQ(U8(a.m_strTrabajo), c.trabajo);
}

INSTANTIATE_TEST_SUITE_P(Casos, Normaliza,
                         testing::Values(CasoNormaliza{"ÉRASE UNA NARIZ", false, "érase una nariz"},
                                         CasoNormaliza{"Ñandú PINGÜINO", false, "ñandú pinguino"},
                                         CasoNormaliza{"ä ë ï ö ü", false, "a e i o u"},
                                         CasoNormaliza{"¡Ay, Dios!   ¿Qué 123 es esto?", false, "ay,dios qué es esto"},
                                         CasoNormaliza{"¡Ay, Dios!", true, "ay dios"},
                                         CasoNormaliza{"sol , la ,luna", false, "sol,la,luna"},
                                         CasoNormaliza{"à è ì ò ù ç ý", false, ""},
                                         CasoNormaliza{"  \tluna\t  ", false, "luna"}, CasoNormaliza{"¡!", false, ""},
                                         CasoNormaliza{"", false, ""}));

struct CasoSilabas {
  const char* verso;
  const char* marcado;  // without the two outer spaces
  int nTotal;
};

class Silabea : public testing::TestWithParam<CasoSilabas> {};

TEST_P(Silabea, MarkedStringAfterTheLastPass) {
  const auto& c = GetParam();
  CAlgoritMetrova a;
  a.m_strVerso = L1(c.verso);
  CTallerMetrova::Normaliza(a, false);
  CTallerMetrova::Silabea(a);
  std::string s = a.m_strMarcado;
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s.front(), ' ');
  EXPECT_EQ(s.back(), ' ');
  EXPECT_EQ(U8(s.substr(1, s.size() - 2)), c.marcado);
  EXPECT_EQ(a.m_nTotal, c.nTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Silabea,
    testing::Values(
        CasoSilabas{"Érase un hombre a una nariz pegado",
                    "(é)(ra)(se) (un) (hom)(bre) (a) (u)(na) (na)(riz) (pe)(ga)(do)", 14},
        CasoSilabas{"perro", "(per)(ro)", 2}, CasoSilabas{"acción", "(ac)(ción)", 2},
        CasoSilabas{"la calle", "(la) (ca)(lle)", 3}, CasoSilabas{"mayo", "(ma)(yo)", 2},
        CasoSilabas{"rey de reyes", "(rey) (de) (re)(yes)", 4}, CasoSilabas{"hoy muy bien", "(hoy) (muy) (bien)", 3},
        CasoSilabas{"construir", "(cons)(tru)(ir)", 3}, CasoSilabas{"huir", "(hu)(ir)", 2},
        // After g and q the u of "uir" is silent: no syllable of its own.
        CasoSilabas{"seguir", "(se)(guir)", 2}, CasoSilabas{"adquirir", "(ad)(qui)(rir)", 3},
        CasoSilabas{"distinguir y huir", "(dis)(tin)(guir) (y) (hu)(ir)", 6}, CasoSilabas{"ciudad", "(ciu)(dad)", 2},
        CasoSilabas{"cuidado", "(cui)(da)(do)", 3}, CasoSilabas{"aire", "(ai)(re)", 2},
        CasoSilabas{"país", "(pa)(ís)", 2}, CasoSilabas{"caída", "(ca)(í)(da)", 3}, CasoSilabas{"oigo", "(oi)(go)", 2},
        CasoSilabas{"reloj", "(re)(lo)j", 2}, CasoSilabas{"psique", "p(si)(que)", 2}, CasoSilabas{"buey", "b(uey)", 1},
        CasoSilabas{"pingüino", "(pin)(gui)(no)", 3}, CasoSilabas{"el sol, la luna", "(el) (sol),(la) (lu)(na)", 5},
        CasoSilabas{"casa amor", "(ca)(sa) (a)(mor)", 4}, CasoSilabas{"realidad", "(re)(a)(li)(dad)", 4},
        CasoSilabas{"!!!", "", 0}));

TEST(Silabea, SameWordInOtherSurroundings) {
  // A word's syllables are remembered once worked out; what stands around it
  // (a space or a comma) still counts: "muy" is one syllable only between spaces.
  struct {
    const char* verso;
    const char* marcado;
    int nTotal;
  } casos[] = {
      {"sol, muy", " (sol),(mu)(y) ", 3}, {"muy", " (muy) ", 1}, {"muy alto, muy", " (muy) (al)(to),(mu)(y) ", 5},
      {"sol, muy", " (sol),(mu)(y) ", 3}, {"muy", " (muy) ", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.verso);
    CAlgoritMetrova a;
    a.m_strVerso = L1(c.verso);
    CTallerMetrova::Normaliza(a, false);
    CTallerMetrova::Silabea(a);
    EXPECT_EQ(U8(a.m_strMarcado), c.marcado);
    EXPECT_EQ(a.m_nTotal, c.nTotal);
  }
}

TEST(Silabea, CommasRemovedLeaveNoTrace) {
  CAlgoritMetrova a;
  a.m_strVerso = L1("el sol, la luna");
  CTallerMetrova::Normaliza(a, true);
  CTallerMetrova::Silabea(a);
  EXPECT_EQ(U8(a.m_strMarcado), " (el) (sol) (la) (lu)(na) ");
  EXPECT_EQ(a.m_nTotal, 5);
}

TEST(Silabea, MaskKeepsClaimedLettersHidden) {
  // Everything claimed is dashes in the mask; the vowel left alone for
  // pass 6 becomes ",-".
  // No later stage touches the mask: the whole analysis shows it.
  CAlgoritMetrova a;
  a.ProcessVerso("casa amor", false, 5);
  EXPECT_EQ(a.m_strMascara, " (--)(--) ,-(--)r ");
}

}  // namespace
