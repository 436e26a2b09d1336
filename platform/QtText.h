// Qt strings at the edge: the program's Windows-1252 text to and from QString.
// Text from Qt is composed (Unicode NFC) before the conversion; characters
// that Windows-1252 cannot hold become '?'.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace metrova {

QString ToQString(std::string_view cp1252);
std::string FromQString(const QString& text);

}  // namespace metrova
