// The two type faces of the windows, with the nearest installed face where they are missing.
#pragma once

#include <QFont>

namespace vantrel {

// Sizes are in pixels: the controls are laid out in pixels, so text must not grow with the
// screen's DPI setting. 9.75 pt is 13 px, 8.25 pt 11 px and 12 pt 16 px at 96 DPI.
inline constexpr int kPx975Pt = 13;
inline constexpr int kPx825Pt = 11;
inline constexpr int kPx12Pt = 16;

// Verdana, else DejaVu Sans, which shares its wide letters and large x-height.
QFont VerdanaFont(int pixelSize, bool bold = false);

// MS Sans Serif, else a plain sans face.
QFont MsSansSerifFont(int pixelSize, bool bold = false);

}  // namespace vantrel
