#include "platform/QtText.h"

#include <QList>

#include "platform/Encoding.h"

namespace metrova {

QString ToQString(std::string_view cp1252) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1252.size()));
  for (unsigned char c : cp1252) {
    // Every Windows-1252 character lies in the basic plane: one UTF-16 unit.
    out.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(c))));
  }
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  // Decomposed accents ("o" followed by a combining acute, as some pasted
  // and typed text arrives) are composed first, so they read as the letters
  // they are instead of a letter and a '?'. toUcs4 joins surrogate pairs, so
  // a character outside the basic plane becomes one '?' and not two.
  const QString composed = text.normalized(QString::NormalizationForm_C);
  for (uint u : composed.toUcs4()) out.push_back(UnicodeToCp1252(static_cast<char32_t>(u)));
  return out;
}

}  // namespace metrova
