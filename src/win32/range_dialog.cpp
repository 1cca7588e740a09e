// The range dialog on Windows: Automatic or a typed manual range, checked on OK and stored.
#include "win32/range_dialog.h"

#include <algorithm>
#include <string>

#include "platform/desktop.h"
#include "win32/box_text.h"
#include "win32/control_set.h"
#include "win32/handles.h"
#include "win32/window_ids.h"
#include "win32/window_owner.h"

namespace vantrel {

namespace {

constexpr int kClientWidth = 195;
constexpr int kClientHeight = 220;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// Where the dialog first appears, from the top-left corner of the screen.
constexpr POINT kFirstPosition{289, 260};
constexpr WPARAM kOctetBoxLength = 3;
constexpr int kAutomatic = 1;
constexpr int kManual = 2;

// Left edges of the four octet boxes and of the three dots between them.
constexpr std::array<int, 4> kOctetLeft{16, 56, 96, 136};
constexpr std::array<int, 3> kDotLeft{48, 88, 128};
constexpr int kStartRowTop = 88;
constexpr int kEndRowTop = 136;

}  // namespace

void frmAdvanced::RegisterWindowClass() {
  static const bool registered = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = frmAdvanced::WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    // The same icon as the main window.
    windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(win32::kAppIconId));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = win32::kAdvancedClassName;
    return RegisterClassExA(&windowClass) != 0;
  }();
  static_cast<void>(registered);
}

frmAdvanced::frmAdvanced(SearchSettings& settings) : settings_(settings) {
  CreateWindowAndControls();
  Load();
}

frmAdvanced::~frmAdvanced() {
  Close();
}

void frmAdvanced::Show() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
}

void frmAdvanced::BringToFront() {
  if (IsIconic(hwnd_)) {
    ShowWindow(hwnd_, SW_RESTORE);
  }
  SetForegroundWindow(hwnd_);
}

void frmAdvanced::CreateWindowAndControls() {
  RegisterWindowClass();
  // No owner: the main window stays usable, and neither window stays above the other.
  const HWND hwnd = CreateWindowExA(
      0, win32::kAdvancedClassName, "Advanced", kWindowStyle, kFirstPosition.x, kFirstPosition.y,
      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr), this);
  const UINT dpi = GetDpiForWindow(hwnd);
  const SIZE size = win32::WindowSizeFor(kClientWidth, kClientHeight, kWindowStyle, dpi);
  SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  controls_ = std::make_unique<win32::ControlSet>(hwnd, dpi);
  auto& set = *controls_;
  using namespace win32;
  const auto option = [&set](const char* caption, int id, Place place, DWORD style) {
    return set.Add(
        {"BUTTON", caption, WS_TABSTOP | BS_AUTORADIOBUTTON | style, 0, id, place, kVerdana825});
  };
  // Created in the keyboard focus order: Automatic, Manual, the start boxes, the end boxes,
  // OK, Cancel. The labels between them take no focus.
  Label1 = AddLabel(set, "Set IP Address Range:", kIdLabel1, {8, 8, 161, 17}, kVerdana825);
  IPType[0] = option("Automatic", kIdIPType1, {8, 24, 89, 25}, WS_GROUP);
  IPType[1] = option("Manual", kIdIPType2, {8, 40, 89, 25}, 0);
  // WS_GROUP ends the option group: the automatic radio buttons keep to their own two.
  Label8 = AddLabel(set, "Start IP Address", kIdLabel8, {8, 72, 113, 17}, kVerdana825, WS_GROUP);

  // Each row: four octet boxes with a dot label between two boxes (Label2 to Label4 in the
  // start row, Label5 to Label7 in the end row).
  const auto makeRow = [&](std::array<HWND, 4>& boxes, int firstBoxId, int top,
                           std::size_t firstDot) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const int id = firstBoxId + static_cast<int>(i);
      boxes[i] = set.Add({"EDIT",
                          "",
                          WS_TABSTOP | ES_AUTOHSCROLL,
                          WS_EX_CLIENTEDGE,
                          id,
                          {kOctetLeft[i], top, 33, 19},
                          kVerdana825});
      SendMessageA(boxes[i], EM_SETLIMITTEXT, kOctetBoxLength, 0);
      if (i < kDotLeft.size()) {
        const std::size_t dot = firstDot + i;
        dots[dot] = AddLabel(set, ".", kIdLabel2 + static_cast<int>(dot), {kDotLeft[i], top, 9, 17},
                             kVerdana12Bold);
      }
    }
  };
  makeRow(txtStartIP, kIdTxtStartIP1, kStartRowTop, 0);
  Label9 = AddLabel(set, "End IP Address", kIdLabel9, {8, 120, 113, 17}, kVerdana825);
  makeRow(txtEndIP, kIdTxtEndIP1, kEndRowTop, kDotLeft.size());

  cmdOK = AddPushButton(set, "OK", kIdCmdOK, {24, 176, 57, 17}, kVerdana825);
  cmdCancel = AddPushButton(set, "Cancel", kIdCmdCancel, {96, 176, 57, 17}, kVerdana825);
}

LRESULT CALLBACK frmAdvanced::WindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  frmAdvanced* dialog = win32::WindowOwner<frmAdvanced>(hwnd, uMsg, lParam);
  return dialog != nullptr ? dialog->HandleMessage(hwnd, uMsg, wParam, lParam)
                           : DefWindowProcA(hwnd, uMsg, wParam, lParam);
}

LRESULT frmAdvanced::HandleMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
          case win32::kIdIPType1:
          case win32::kIdIPType2: {
            // The click runs when an option becomes selected; losing the selection runs nothing.
            const auto button = win32::HandleFrom<HWND>(lParam);
            if (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) {
              IPType_Click(LOWORD(wParam) == win32::kIdIPType1 ? kAutomatic : kManual);
            }
            break;
          }
          case win32::kIdCmdOK:
            cmdOK_Click();
            break;
          case win32::kIdCmdCancel:
            Close();
            break;
          default:
            break;
        }
      }
      return 0;
    case WM_DPICHANGED:
      controls_->FollowDpiChange(wParam, lParam);
      return 0;
    case WM_ACTIVATE:
      // Not to DefWindowProcA, which would give the focus to the window itself.
      controls_->KeepFocus(wParam);
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_NCCREATE:
      hwnd_ = hwnd;
      break;
    case WM_NCDESTROY:
      hwnd_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, uMsg, wParam, lParam);
}

void frmAdvanced::Load() {
  if (settings_.AutoMode == 1) {
    SelectIPType(kAutomatic);
    SendMessageA(IPType[1], BM_SETCHECK, BST_UNCHECKED, 0);
    // Without three dots LocalIP holds no octets to show; the boxes stay empty.
    if (std::count(settings_.LocalIP.begin(), settings_.LocalIP.end(), '.') >= 3) {
      const auto local = SplitOctets(settings_.LocalIP);
      for (std::size_t i = 0; i < 3; ++i) {
        SetWindowTextA(txtStartIP[i], local[i].c_str());
        SetWindowTextA(txtEndIP[i], local[i].c_str());
      }
      SetWindowTextA(txtStartIP[3], "1");
      SetWindowTextA(txtEndIP[3], "254");
    }
  } else if (settings_.AutoMode == 0) {
    SendMessageA(IPType[0], BM_SETCHECK, BST_UNCHECKED, 0);
    SelectIPType(kManual);
    const auto start = SplitOctets(settings_.StartIP);
    const auto end = SplitOctets(settings_.EndIP);
    for (std::size_t i = 0; i < 4; ++i) {
      SetWindowTextA(txtStartIP[i], start[i].c_str());
    }
    for (std::size_t i = 0; i < 4; ++i) {
      SetWindowTextA(txtEndIP[i], end[i].c_str());
    }
  }
}

void frmAdvanced::SelectIPType(int Index) {
  SendMessageA(IPType[static_cast<std::size_t>(Index - 1)], BM_SETCHECK, BST_CHECKED, 0);
  IPType_Click(Index);
}

void frmAdvanced::IPType_Click(int Index) {
  const BOOL editable = Index == kManual ? TRUE : FALSE;
  for (std::size_t i = 0; i < 4; ++i) {
    EnableWindow(txtStartIP[i], editable);
    EnableWindow(txtEndIP[i], editable);
  }
}

void frmAdvanced::cmdOK_Click() {
  if (SendMessageA(IPType[0], BM_GETCHECK, 0, 0) == BST_CHECKED) {
    settings_.AutoMode = 1;
    Close();
    return;
  }
  const RangeBoxes boxes = Boxes();
  if (const auto refusal = CheckManualRange(boxes)) {
    platform::MsgBox(refusal->message, refusal->style, refusal->title);
    return;
  }
  if (NeedsLongRangeNotice(boxes)) {
    platform::MsgBox(kLongRangeNotice, platform::kMbIconInformation, kLongRangeTitle);
  }
  settings_.AutoMode = 0;
  settings_.StartIP = JoinOctets(boxes.start);
  settings_.EndIP = JoinOctets(boxes.end);
  Close();
}

void frmAdvanced::Close() {
  if (hwnd_ != nullptr) {
    DestroyWindow(hwnd_);
  }
}

RangeBoxes frmAdvanced::Boxes() const {
  RangeBoxes boxes;
  for (std::size_t i = 0; i < 4; ++i) {
    boxes.start[i] = win32::WindowText(txtStartIP[i]);
    boxes.end[i] = win32::WindowText(txtEndIP[i]);
  }
  return boxes;
}

}  // namespace vantrel
