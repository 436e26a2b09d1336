#include <gtest/gtest.h>

#include "platform/QtText.h"

using metrova::FromQString;
using metrova::ToQString;

TEST(QtText, SpanishLettersRoundTrip) {
  // "canción ñandú pingüino" and the euro sign, as Windows-1252 bytes.
  const std::string cp1252 =
      "canci\xF3n \xF1"
      "and\xFA ping\xFC"
      "ino \x80";
  const QString q = ToQString(cp1252);
  EXPECT_EQ(q, QString::fromUtf8("canción ñandú pingüino €"));
  EXPECT_EQ(FromQString(q), cp1252);
}

TEST(QtText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // A Greek letter, and a character outside the basic plane that takes
  // two UTF-16 units but is one character.
  EXPECT_EQ(FromQString(QString::fromUtf8("a\xCE\xB1"
                                          "b")),
            "a?b");
  EXPECT_EQ(FromQString(QString::fromUtf8("x\xF0\x9F\x8C\xB9y")), "x?y");
}

TEST(QtText, EmbeddedNulAndEmptyTextSurvive) {
  EXPECT_TRUE(ToQString("").isEmpty());
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(ToQString(withNul).size(), 3);
  EXPECT_EQ(FromQString(ToQString(withNul)), withNul);
}

TEST(QtText, DecomposedAccentsArriveAsTheirLetters) {
  // Text as some systems and web pages hand it over: base letters followed
  // by combining marks (acute U+0301, tilde U+0303, diaeresis U+0308).
  struct Caso {
    const char16_t* entrada;
    const char* esperado;
  };
  const Caso casos[] = {
      {u"cancio\u0301n", "canci\xF3n"},
      {u"n\u0303andu\u0301 pingu\u0308ino",
       "\xF1"
       "and\xFA ping\xFC"
       "ino"},
      {u"A\u0301GUILA", "\xC1GUILA"},
      // Already composed text is left as it is.
      {u"canci\u00F3n", "canci\xF3n"},
      // A mark with no letter that composes with it stays outside the code page.
      {u"x\u0301", "x?"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(FromQString(QString::fromUtf16(c.entrada)), c.esperado) << QString::fromUtf16(c.entrada).toStdString();
}
