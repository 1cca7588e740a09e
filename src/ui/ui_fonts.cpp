// The two type faces of the windows, with the nearest installed face where they are missing.
#include "ui/ui_fonts.h"

#include <QStringList>

namespace vantrel {

namespace {

QFont FontOf(const QStringList& families, int pixelSize, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont VerdanaFont(int pixelSize, bool bold) {
  return FontOf({"Verdana", "DejaVu Sans", "Bitstream Vera Sans"}, pixelSize, bold);
}

QFont MsSansSerifFont(int pixelSize, bool bold) {
  return FontOf({"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans"}, pixelSize, bold);
}

}  // namespace vantrel
