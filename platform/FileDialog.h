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

class QWidget;

namespace metrova {

// bOpen: an open dialog, else a save dialog. Returns the chosen full path,
// or "" when cancelled.
QString PromptFile(QWidget* pParent, bool bOpen, const QString& strTitle, const QString& strFolder);

// --- The test hook
void SetNextFileName(const QString& strPath);
// Title and initial folder of the last dialog asked for.
QString LastFileDialogTitle();
QString LastFileDialogFolder();

}  // namespace metrova
