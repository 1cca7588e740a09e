// vantrel-scanner.exe: the window program on Windows.
#include <windows.h>

#include "win32/main_window.h"
#include "win32/message_boxes.h"
#include "win32/message_loop.h"

int WINAPI WinMain(HINSTANCE /*hInstance*/, HINSTANCE /*hPrevInstance*/, LPSTR /*lpCmdLine*/,
                   int nCmdShow) {
  vantrel::win32::InstallMessageBoxes();
  vantrel::Main window;
  window.Show(nCmdShow);
  return vantrel::win32::RunMessageLoop();
}
