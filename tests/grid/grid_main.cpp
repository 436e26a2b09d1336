// Widget tests run under a GUI application object without a display.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/System.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  metrova::RegisterFontSubstitutes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
