#include "app/PaginaWeb.h"

#include <QFileInfo>
#include <QSettings>

namespace metrova {

QUrl GuiaDeUso(const QString& strCarpeta) {
  for (const QString& relativa :
       {QStringLiteral("guia/index.html"), QStringLiteral("../share/metrova/guia/index.html")}) {
    const QFileInfo guia(strCarpeta + relativa);
    if (guia.isFile()) return QUrl::fromLocalFile(guia.canonicalFilePath());
  }
  return QUrl();
}

QUrl PaginaWeb(QSettings& settings, const QString& strCarpeta) {
  settings.beginGroup(QStringLiteral("Configuracion"));
  const QString strGuardada = settings.value(QStringLiteral("PaginaWeb")).toString().trimmed();
  settings.endGroup();
  const QUrl url = QUrl::fromUserInput(strGuardada);
  if (!strGuardada.isEmpty() && url.isValid()) return url;
  return GuiaDeUso(strCarpeta);
}

}  // namespace metrova
