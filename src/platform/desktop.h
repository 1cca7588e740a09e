// Desktop services every window and the console program share: message boxes and the time text.
#pragma once

#include <functional>
#include <string>

namespace vantrel::platform {

// Message box styles, with their Win32 values.
inline constexpr int kMbIconError = 16;
inline constexpr int kMbIconWarning = 48;
inline constexpr int kMbIconInformation = 64;

inline constexpr const char* kAppTitle = "Vantrel Scanner";

// A modal box with one OK button; an empty title shows kAppTitle.
using MessageBoxHandler =
    std::function<void(const std::string& text, int style, const std::string& title)>;

// A box as the line "title: text" on stderr, as headless runs and console programs show it.
void PrintMessageBox(const std::string& text, int style, const std::string& title);

// The box a process shows until a handler is set: PrintMessageBox, or MessageBoxA on Windows
// for a program with nowhere to print.
void SystemMessageBox(const std::string& text, int style, const std::string& title);

// The window installs real boxes; tests capture them; null restores SystemMessageBox.
void SetMessageBoxHandler(MessageBoxHandler handler);
void MsgBox(const std::string& text, int style, const std::string& title = {});

// The local time of day in the user's long time format.
std::string TimeText();

// The running program's own file, for the remedy a permission message names.
std::string ProgramPath();

}  // namespace vantrel::platform
