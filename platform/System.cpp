#include "platform/System.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

#include "platform/QtText.h"

namespace metrova {

namespace {

COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Classic desktop values, used when no GUI is running.
COLORREF ClassicColor(ESysColor nIndex) {
  switch (nIndex) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_3DHILIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
  }
  return 0;
}

}  // namespace

bool HasScreen() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

COLORREF GetSysColor(ESysColor nIndex) {
  if (!HasScreen()) return ClassicColor(nIndex);
  const QPalette pal = QGuiApplication::palette();
  switch (nIndex) {
    case COLOR_WINDOW: return FromQColor(pal.color(QPalette::Active, QPalette::Base));
    case COLOR_WINDOWTEXT: return FromQColor(pal.color(QPalette::Active, QPalette::Text));
    case COLOR_HIGHLIGHT: return FromQColor(pal.color(QPalette::Active, QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT: return FromQColor(pal.color(QPalette::Active, QPalette::HighlightedText));
    case COLOR_BTNFACE: return FromQColor(pal.color(QPalette::Active, QPalette::Button));
    case COLOR_BTNSHADOW: return FromQColor(pal.color(QPalette::Active, QPalette::Dark));
    case COLOR_BTNTEXT: return FromQColor(pal.color(QPalette::Active, QPalette::ButtonText));
    case COLOR_3DHILIGHT: return FromQColor(pal.color(QPalette::Active, QPalette::Light));
    case COLOR_3DDKSHADOW: return FromQColor(pal.color(QPalette::Active, QPalette::Shadow));
    case COLOR_3DLIGHT: return FromQColor(pal.color(QPalette::Active, QPalette::Midlight));
    case COLOR_INFOTEXT: return FromQColor(pal.color(QPalette::Active, QPalette::ToolTipText));
    case COLOR_INFOBK: return FromQColor(pal.color(QPalette::Active, QPalette::ToolTipBase));
  }
  return ClassicColor(nIndex);
}

LOGFONT GetMessageFont() {
  LOGFONT lf;
  lf.lfWeight = FW_NORMAL;
  if (!HasScreen()) {
    lf.lfHeight = -12;
    SetFaceName(lf, "Sans Serif");
    return lf;
  }
  QFont f = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::font("QMessageBox")
                                                                      : QGuiApplication::font();
  QFontInfo info(f);
  lf.lfHeight = -info.pixelSize();
  lf.lfWeight = info.weight();
  lf.lfItalic = info.italic() ? 1 : 0;
  SetFaceName(lf, FromQString(info.family()).c_str());
  return lf;
}

int GetWheelScrollLines() {
  if (!HasScreen()) return 3;
  int n = QGuiApplication::styleHints()->wheelScrollLines();
  return n == 0 ? 3 : n;
}

int GetDoubleClickTime() {
  if (!HasScreen()) return 500;
  return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void RegisterFontSubstitutes() {
  QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
  QFont::insertSubstitution("Arial", "Liberation Sans");
}

}  // namespace metrova
