// MBox1 on Windows: a RichEdit 2.0 control, written and read through its ANSI messages.
#pragma once

#include <windows.h>

#include "links/result_links.h"

namespace vantrel::win32 {

// The rich-edit window class, its library loaded. The ANSI class: RichEdit 4.1's wide one
// answers EM_GETTEXTRANGE in UTF-16 even to SendMessageA.
const char* ResultsBoxClass();

// Settings the box needs before its first line: no undo copy of every line, no length limit.
void PrepareResultsBox(HWND box);

// The box as the link lane sees it. A rich edit counts a line break as one position, so a
// link is read by position with EM_GETTEXTRANGE, never cut out of the box's whole text,
// whose line breaks are CR LF.
RichTextControl ResultsBoxControl(HWND box, HWND parent);

}  // namespace vantrel::win32
