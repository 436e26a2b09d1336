// The window tests on a screen of 1600 x 900 pixels, the size of many
// laptops, without a display: the grid's rows and columns are twice their
// nominal size there, as they are for many users.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "platform/MessageBox.h"
#include "platform/System.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" METROVA_PANTALLA_GRANDE);
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  metrova::RegisterFontSubstitutes();
  metrova::SetHeadless(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
