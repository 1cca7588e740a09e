// Texts of edit and rich-edit boxes: read whole, and brought up to the board's text.
#pragma once

#include <windows.h>

#include <string>

namespace vantrel::win32 {

// The window's whole text; a rich edit gives its line breaks as CR LF.
std::string WindowText(HWND hwnd);

// Brings a box from the board text it was last given (`shown`) to `text`: only the new tail
// when the old text is its start, so a long result list is not rewritten for every line,
// and what the user typed into an editable box stays, with the new lines after it.
void ShowBoardText(HWND box, std::string& shown, const std::string& text);

}  // namespace vantrel::win32
