// The window program's message boxes: modal Qt boxes with one OK button.
#pragma once

#include <QMessageBox>
#include <memory>
#include <string>

namespace vantrel {

// The box for a MsgBox call: icon from the style (16, 48, 64), the application's title when
// none is given, plain text.
std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, int style,
                                            const std::string& title);

// Routes platform::MsgBox to modal Qt boxes; call on the GUI thread once QApplication exists.
void InstallMessageBoxes();

}  // namespace vantrel
