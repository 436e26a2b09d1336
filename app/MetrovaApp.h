// CMetrovaApp: the program. It keeps the three stored settings and runs the
// main window; when the window closes, the program ends.
//
// The settings live in the user's settings store (QSettings: a file in the
// user's configuration folder on Linux), group "Configuracion", and are
// written at once on each change; nothing is saved at exit.
//
//   HiatoCesura        int     1   the option "Hiato entre coma"
//   Directorio_Input   string  ""  the folder the open dialog starts in
//   Directorio_Output  string  ""  the folder the save dialog starts in
//
// An empty or missing folder means the user's documents folder (the
// program's own folder is read-only once installed, and no place for
// poems); that default is not written back.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

class QTranslator;

class CMetrovaApp {
 public:
  int m_nHiatoCesura = 1;
  QString m_strDirInput;
  QString m_strDirOutput;

  CMetrovaApp();
  ~CMetrovaApp();
  CMetrovaApp(const CMetrovaApp&) = delete;
  CMetrovaApp& operator=(const CMetrovaApp&) = delete;

  // Start-up after the QApplication exists: fonts, translations, settings,
  // then the main window, modally. strPoema: a poem file to open at start,
  // or "". Returns the program's exit code.
  int InitInstance(const QString& strPoema = QString());

  void LoadSettings();
  void SetHiatoCesura(int nValue);
  void SetDirInput(const QString& strDir);
  void SetDirOutput(const QString& strDir);

  // The program speaks Spanish: Spanish is the default locale, and Qt's own
  // Spanish texts (qtbase_es, for the file, print and message dialogs) are
  // loaded from strDir and installed, with the few texts of the print
  // dialog that catalog lacks. Returns the installed translator, or null
  // when the texts are not there.
  static QTranslator* InstallSpanish(const QString& strDir);

  // The user's settings store.
  static QSettings OpenSettings();
  // The folder of the executable, ending with "/".
  static QString GetModuleFolder();
  // Where file dialogs start when no folder is stored: the documents
  // folder, else home; ending with "/".
  static QString GetDefaultFolder();

 private:
  void WriteSetting(const char* pszName, const QVariant& value);
};
