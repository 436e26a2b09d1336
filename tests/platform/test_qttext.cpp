#include <gtest/gtest.h>

#include "platform/QtText.h"

using metrova::FromQString;
using metrova::ToQString;

TEST(QtText, SpanishLettersRoundTrip) {
  // "canción ñandú pingüino" and the euro sign, as Windows-1252 bytes.
  const std::string cp1252 = "canci\xF3n \xF1" "and\xFA ping\xFC" "ino \x80";
  const QString q = ToQString(cp1252);
  EXPECT_EQ(q, QString::fromUtf8("canción ñandú pingüino €"));
  EXPECT_EQ(FromQString(q), cp1252);
}

TEST(QtText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // A Greek letter, and a character outside the basic plane that takes
  // two UTF-16 units but is one character.
  EXPECT_EQ(FromQString(QString::fromUtf8("a\xCE\xB1" "b")), "a?b");
  EXPECT_EQ(FromQString(QString::fromUtf8("x\xF0\x9F\x8C\xB9y")), "x?y");
}

TEST(QtText, EmbeddedNulAndEmptyTextSurvive) {
  EXPECT_TRUE(ToQString("").isEmpty());
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(ToQString(withNul).size(), 3);
  EXPECT_EQ(FromQString(ToQString(withNul)), withNul);
}
