// The program speaks Spanish, also in the dialogs Qt draws: the file, print
// and message dialogs, their keyboard letters, and the file dialog's name
// field, which starts as the pattern of the files it lists.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "VentanaFixture.h"

namespace {

// Qt's own Spanish texts for as long as the object lives.
class CEspanol {
 public:
  explicit CEspanol(const QString& strDir) : m_pTranslator(CMetrovaApp::InstallSpanish(strDir)) {}
  ~CEspanol() {
    if (m_pTranslator) QCoreApplication::removeTranslator(m_pTranslator);
    delete m_pTranslator;
    QLocale::setDefault(QLocale::c());
  }
  CEspanol(const CEspanol&) = delete;
  CEspanol& operator=(const CEspanol&) = delete;
  bool Cargado() const { return m_pTranslator != nullptr; }

 private:
  QTranslator* m_pTranslator;
};

QString Texto(QWidget& dlg, const char* pszNombre) {
  const QLabel* pLabel = dlg.findChild<QLabel*>(QLatin1String(pszNombre));
  return pLabel ? pLabel->text() : QStringLiteral("(no está)");
}

TEST(Idioma, QtDialogsSpeakSpanish) {
  CEspanol espanol(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  ASSERT_TRUE(espanol.Cargado()) << "Qt's Spanish texts (qt6-translations-l10n) are not installed";
  EXPECT_EQ(QLocale().language(), QLocale::Spanish);

  QTemporaryDir dir;
  std::unique_ptr<QFileDialog> pDlg(
      metrova::CreateFileDialog(nullptr, true, QStringLiteral("Abrir poema"), dir.path()));
  EXPECT_EQ(Texto(*pDlg, "lookInLabel"), QStringLiteral("Ver en:"));
  EXPECT_EQ(Texto(*pDlg, "fileNameLabel"), QStringLiteral("&Nombre de fichero:"));
  const QDialogButtonBox* pBotones = pDlg->findChild<QDialogButtonBox*>();
  ASSERT_NE(pBotones, nullptr);
  EXPECT_EQ(pBotones->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
  // The file dialog's message for a name that is not there, and the print
  // dialog's title.
  const char* const kNoEsta = "%1\nFile not found.\nPlease verify the correct file name was given.";
  EXPECT_NE(QCoreApplication::translate("QFileDialog", kNoEsta), QLatin1String(kNoEsta));
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
}

// Qt's Spanish catalog lacks a few texts of the print dialog ("Pages",
// the printer properties' "Advanced" tab, the two-sided options): the
// program gives them, in the dialog as built.
TEST(Idioma, ThePrintDialogHasNoEnglishLeft) {
  CEspanol espanol(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  ASSERT_TRUE(espanol.Cargado());
  QPrinter printer;
  QPrintDialog dlg(&printer);
  const auto* pPaginas = dlg.findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
  ASSERT_NE(pPaginas, nullptr) << "Qt's print dialog has no page-list choice";
  EXPECT_EQ(pPaginas->text(), QStringLiteral("P\u00e1ginas"));
  const char* const kIngles[] = {"Pages", "Advanced",          "Double Sided Printing",
                                 "Off",   "Long side binding", "Short side binding"};
  for (QWidget* pHijo : dlg.findChildren<QWidget*>()) {
    QString strTexto;
    if (auto* pBoton = qobject_cast<QAbstractButton*>(pHijo)) strTexto = pBoton->text();
    if (auto* pGrupo = qobject_cast<QGroupBox*>(pHijo)) strTexto = pGrupo->title();
    for (const char* pszIngles : kIngles)
      EXPECT_NE(strTexto, QLatin1String(pszIngles)) << pHijo->objectName().toStdString();
  }
  // The properties' tab, made when the dialog opens them.
  EXPECT_EQ(QCoreApplication::translate("QPrintPropertiesWidget", "Advanced"), QStringLiteral("Avanzado"));
  // What the catalog has stays its own.
  EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Copies"), QStringLiteral("Copias"));
  EXPECT_EQ(QCoreApplication::translate("QPrintSettingsOutput", "Sin traducir"), QStringLiteral("Sin traducir"));
}

// The message boxes' buttons answer to their letters: S for Sí, N for No.
TEST(Idioma, MessageBoxButtonsAnswerToTheirLetters) {
  const struct {
    Qt::Key key;
    unsigned nTipo;
    int nRespuesta;
  } casos[] = {{Qt::Key_S, metrova::MB_YESNO, metrova::IDYES},
               {Qt::Key_N, metrova::MB_YESNO, metrova::IDNO},
               {Qt::Key_C, metrova::MB_YESNOCANCEL, metrova::IDCANCEL},
               {Qt::Key_A, metrova::MB_OK, metrova::IDOK}};
  for (const auto& c : casos) {
    std::unique_ptr<QMessageBox> pBox(
        metrova::CreateMessageBox(nullptr, QStringLiteral("¿Seguir?"), c.nTipo | metrova::MB_ICONQUESTION));
    pBox->open();
    QTest::keyClick(pBox.get(), c.key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pBox->clickedButton() != nullptr; }, 2000)) << c.key;
    EXPECT_EQ(pBox->clickedButton()->property("respuesta").toInt(), c.nRespuesta) << c.key;
  }
}

// Without Qt's translations the program still starts, and works.
TEST(Idioma, WithoutQtsTranslationsTheProgramStillStarts) {
  QTemporaryDir vacio;
  CEspanol espanol(vacio.path());
  EXPECT_FALSE(espanol.Cargado());
  QTemporaryDir config;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
  CMetrovaApp app;
  app.LoadSettings();
  CMetrovaDlg dlg(app);
  dlg.show();
  QApplication::processEvents();
  ASSERT_TRUE(dlg.IsEditorActive());
  QTest::keyClicks(dlg.GetGrid().GetEditWnd(), QStringLiteral("mar"));
  EXPECT_EQ(dlg.GetGrid().GetItemText(1, 1), "mar");
}

// The name field starts as "*.txt"; Enter on a pattern lists what it
// matches and chooses nothing, and a name then chosen gets ".txt".
TEST(Idioma, FileNameStartsAsThePatternAndAPatternIsNoChoice) {
  QTemporaryDir dir;
  std::unique_ptr<QFileDialog> pDlg(
      metrova::CreateFileDialog(nullptr, false, QStringLiteral("Salvar poema"), dir.path()));
  pDlg->open();
  QApplication::processEvents();
  auto* pNombre = pDlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(pNombre, nullptr);
  EXPECT_EQ(pNombre->text(), QStringLiteral("*.txt"));
  QTest::keyClick(pNombre, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(pDlg->isVisible());
  EXPECT_EQ(pDlg->result(), 0);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("*.txt"))));

  pNombre->clear();
  QTest::keyClicks(pNombre, QStringLiteral("poema"));
  QTest::keyClick(pNombre, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(pDlg->result(), QDialog::Accepted);
  ASSERT_EQ(pDlg->selectedFiles().size(), 1);
  EXPECT_EQ(pDlg->selectedFiles().front(), dir.filePath(QStringLiteral("poema.txt")));
}

}  // namespace
