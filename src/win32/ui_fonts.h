// The type faces of the Win32 windows, made at the window's DPI.
#pragma once

#include <windows.h>

#include <tuple>

namespace vantrel::win32 {

enum class Face { kVerdana, kMsSansSerif };

struct FontChoice {
  Face face;
  int centipoints;  // 9.75 pt is 975
  bool bold;
  // The order of the fonts a window keeps.
  bool operator<(const FontChoice& other) const {
    return std::tie(face, centipoints, bold) < std::tie(other.face, other.centipoints, other.bold);
  }
};

inline constexpr FontChoice kVerdana975{Face::kVerdana, 975, false};
inline constexpr FontChoice kVerdana825{Face::kVerdana, 825, false};
inline constexpr FontChoice kVerdana12Bold{Face::kVerdana, 1200, true};
inline constexpr FontChoice kMsSansSerif825{Face::kMsSansSerif, 825, false};
inline constexpr FontChoice kMsSansSerif825Bold{Face::kMsSansSerif, 825, true};

// A new font the caller deletes. Where a face is missing the font mapper takes the nearest
// proportional sans face, as the pitch and family ask.
HFONT CreateUiFont(const FontChoice& choice, UINT dpi);

}  // namespace vantrel::win32
