// metrova: the desktop program. "metrova POEMA.txt" opens that poem at start.
#include <QApplication>

#include "app/MetrovaApp.h"
#include "chrome/Resources.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Metrova"));
  QGuiApplication::setDesktopFileName(QStringLiteral("metrova"));
  QApplication::setWindowIcon(metrova::LoadProgramIcon());

  const QStringList args = QApplication::arguments();
  CMetrovaApp theApp;
  return theApp.InitInstance(args.size() > 1 ? args.at(1) : QString());
}
