#include "chrome/Resources.h"

// The resources live in a static library: nothing would pull their
// registration into the program unless something calls it.
static void InitChromeResources() {
  static const bool bDone = [] {
    Q_INIT_RESOURCE(chrome);
    return true;
  }();
  (void)bDone;
}

namespace metrova {

QIcon LoadProgramIcon() {
  InitChromeResources();
  QIcon icon;
  for (int n : {16, 32, 48, 256}) icon.addFile(QStringLiteral(":/metrova/icon-%1.png").arg(n), QSize(n, n));
  return icon;
}

QPixmap LoadAboutPicture() {
  InitChromeResources();
  return QPixmap(QStringLiteral(":/metrova/acercade.png"));
}

}  // namespace metrova
