#include "app/MetrovaApp.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>
#include <cstring>

#include "app/MetrovaDlg.h"
#include "platform/System.h"

namespace {

const char* const kGrupo = "Configuracion";

QString WithSlash(QString strDir) {
  if (!strDir.isEmpty() && !strDir.endsWith(QLatin1Char('/'))) strDir += QLatin1Char('/');
  return strDir;
}

// Qt's Spanish catalog (qtbase_es) leaves some texts of the print dialog
// and its printer properties in English: they are given here, and only
// where the catalog has none.
class CTraductorQt : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* pszContexto, const char* pszTexto, const char* pszDesambigua, int n) const override {
    QString strTraducido = QTranslator::translate(pszContexto, pszTexto, pszDesambigua, n);
    if (strTraducido.isEmpty() && pszContexto && pszTexto) strTraducido = Falta(pszContexto, pszTexto);
    return strTraducido;
  }

 private:
  static QString Falta(const char* pszContexto, const char* pszTexto) {
    static const struct {
      const char* pszContexto;
      const char* pszTexto;
      const char* pszEspanol;  // UTF-8
    } kFaltan[] = {
        {"QPrintSettingsOutput", "Pages", "P\xC3\xA1ginas"},
        {"QPrintSettingsOutput", "Double Sided Printing", "Impresi\xC3\xB3n a doble cara"},
        {"QPrintSettingsOutput", "Off", "Desactivada"},
        {"QPrintSettingsOutput", "Long side binding", "Encuadernado por el lado largo"},
        {"QPrintSettingsOutput", "Short side binding", "Encuadernado por el lado corto"},
        {"QPrintSettingsOutput",
         "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
         "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         "P\xC3\xA1ginas o intervalos separados por comas; un intervalo son dos n\xC3\xBAmeros unidos por un "
         "guion. Por ejemplo, 3,5-7,9 imprime las p\xC3\xA1ginas 3, 5, 6, 7 y 9."},
        {"QPrintPropertiesWidget", "Advanced", "Avanzado"},
        {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
         "Algunas opciones est\xC3\xA1n en conflicto. Corr\xC3\xADjalas, por favor."},
    };
    for (const auto& f : kFaltan)
      if (std::strcmp(f.pszContexto, pszContexto) == 0 && std::strcmp(f.pszTexto, pszTexto) == 0)
        return QString::fromUtf8(f.pszEspanol);
    return QString();
  }
};

}  // namespace

// The user's settings store: ~/.config/Metrova/Metrova.conf on Linux.
QSettings CMetrovaApp::OpenSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Metrova"), QStringLiteral("Metrova"));
}

CMetrovaApp::CMetrovaApp() = default;
CMetrovaApp::~CMetrovaApp() = default;

QTranslator* CMetrovaApp::InstallSpanish(const QString& strDir) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  auto* pTranslator = new CTraductorQt(QCoreApplication::instance());
  if (!pTranslator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"), strDir) ||
      !QCoreApplication::installTranslator(pTranslator)) {
    delete pTranslator;
    return nullptr;
  }
  return pTranslator;
}

int CMetrovaApp::InitInstance(const QString& strPoema) {
  // Without Qt's translations the program still runs; only the standard
  // dialogs' own texts are then in English.
  InstallSpanish(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  metrova::RegisterFontSubstitutes();

  LoadSettings();
  CMetrovaDlg dlg(*this);
  if (!strPoema.isEmpty()) {
    dlg.InitDialog();
    dlg.OpenPoema(strPoema);
  }
  dlg.DoModal();
  return 0;
}

void CMetrovaApp::LoadSettings() {
  QSettings settings = OpenSettings();
  settings.beginGroup(QLatin1String(kGrupo));
  bool bOk = false;
  const int nHiato = settings.value(QStringLiteral("HiatoCesura"), 1).toInt(&bOk);
  m_nHiatoCesura = bOk ? nHiato : 1;
  m_strDirInput = WithSlash(settings.value(QStringLiteral("Directorio_Input")).toString());
  if (m_strDirInput.isEmpty()) m_strDirInput = GetDefaultFolder();
  m_strDirOutput = WithSlash(settings.value(QStringLiteral("Directorio_Output")).toString());
  if (m_strDirOutput.isEmpty()) m_strDirOutput = GetDefaultFolder();
}

void CMetrovaApp::WriteSetting(const char* pszName, const QVariant& value) {
  QSettings settings = OpenSettings();
  settings.beginGroup(QLatin1String(kGrupo));
  settings.setValue(QLatin1String(pszName), value);
  settings.endGroup();
  settings.sync();  // at once: a crash later must not lose it
}

void CMetrovaApp::SetHiatoCesura(int nValue) {
  m_nHiatoCesura = nValue;
  WriteSetting("HiatoCesura", nValue);
}

void CMetrovaApp::SetDirInput(const QString& strDir) {
  m_strDirInput = strDir;
  WriteSetting("Directorio_Input", strDir);
}

void CMetrovaApp::SetDirOutput(const QString& strDir) {
  m_strDirOutput = strDir;
  WriteSetting("Directorio_Output", strDir);
}

QString CMetrovaApp::GetModuleFolder() { return WithSlash(QCoreApplication::applicationDirPath()); }

QString CMetrovaApp::GetDefaultFolder() {
  QString strDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (strDir.isEmpty() || !QDir(strDir).exists()) strDir = QDir::homePath();
  return WithSlash(strDir);
}
