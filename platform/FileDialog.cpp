#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <deque>
#include <memory>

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

// A file name with a wildcard ("*.txt", as the name field starts) is a
// pattern to list, not a file: Enter shows the files it matches and the
// dialog stays open.
class CPoemaFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList files = selectedFiles();
    const QString strName = files.isEmpty() ? QString() : QFileInfo(files.front()).fileName();
    if (!strName.contains(QLatin1Char('*')) && !strName.contains(QLatin1Char('?'))) {
      QFileDialog::accept();
      return;
    }
    for (const QString& strFilter : nameFilters()) {
      if (strFilter == strName || strFilter.endsWith(QLatin1Char('(') + strName + QLatin1Char(')'))) {
        selectNameFilter(strFilter);
        return;
      }
    }
    setNameFilters(nameFilters() << strName);
    selectNameFilter(strName);
  }
};

QString AskPath(QWidget* pParent, bool bOpen, const QString& strTitle, const QString& strFolder) {
  if (!g_paths.empty()) {
    QString strPath = g_paths.front();
    g_paths.pop_front();
    return bOpen ? strPath : WithExtension(strPath);
  }
  if (IsHeadless()) return QString();

  std::unique_ptr<QFileDialog> pDlg(CreateFileDialog(pParent, bOpen, strTitle, strFolder));
  if (pDlg->exec() != QDialog::Accepted || pDlg->selectedFiles().isEmpty()) return QString();
  return pDlg->selectedFiles().front();
}

}  // namespace

QFileDialog* CreateFileDialog(QWidget* pParent, bool bOpen, const QString& strTitle, const QString& strFolder) {
  auto* pDlg = new CPoemaFileDialog(pParent, strTitle, strFolder, QStringLiteral("txt (*.txt)"));
  pDlg->setAcceptMode(bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  pDlg->setFileMode(bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  pDlg->setDefaultSuffix(QStringLiteral("txt"));
  // We ask ourselves, in Spanish, before replacing a file.
  pDlg->setOption(QFileDialog::DontConfirmOverwrite, true);
  // The name field starts as the pattern of the files shown.
  pDlg->selectFile(QStringLiteral("*.txt"));
  return pDlg;
}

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
