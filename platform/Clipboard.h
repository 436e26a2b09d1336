// The desktop clipboard as plain text. The program's text is Windows-1252;
// the clipboard holds Unicode, converted here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace metrova {

// Replaces the clipboard's contents with the text; false when there is no
// clipboard to open (no GUI running), and then nothing happens.
bool SetClipboardText(std::string_view cp1252);

// The clipboard's plain text, or nothing when it offers none.
std::optional<std::string> GetClipboardText();

}  // namespace metrova
