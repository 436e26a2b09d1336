// Widget tests need one application object, without a display, with the
// program's font substitutes registered as the program does at start-up.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/System.h"

namespace {

class CQtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char arg0[] = "test_chrome";
    static char* argv[] = {arg0, nullptr};
    m_pApp = new QApplication(argc, argv);
    metrova::RegisterFontSubstitutes();
  }
  void TearDown() override {
    delete m_pApp;
    m_pApp = nullptr;
  }

 private:
  QApplication* m_pApp = nullptr;
};

const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CQtEnvironment);

}  // namespace
