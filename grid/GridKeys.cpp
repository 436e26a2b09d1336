/*
 * Turns one Qt key event into the two things the grid consumes in turn. VirtualKeyFromEvent gives
 * the desktop virtual-key code, and TypedChars gives the bytes the key types. Both try the named
 * keys first and then fall back to code ranges or to the event's text.
 */
#include "grid/GridKeys.h"

#include <QKeyEvent>

#include "platform/QtText.h"

unsigned VirtualKeyFromEvent(const QKeyEvent* pEvent) {
  const int nKey = pEvent->key();
  switch (nKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: break;
  }
  // Qt's codes for digits and capital letters equal their character codes, and the virtual keys
  // for these keys use the same codes, so they pass through unchanged.
  if (nKey >= Qt::Key_0 && nKey <= Qt::Key_9) return static_cast<unsigned>(nKey);
  if (nKey >= Qt::Key_A && nKey <= Qt::Key_Z) return static_cast<unsigned>(nKey);
  // Function keys run in one unbroken sequence in both code sets, so F5 maps to VK_F1 + 4.
  if (nKey >= Qt::Key_F1 && nKey <= Qt::Key_F24) return VK_F1 + static_cast<unsigned>(nKey - Qt::Key_F1);
  // Any other named key, such as an accented letter, falls to the one shared code.
  if (nKey == 0 || nKey == Qt::Key_unknown) return 0;
  return VK_OEM_OTHER;
}

std::string TypedChars(const QKeyEvent* pEvent) {
  const Qt::KeyboardModifiers mods = pEvent->modifiers();
  // Alt is checked before anything else, so Alt+Enter and Alt+letter type nothing.
  if (mods & Qt::AltModifier) return {};
  const bool bCtrl = (mods & Qt::ControlModifier) != 0;
  const int nKey = pEvent->key();
  switch (nKey) {
    case Qt::Key_Backspace: return std::string(1, bCtrl ? '\x7F' : '\x08');
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return bCtrl ? std::string() : std::string(1, '\t');
    case Qt::Key_Return:
    case Qt::Key_Enter: return std::string(1, bCtrl ? '\n' : '\r');
    case Qt::Key_Escape: return std::string(1, '\x1B');
    default: break;
  }
  if (bCtrl) {
    // Ctrl+letter gives the letter's place in the alphabet: Ctrl+C gives 3.
    if (nKey >= Qt::Key_A && nKey <= Qt::Key_Z) return std::string(1, static_cast<char>(nKey - Qt::Key_A + 1));
    if (nKey == Qt::Key_BracketLeft) return std::string(1, '\x1B');
    // Other Ctrl combinations type nothing, even when the event carries text.
    return {};
  }
  // The keys that type control characters were handled above; dropping bytes below 0x20 and 0x7F
  // here keeps every other key from typing one.
  std::string text = metrova::FromQString(pEvent->text());
  std::erase_if(text, [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
  return text;
}
