// The main window as the user gets it, shown without a display, with its
// settings in a folder of its own and every question answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/MetrovaApp.h"
#include "app/MetrovaDlg.h"
#include "grid/InPlaceEdit.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

class Ventana : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_config.isValid());
    ASSERT_TRUE(m_files.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    metrova::ClearAsked();
    SetUpSettings();
    m_pApp = std::make_unique<CMetrovaApp>();
    m_pApp->LoadSettings();
    m_pDlg = std::make_unique<CMetrovaDlg>(*m_pApp);
    m_pDlg->InitDialog();
    m_pDlg->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    EXPECT_EQ(metrova::PendingAnswers(), 0) << "answers queued but never asked for";
    m_pDlg.reset();
    m_pApp.reset();
  }
  // Settings stored before the program starts.
  virtual void SetUpSettings() {}

  CMetrovaDlg& Dlg() { return *m_pDlg; }
  CGridCtrl& Grid() { return m_pDlg->GetGrid(); }
  CInPlaceEdit* Editor() { return Grid().GetEditWnd(); }
  int Versos() { return Grid().GetRowCount() - 1; }
  std::string Text(int r, int c) { return Grid().GetItemText(r, c); }
  std::string Path(const char* pszName) { return (m_files.path() + "/" + pszName).toStdString(); }

  // Replaces the poem, as pasting it would, and leaves it unmodified.
  void Load(const std::vector<std::string>& versos) {
    Dlg().LoadVersos(versos);
    Grid().SetModified(false, -1, -1);
  }
  void Key(int nKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* pFocus = QApplication::focusWidget();
    QTest::keyClick(pFocus ? pFocus : m_pDlg.get(), static_cast<Qt::Key>(nKey), mods);
  }
  // Types text into the editor, letters beyond ASCII included.
  void Type(const QString& strText) {
    for (QChar ch : strText) {
      if (ch.unicode() < 128)
        QTest::keyClicks(Editor(), QString(ch));
      else
        QTest::sendKeyEvent(QTest::Click, Editor(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
  QPoint CellCenter(int r, int c) {
    CRect rc;
    EXPECT_TRUE(Grid().GetCellRect(r, c, rc));
    return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }

  QTemporaryDir m_config;
  QTemporaryDir m_files;
  std::unique_ptr<CMetrovaApp> m_pApp;
  std::unique_ptr<CMetrovaDlg> m_pDlg;
};
