// The web page of "Mi página F10".
//
// Its address is the setting "PaginaWeb" of group "Configuracion". When the
// user has set none, it is the program's own user guide, a Spanish HTML page
// installed with the program, as a file address. The address goes to the
// desktop's default handler as it is: no command line is ever built from it.
#pragma once

#include <QString>
#include <QUrl>

class QSettings;

namespace metrova {

// The user guide beside the program in the build tree (<folder>guia/), or
// in the installed data folder (<folder>../share/metrova/guia/); empty when
// neither exists. strCarpeta is the executable's folder.
QUrl GuiaDeUso(const QString& strCarpeta);

// The address to open: the stored setting when it is a valid address, else
// the user guide.
QUrl PaginaWeb(QSettings& settings, const QString& strCarpeta);

}  // namespace metrova
