// The web page command's address: the setting, else the guide installed
// with the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "app/PaginaWeb.h"

using namespace metrova;

namespace {

class PaginaWebTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    // The program's folder is a bin/ inside the temporary directory, so share/ beside it stands
    // where an installed guide would be.
    m_strPrograma = m_dir.path() + "/bin/";
    QDir().mkpath(m_strPrograma);
  }
  QString Crea(const QString& relativa) {
    const QString ruta = m_dir.path() + "/" + relativa;
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    f.close();
    // The canonical path, with any symlink in the temporary path resolved, is the form the
    // expected URLs are built from.
    return QFileInfo(ruta).canonicalFilePath();
  }
  QTemporaryDir m_dir;
  QString m_strPrograma;
};

TEST_F(PaginaWebTest, GuideBesideTheProgramOrInstalled) {
  EXPECT_TRUE(GuiaDeUso(m_strPrograma).isEmpty());
  const QString instalada = Crea("share/metrova/guia/index.html");
  // With no guide in bin/, the one under share/metrova/guia, one level above the program's folder,
  // is found.
  EXPECT_EQ(GuiaDeUso(m_strPrograma), QUrl::fromLocalFile(instalada));
  const QString junto = Crea("bin/guia/index.html");
  // Once both exist, the guide beside the program takes precedence over the installed one.
  EXPECT_EQ(GuiaDeUso(m_strPrograma), QUrl::fromLocalFile(junto));
}

TEST_F(PaginaWebTest, SettingWinsOverTheGuide) {
  const QString guia = Crea("bin/guia/index.html");
  QSettings settings(m_dir.path() + "/metrova.conf", QSettings::IniFormat);
  EXPECT_EQ(PaginaWeb(settings, m_strPrograma), QUrl::fromLocalFile(guia));
  settings.setValue("Configuracion/PaginaWeb", "  https://example.org/versos  ");
  // The surrounding spaces of the setting are dropped from the address.
  EXPECT_EQ(PaginaWeb(settings, m_strPrograma), QUrl("https://example.org/versos"));
  settings.setValue("Configuracion/PaginaWeb", "");
  // An empty setting counts as none, so the guide is used again.
  EXPECT_EQ(PaginaWeb(settings, m_strPrograma), QUrl::fromLocalFile(guia));
}

}  // namespace
