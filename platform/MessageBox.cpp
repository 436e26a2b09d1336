#include "platform/MessageBox.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace metrova {
namespace {

std::deque<int> g_answers;
bool g_bHeadless = false;
QStringList g_asked;
std::vector<unsigned> g_types;
bool g_bDocumentsOpen = true;
std::deque<int> g_menuChoices;
QStringList g_menuEntries;
QStringList g_dialogs;
QStringList g_documents;

// The property of a box's button that holds its answer.
const char* const kRespuesta = "respuesta";

// The answer Esc or the close box gives.
int EscapeAnswer(unsigned nButtons) {
  switch (nButtons) {
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}

QMessageBox::Icon IconOf(unsigned nType) {
  switch (nType & 0xF0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

int MessageBox(QWidget* pParent, const QString& strText, unsigned nType) {
  g_asked.push_back(strText);
  g_types.push_back(nType);
  const unsigned nButtons = nType & 0xF;
  if (!g_answers.empty()) {
    const int nAnswer = g_answers.front();
    g_answers.pop_front();
    return nAnswer;
  }
  if (g_bHeadless) return EscapeAnswer(nButtons);

  std::unique_ptr<QMessageBox> pBox(CreateMessageBox(pParent, strText, nType));
  pBox->exec();
  if (const QAbstractButton* pClicked = pBox->clickedButton()) return pClicked->property(kRespuesta).toInt();
  return EscapeAnswer(nButtons);
}

QMessageBox* CreateMessageBox(QWidget* pParent, const QString& strText, unsigned nType) {
  const unsigned nButtons = nType & 0xF;
  auto* pBox = new QMessageBox(IconOf(nType), QStringLiteral("Metrova"), strText, QMessageBox::NoButton, pParent);
  // Our own buttons, so that they read in Spanish whatever Qt's language;
  // each answers to its underlined letter (S, N, C, A), as in any box.
  struct SButton {
    const char* pszText;
    QMessageBox::ButtonRole role;
    int nAnswer;
  };
  static const SButton kYes{"&S\xC3\xAD", QMessageBox::YesRole, IDYES};
  static const SButton kNo{"&No", QMessageBox::NoRole, IDNO};
  static const SButton kCancel{"&Cancelar", QMessageBox::RejectRole, IDCANCEL};
  static const SButton kOk{"&Aceptar", QMessageBox::AcceptRole, IDOK};
  std::vector<SButton> buttons;
  if (nButtons == MB_YESNOCANCEL)
    buttons = {kYes, kNo, kCancel};
  else if (nButtons == MB_YESNO)
    buttons = {kYes, kNo};
  else
    buttons = {kOk};

  std::vector<QPushButton*> made;
  for (const SButton& b : buttons) {
    QPushButton* pButton = pBox->addButton(QString::fromUtf8(b.pszText), b.role);
    pButton->setProperty(kRespuesta, b.nAnswer);
    made.push_back(pButton);
  }
  pBox->setDefaultButton(made.front());
  pBox->setEscapeButton(made.back());
  return pBox;
}

QAction* TrackPopupMenu(QMenu& menu, const QPoint& pos) {
  g_menuEntries.clear();
  for (const QAction* pAction : menu.actions())
    g_menuEntries.push_back(pAction->isSeparator() ? QString() : pAction->text());
  if (!g_menuChoices.empty() || g_bHeadless) {
    int nID = 0;
    if (!g_menuChoices.empty()) {
      nID = g_menuChoices.front();
      g_menuChoices.pop_front();
    }
    for (QAction* pAction : menu.actions())
      if (nID && !pAction->isSeparator() && pAction->data().toInt() == nID) return pAction;
    return nullptr;
  }
  return menu.exec(pos);
}

int RunModal(QDialog& dlg) {
  g_dialogs.push_back(dlg.windowTitle());
  if (g_bHeadless) return QDialog::Rejected;
  return dlg.exec();
}

bool OpenDocument(const QString& strPath) {
  g_documents.push_back(strPath);
  if (g_bHeadless) return g_bDocumentsOpen;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(strPath));
}

bool OpenUrl(const QUrl& url) {
  if (!url.isValid() || url.isEmpty()) return false;
  g_documents.push_back(url.toString());
  if (g_bHeadless) return g_bDocumentsOpen;
  return QDesktopServices::openUrl(url);
}

const QStringList& OpenedDocuments() { return g_documents; }
void SetDocumentsOpen(bool bOpen) { g_bDocumentsOpen = bOpen; }

void SetNextMenuChoice(int nID) { g_menuChoices.push_back(nID); }
const QStringList& LastMenuEntries() { return g_menuEntries; }
const QStringList& RunDialogs() { return g_dialogs; }

void SetNextAnswer(int nAnswer) { g_answers.push_back(nAnswer); }
void SetHeadless(bool bHeadless) { g_bHeadless = bHeadless; }
bool IsHeadless() { return g_bHeadless; }
const QStringList& AskedMessages() { return g_asked; }
const std::vector<unsigned>& AskedTypes() { return g_types; }
void ClearAsked() {
  g_asked.clear();
  g_types.clear();
  g_bDocumentsOpen = true;
  g_dialogs.clear();
  g_documents.clear();
  g_answers.clear();
  g_menuChoices.clear();
}
int PendingAnswers() { return static_cast<int>(g_answers.size()); }

}  // namespace metrova
