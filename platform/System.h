// What the program asks of the desktop: system colours, the message font,
// the wheel and double-click settings. Each works without a running GUI
// (models and their tests), falling back to fixed classic values.
#pragma once

#include "platform/Types.h"

namespace metrova {

// True when a GUI application object exists, so fonts can be measured and
// windows made.
bool HasScreen();

COLORREF GetSysColor(ESysColor nIndex);

// The font of message boxes, as a description with a negative (character)
// height in pixels.
LOGFONT GetMessageFont();

// Lines scrolled per wheel notch; 3 when the desktop gives none.
int GetWheelScrollLines();

// Milliseconds within which a second click makes a double click.
int GetDoubleClickTime();

// Registers the substitutes of the fonts the program asks for by name
// ("Comic Sans MS", "Arial") among those installed here. Call once after
// the application object exists.
void RegisterFontSubstitutes();

}  // namespace metrova
