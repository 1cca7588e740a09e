// Class names and control identifiers of the Win32 windows, by which tests and probes find them.
#pragma once

namespace vantrel::win32 {

inline constexpr const char* kMainClassName = "VantrelScanner.Main";
inline constexpr const char* kAdvancedClassName = "VantrelScanner.frmAdvanced";

// The ICON resource that both windows show.
inline constexpr int kAppIconId = 1;

// None is IDOK (1) or IDCANCEL (2), which Enter and Escape send to a window with controls:
// neither key may press a button of these windows.
enum ControlId : int {
  kIdFrame3 = 100,
  kIdMBox1,
  kIdProgressBar1,
  kIdStartThread,
  kIdEndThread,
  kIdFrame1,
  kIdMBox3,
  kIdClear,
  kIdAdvanced,

  kIdLabel1 = 200,
  kIdIPType1,
  kIdIPType2,
  kIdLabel8,
  kIdLabel9,
  kIdCmdOK,
  kIdCmdCancel,
  kIdTxtStartIP1 = 210,  // txtStartIP1 to txtStartIP4 follow one another
  kIdTxtEndIP1 = 220,    // txtEndIP1 to txtEndIP4 likewise
  kIdLabel2 = 230,       // Label2 to Label7, the dots between the octet boxes
};

}  // namespace vantrel::win32
