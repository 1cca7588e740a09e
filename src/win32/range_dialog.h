// The range dialog on Windows: Automatic or a typed manual range, checked on OK and stored.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "scan/range_check.h"
#include "scan/search_records.h"

namespace vantrel {

namespace win32 {
class ControlSet;
}  // namespace win32

// A modeless window without owner. It starts nothing: a successful OK only writes AutoMode
// and, for a manual range, StartIP and EndIP. Closing it destroys the window and its boxes;
// the object stays, closed, until its owner lets it go. Window's thread only.
class frmAdvanced {
 public:
  // Creates the window hidden, with its controls, and runs the load step from the settings.
  explicit frmAdvanced(SearchSettings& settings);
  // Closes the window if it is open.
  ~frmAdvanced();
  frmAdvanced(const frmAdvanced&) = delete;
  frmAdvanced& operator=(const frmAdvanced&) = delete;

  void Show();
  void BringToFront();
  // Null once the dialog is closed.
  HWND hWnd() const { return hwnd_; }

  HWND Label1 = nullptr;
  std::array<HWND, 2> IPType{};  // [0] is index 1, Automatic; [1] index 2, Manual
  HWND Label8 = nullptr;
  std::array<HWND, 4> txtStartIP{};  // [0] is txtStartIP1
  HWND Label9 = nullptr;
  std::array<HWND, 4> txtEndIP{};  // [0] is txtEndIP1
  std::array<HWND, 6> dots{};      // Label2 to Label7
  HWND cmdOK = nullptr;
  HWND cmdCancel = nullptr;

 private:
  static void RegisterWindowClass();
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  void CreateWindowAndControls();
  void Load();
  // Selects option Index and runs its click, as a selection by the user does.
  void SelectIPType(int Index);
  void IPType_Click(int Index);
  void cmdOK_Click();
  void Close();
  RangeBoxes Boxes() const;

  SearchSettings& settings_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<win32::ControlSet> controls_;
};

}  // namespace vantrel
