#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/QtText.h"
#include "platform/System.h"

namespace metrova {

bool SetClipboardText(std::string_view cp1252) {
  if (!HasScreen()) return false;
  QClipboard* pClipboard = QGuiApplication::clipboard();
  if (!pClipboard) return false;
  pClipboard->setText(ToQString(cp1252), QClipboard::Clipboard);
  return true;
}

std::optional<std::string> GetClipboardText() {
  if (!HasScreen()) return std::nullopt;
  QClipboard* pClipboard = QGuiApplication::clipboard();
  if (!pClipboard) return std::nullopt;
  const QMimeData* pData = pClipboard->mimeData(QClipboard::Clipboard);
  if (!pData || !pData->hasText()) return std::nullopt;
  return FromQString(pData->text());
}

}  // namespace metrova
