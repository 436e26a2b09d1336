// The window tests run under a GUI application object without a display,
// and nobody is there to answer: an unanswered question returns its escape
// answer and an unchosen file dialog is cancelled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "platform/MessageBox.h"
#include "platform/System.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);  // the cache folder of tests
  metrova::RegisterFontSubstitutes();
  metrova::SetHeadless(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
