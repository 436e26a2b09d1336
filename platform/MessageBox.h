// Every modal question and message of the program goes through here: a
// message box with the program's Spanish texts and Spanish buttons.
//
// Tests answer without a window: SetNextAnswer queues the answer of the
// next box, and in headless mode a box nobody answered returns its escape
// answer (Cancelar, No or Aceptar) at once instead of waiting for a person.
// Every box shown or answered is remembered, so a test can see what was
// asked.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QAction;
class QDialog;
class QMenu;
class QMessageBox;
class QPoint;
class QUrl;
class QWidget;

namespace metrova {

// Buttons and icon, combined with |.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows text in a box titled "Metrova" and returns the button pressed.
int MessageBox(QWidget* pParent, const QString& strText, unsigned nType = MB_OK);
// The box MessageBox shows, not shown yet (the caller owns it); each
// button's property "respuesta" holds its answer.
QMessageBox* CreateMessageBox(QWidget* pParent, const QString& strText, unsigned nType);

// Shows the menu at pos until the user chooses or dismisses it; the chosen
// action, or null.
QAction* TrackPopupMenu(QMenu& menu, const QPoint& pos);

// Runs a dialog modally; its result code.
int RunModal(QDialog& dlg);

// Opens a document with the desktop's program for it; false when none could
// be started.
bool OpenDocument(const QString& strPath);
// Hands an address to the desktop's handler for it (the web browser for a
// web page) as it is; no command line is built from it.
bool OpenUrl(const QUrl& url);

// --- The test hook
// The answer of the next box; answers are used in the order queued.
void SetNextAnswer(int nAnswer);
// Unanswered boxes return their escape answer instead of showing.
void SetHeadless(bool bHeadless);
bool IsHeadless();
// The texts of the boxes asked since the last ClearAsked, and their types
// (buttons and icon) in the same order.
const QStringList& AskedMessages();
const std::vector<unsigned>& AskedTypes();
// Forgets what was asked and drops the answers and menu choices queued.
void ClearAsked();
// The id (the action's data) the next popup menu returns; 0 dismisses it.
void SetNextMenuChoice(int nID);
// The texts of the last popup menu's entries ("" for a separator).
const QStringList& LastMenuEntries();
// The titles of the dialogs run modally since the last ClearAsked.
const QStringList& RunDialogs();
// The documents opened (in headless mode: only recorded).
const QStringList& OpenedDocuments();
// In headless mode, whether a program opens the documents and addresses
// (true until set; ClearAsked sets it back).
void SetDocumentsOpen(bool bOpen);
// Answers queued but not used yet (a test that queued too many is wrong).
int PendingAnswers();

}  // namespace metrova
