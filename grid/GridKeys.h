// Keys as the grid and its editor handle them: the desktop's virtual key
// codes, and the split of one Qt key event into its key and the characters
// it types. Qt delivers both in one event; the grid handles the key first
// and then each character, as a message loop would.
//
// Who owns which key. A key press goes, in this order, to:
//   1. the main window (app/MetrovaDlg, its command table), before any
//      control: F3 to F11 with any modifier; Ctrl+A, B, E, F, G, H, K, N, P.
//      With no verse being edited it also takes Enter, Shift+Insert,
//      Ctrl+Insert, Ctrl+C and Ctrl+V. A key it takes goes no further.
//   2. the verse editor (CInPlaceEdit), when a verse is being edited: text,
//      Enter, Backspace, Delete, the arrows, Home/End (Ctrl: first/last
//      verse), Page Up/Down, Tab, Esc, Ctrl+Backspace and Ctrl+L (delete the
//      verse; the context menu shows it, the window leaves it here).
//   3. the grid (CGridCtrl::OnKeyDown), otherwise: moving the focus cell,
//      F2 to edit, Ctrl+X (cut the selected cells). Its own Ctrl+A (select
//      all), Ctrl+C, Ctrl+V and Ctrl+Insert never arrive inside the
//      program's window: layer 1 takes them first. They serve a grid used
//      on its own (the tests).
#pragma once

#include <string>

class QKeyEvent;

constexpr unsigned VK_BACK = 0x08;
constexpr unsigned VK_TAB = 0x09;
constexpr unsigned VK_RETURN = 0x0D;
constexpr unsigned VK_SHIFT = 0x10;
constexpr unsigned VK_CONTROL = 0x11;
constexpr unsigned VK_MENU = 0x12;
constexpr unsigned VK_ESCAPE = 0x1B;
constexpr unsigned VK_SPACE = 0x20;
constexpr unsigned VK_PRIOR = 0x21;
constexpr unsigned VK_NEXT = 0x22;
constexpr unsigned VK_END = 0x23;
constexpr unsigned VK_HOME = 0x24;
constexpr unsigned VK_LEFT = 0x25;
constexpr unsigned VK_UP = 0x26;
constexpr unsigned VK_RIGHT = 0x27;
constexpr unsigned VK_DOWN = 0x28;
constexpr unsigned VK_INSERT = 0x2D;
constexpr unsigned VK_DELETE = 0x2E;
constexpr unsigned VK_F1 = 0x70;
constexpr unsigned VK_F2 = 0x71;
// Keys of letters outside A to Z (ñ, ç, accents...): one code for all.
constexpr unsigned VK_OEM_OTHER = 0xC0;

// The virtual key of the event; 0 when it names none.
unsigned VirtualKeyFromEvent(const QKeyEvent* pEvent);

// The characters the event types, as Windows-1252 bytes: control characters
// for Backspace (8, or 0x7F with Ctrl), Tab (9), Enter (13), Esc (27) and
// Ctrl+letter (1 to 26); printable text otherwise, with '?' for what
// Windows-1252 cannot hold. Empty for keys that type nothing and for Alt
// combinations, which belong to menus.
std::string TypedChars(const QKeyEvent* pEvent);
