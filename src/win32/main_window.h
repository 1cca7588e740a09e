// The main window on Windows: results box, status log, progress bar and the four buttons over
// a MainForm, the same search layer as the Qt window.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "links/cls_sub_class.h"
#include "search/main_form.h"
#include "search/socket_startup.h"
#include "win32/window_tasks.h"

namespace vantrel {

namespace win32 {
class ControlSet;
}  // namespace win32

class frmAdvanced;

// Workers never touch a window: they change form.board, and the window renders the board on
// its own thread, at most one render waiting at a time. Window's thread only.
class Main {
 private:
  // First, so that it exists before form's thread component takes its poster.
  win32::WindowTasks tasks_;

 public:
  // Runs the load: the form with pThread, the result links, then AutoMode, SocketStartup and
  // FindLocalAddress. The window is created hidden; Show shows it.
  explicit Main(SearchServices services = PlatformSearchServices(),
                const SocketApi& sockets = PlatformSocketApi(),
                SearchSettings& settings = Settings());
  // Runs the unload if the window is still open.
  ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  void Show(int nCmdShow);
  // Null once the window is destroyed.
  HWND hWnd() const { return hwnd_.load(); }
  // The range dialog while it is open, else null.
  frmAdvanced* AdvancedDialog() const;

  MainForm form;

  HWND Frame3 = nullptr;
  HWND MBox1 = nullptr;
  HWND ProgressBar1 = nullptr;
  HWND StartThread = nullptr;
  HWND EndThread = nullptr;
  HWND Frame1 = nullptr;
  HWND MBox3 = nullptr;
  HWND Clear = nullptr;
  HWND Advanced = nullptr;

 private:
  static void RegisterWindowClass();
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  void CreateWindowAndControls();
  void OnCommand(int id);
  void Advanced_Click();
  // The unload: ends the workers still marked running, releases pThread, closes the dialog,
  // then destroys the window.
  void Unload();
  void ShowButtons();
  void RequestRender();
  void Render();

  std::atomic<HWND> hwnd_{nullptr};
  std::unique_ptr<win32::ControlSet> controls_;
  std::shared_ptr<clsSubClass> FormSubClass;
  std::unique_ptr<frmAdvanced> advanced_;
  std::atomic<bool> renderPending_{false};
  // The board texts the two boxes were last brought up to.
  std::string shownResults_;
  std::string shownLog_;
};

}  // namespace vantrel
