// The open and save dialogs for poem files.
//
// One file type ("txt (*.txt)"), the extension added to a typed name that
// has none, and for saving a Spanish question before an existing file is
// replaced (through MessageBox, so tests answer it too).
//
// Tests choose without a window: SetNextFileName queues the path the next
// dialog returns ("" for a cancelled dialog); in headless mode (MessageBox's)
// a dialog with nothing queued is cancelled.
#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace metrova {

// bOpen: an open dialog, else a save dialog. Returns the chosen full path,
// or "" when cancelled.
QString PromptFile(QWidget* pParent, bool bOpen, const QString& strTitle, const QString& strFolder);

// The dialog PromptFile shows, not shown yet (the caller owns it). Its name
// field starts as "*.txt"; a name with a wildcard lists the files it
// matches instead of being chosen.
QFileDialog* CreateFileDialog(QWidget* pParent, bool bOpen, const QString& strTitle, const QString& strFolder);

// --- The test hook
void SetNextFileName(const QString& strPath);
// Title and initial folder of the last dialog asked for.
QString LastFileDialogTitle();
QString LastFileDialogFolder();

}  // namespace metrova
