#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <deque>

#include "platform/MessageBox.h"

namespace metrova {
namespace {

std::deque<QString> g_paths;
QString g_strLastTitle;
QString g_strLastFolder;

// A typed name without an extension gets ".txt", as the dialog would add.
QString WithExtension(const QString& strPath) {
  if (strPath.isEmpty() || !QFileInfo(strPath).suffix().isEmpty()) return strPath;
  return strPath + QStringLiteral(".txt");
}

QString AskPath(QWidget* pParent, bool bOpen, const QString& strTitle, const QString& strFolder) {
  if (!g_paths.empty()) {
    QString strPath = g_paths.front();
    g_paths.pop_front();
    return bOpen ? strPath : WithExtension(strPath);
  }
  if (IsHeadless()) return QString();

  QFileDialog dlg(pParent, strTitle, strFolder, QStringLiteral("txt (*.txt)"));
  dlg.setAcceptMode(bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dlg.setFileMode(bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dlg.setDefaultSuffix(QStringLiteral("txt"));
  // We ask ourselves, in Spanish, before replacing a file.
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
  return dlg.selectedFiles().front();
}

}  // namespace

QString PromptFile(QWidget* pParent, bool bOpen, const QString& strTitle, const QString& strFolder) {
  g_strLastTitle = strTitle;
  g_strLastFolder = strFolder;
  for (;;) {
    const QString strPath = AskPath(pParent, bOpen, strTitle, strFolder);
    if (strPath.isEmpty() || bOpen || !QFileInfo::exists(strPath)) return strPath;
    const QString strQuestion =
        QStringLiteral("%1 ya existe.\n¿Desea reemplazarlo?").arg(QFileInfo(strPath).fileName());
    const int nAnswer = MessageBox(pParent, strQuestion, MB_YESNO | MB_ICONEXCLAMATION);
    if (nAnswer == IDYES) return strPath;
    // No: choose again, as the dialog itself would let the user do.
    if (IsHeadless() && g_paths.empty()) return QString();
  }
}

void SetNextFileName(const QString& strPath) { g_paths.push_back(strPath); }
QString LastFileDialogTitle() { return g_strLastTitle; }
QString LastFileDialogFolder() { return g_strLastFolder; }

}  // namespace metrova
