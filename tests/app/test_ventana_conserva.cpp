// A verse keeps the reading the person gave it (the junctions toggled by a
// double-click, the fit of "Ajustar al metro") while its text stays the
// same: opening the editor on it, or leaving it, analyses nothing again.
// Everything here is typed and clicked as a person would.
#include <functional>

#include "VentanaFixture.h"

namespace {

using V = std::vector<std::string>;

// What a row shows of its analysis: the count and the syllables.
struct SFila {
  std::string cuenta;
  V silabas;
  bool operator==(const SFila&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SFila& f) {
  os << f.cuenta << " [";
  for (const std::string& s : f.silabas) os << s << "|";
  return os << "]";
}

class Conserva : public Ventana {
 protected:
  SFila Fila(int r) {
    SFila f{Text(r, 2), {}};
    for (int c = 3; c < 19; ++c)
      if (!Text(r, c).empty()) f.silabas.push_back(Text(r, c));
    return f;
  }
  void Click(int r, int c) { QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(r, c)); }
  void DoubleClick(int r, int c) {
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, CellCenter(r, c));
  }
  // Types a line and Enter after it.
  void Line(const char* pszTexto) {
    Type(QString::fromLatin1(pszTexto));
    Key(Qt::Key_Return);
  }
  // Double-clicks the syllable cells of row r from the left until one
  // changes the row's count; false when none does.
  bool Toggle(int r) {
    for (int c = 3; c < 19 && !Text(r, c).empty(); ++c) {
      const std::string strAntes = Text(r, 2);
      DoubleClick(r, c);
      if (Text(r, 2) != strAntes) return true;
    }
    return false;
  }
  // The reading of row r survives a click on its text and a click away.
  void ExpectKeptOpeningAndLeaving(int r, int rOtra) {
    const SFila antes = Fila(r);
    Click(r, 1);
    ASSERT_TRUE(Dlg().IsEditorActive());
    ASSERT_EQ(Editor()->m_nRow, r);
    EXPECT_EQ(Fila(r), antes) << "opening the editor on row " << r;
    Click(rOtra, 1);
    ASSERT_EQ(Editor()->m_nRow, rOtra);
    EXPECT_EQ(Fila(r), antes) << "leaving row " << r;
    // Keys that move inside the line change no text either.
    Click(r, 1);
    Key(Qt::Key_Home);
    Key(Qt::Key_End);
    EXPECT_EQ(Fila(r), antes) << "Home and End on row " << r;
  }
};

// A teacher's walk: two typed verses, a double-click on syllable 7 of the
// second ("to~a" split), then a click on that verse's text.
TEST_F(Conserva, TheFirstClickIntoATypedVerseKeepsItsToggle) {
  ASSERT_TRUE(Dlg().IsEditorActive());
  Line("mas no, de esotra parte, en la ribera");
  Line("y perder el respeto a ley severa");
  ASSERT_EQ(Editor()->m_nRow, 3);
  ASSERT_EQ(Text(2, 3 + 6), "to~a");
  ASSERT_EQ(Text(2, 2), "11");
  DoubleClick(2, 3 + 6);
  ASSERT_EQ(Text(2, 2), "12");
  ASSERT_EQ(Text(2, 3 + 6), "to~");
  ExpectKeptOpeningAndLeaving(2, 1);
  EXPECT_EQ(Text(2, 2), "12");

  // A change of the text analyses the verse afresh, without the toggle.
  Click(2, 1);
  Key(Qt::Key_End);
  Type(QStringLiteral("x"));
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Text(2, 1), "y perder el respeto a ley severa");
  EXPECT_EQ(Text(2, 2), "11");
  EXPECT_EQ(Text(2, 3 + 6), "to~a");
}

// "Ajustar al metro" on a typed quatrain: the fitted verse keeps its fit
// when clicked and left.
TEST_F(Conserva, AFittedVerseKeepsItsFitWhenClicked) {
  Line("la luna sube lenta por el cielo");
  Line("el poeta sube al cielo y alta brilla");
  Line("como una estrella que en la noche brilla");
  Type(QStringLiteral("y deja su reflejo sobre el suelo"));
  ASSERT_EQ(Text(2, 2), "12");
  Key(Qt::Key_M, Qt::ControlModifier);
  ASSERT_EQ(Text(2, 2), "11");
  const SFila ajustada = Fila(2);
  ExpectKeptOpeningAndLeaving(2, 4);
  EXPECT_EQ(Fila(2), ajustada);
  // Ctrl+M leaves the verse it was typed on open: moving off it with the
  // arrow keys keeps the fit of the others.
  Click(3, 1);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  Key(Qt::Key_Down);
  EXPECT_EQ(Fila(2), ajustada);
}

// The restructurings that move the editor without ending its edit: Enter,
// Ctrl+L, and a Delete join followed by Enter. Afterwards a toggled verse
// keeps its toggle when clicked.
TEST_F(Conserva, AToggleSurvivesEveryWayOfLeavingALine) {
  struct SCaso {
    const char* pszNombre;
    std::function<void()> escribe;  // leaves the editor off row 1
  };
  const SCaso casos[] = {
      {"Enter",
       [this] {
         Line("y perder el respeto a ley severa");
         Line("mas no, de esotra parte, en la ribera");
       }},
      {"Ctrl+L",
       [this] {
         Line("y perder el respeto a ley severa");
         Line("mas no, de esotra parte, en la ribera");
         Type(QStringLiteral("sobra"));
         Key(Qt::Key_L, Qt::ControlModifier);
       }},
      {"Delete join, then Enter",
       [this] {
         Line("y perder el respeto ");
         Type(QStringLiteral("a ley severa"));
         Key(Qt::Key_Up);
         Key(Qt::Key_End);
         Key(Qt::Key_Delete);
         Key(Qt::Key_End);
         Key(Qt::Key_Return);
         Type(QStringLiteral("mas no, de esotra parte, en la ribera"));
       }},
  };
  for (const SCaso& c : casos) {
    SCOPED_TRACE(c.pszNombre);
    Grid().SetModified(false, -1, -1);  // Ctrl+N asks nothing
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(Versos(), 1);
    ASSERT_TRUE(Dlg().IsEditorActive());
    c.escribe();
    ASSERT_EQ(Text(1, 1), "y perder el respeto a ley severa");
    ASSERT_NE(Editor()->m_nRow, 1);
    ASSERT_TRUE(Toggle(1));
    const int rOtra = Editor()->m_nRow;
    ExpectKeptOpeningAndLeaving(1, rOtra);
  }
}

}  // namespace
