// The type faces of the Win32 windows, made at the window's DPI.
#include "win32/ui_fonts.h"

namespace vantrel::win32 {

namespace {

constexpr int kCentipointsPerInch = 7200;

}  // namespace

HFONT CreateUiFont(const FontChoice& choice, UINT dpi) {
  // A negative height asks for the character height itself: 9.75 pt is 13 px at 96 DPI.
  const int height = -MulDiv(choice.centipoints, static_cast<int>(dpi), kCentipointsPerInch);
  const char* face = choice.face == Face::kVerdana ? "Verdana" : "MS Sans Serif";
  return CreateFontA(height, 0, 0, 0, choice.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     VARIABLE_PITCH | FF_SWISS, face);
}

}  // namespace vantrel::win32
