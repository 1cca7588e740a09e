// The main window on Windows: results box, status log, progress bar and the four buttons over
// a MainForm, the same search layer as the Qt window.
#include "win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "links/result_links.h"
#include "platform/desktop.h"
#include "search/form_load.h"
#include "search/search_planner.h"
#include "search/worker_lifecycle.h"
#include "win32/box_text.h"
#include "win32/control_set.h"
#include "win32/handles.h"
#include "win32/range_dialog.h"
#include "win32/results_box.h"
#include "win32/window_ids.h"
#include "win32/window_owner.h"

namespace vantrel {

namespace {

constexpr int kClientWidth = 336;
constexpr int kClientHeight = 434;
// A fixed single border without a maximize button: the window cannot be resized.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The bar's float maximum and value become a share of this many steps.
constexpr int kProgressSteps = 10000;
constexpr COLORREF kLogText = RGB(255, 255, 192);
constexpr COLORREF kLogBackground = RGB(0, 0, 0);  // the stock black brush's colour
// Asks the window's thread to render the board; carries nothing, so it can never leak.
constexpr UINT kRenderMessage = win32::kRunTaskMessage + 1;

int ProgressSteps(float value, float max) {
  if (max <= 0.0F) {
    return 0;
  }
  return static_cast<int>(std::lround(std::clamp(value / max, 0.0F, 1.0F) * kProgressSteps));
}

}  // namespace

void Main::RegisterWindowClass() {
  static const bool registered = [] {
    // The progress bar's class, in the common-controls version the manifest asks for.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Main::WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(win32::kAppIconId));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = win32::kMainClassName;
    return RegisterClassExA(&windowClass) != 0;
  }();
  static_cast<void>(registered);
}

Main::Main(SearchServices services, const SocketApi& sockets, SearchSettings& settings)
    : form(tasks_.Poster(), std::move(services), settings) {
  CreateWindowAndControls();
  form.board.SetObserver([this](const BoardChange& /*change*/) { RequestRender(); });
  form.onButtonsChanged = [this] { ShowButtons(); };
  EnableAutoURLDetection(win32::ResultsBoxControl(MBox1, hWnd()), FormSubClass);
  FinishFormLoad(form, sockets);
  ShowButtons();
  Render();
}

Main::~Main() {
  Unload();
  form.board.SetObserver(nullptr);
}

void Main::Show(int nCmdShow) {
  ShowWindow(hWnd(), nCmdShow);
  UpdateWindow(hWnd());
}

frmAdvanced* Main::AdvancedDialog() const {
  return advanced_ && advanced_->hWnd() != nullptr ? advanced_.get() : nullptr;
}

void Main::CreateWindowAndControls() {
  RegisterWindowClass();
  const HWND hwnd = CreateWindowExA(0, win32::kMainClassName, platform::kAppTitle, kWindowStyle,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                    nullptr, nullptr, GetModuleHandleA(nullptr), this);
  tasks_.Attach(hwnd);

  const UINT dpi = GetDpiForWindow(hwnd);
  const SIZE size = win32::WindowSizeFor(kClientWidth, kClientHeight, kWindowStyle, dpi);
  SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  controls_ = std::make_unique<win32::ControlSet>(hwnd, dpi);
  auto& set = *controls_;
  // The frames come first, so that the boxes they surround lie above them; the rest follow
  // in their keyboard focus order.
  using namespace win32;
  Frame3 = AddGroupBox(set, "Vantrel Units Found:", kIdFrame3, {8, 8, 321, 160}, kVerdana975);
  Frame1 = AddGroupBox(set, "Status", kIdFrame1, {8, 256, 321, 137}, kVerdana975);
  // Read-only, so that typed text can never become a link that a click then opens.
  MBox1 = set.Add({ResultsBoxClass(),
                   "",
                   WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY,
                   WS_EX_CLIENTEDGE,
                   kIdMBox1,
                   {16, 24, 305, 137},
                   kMsSansSerif825});
  PrepareResultsBox(MBox1);
  ProgressBar1 = set.Add({PROGRESS_CLASSA, "", 0, 0, kIdProgressBar1, {16, 176, 305, 17}, {}});
  SendMessageA(ProgressBar1, PBM_SETRANGE32, 0, kProgressSteps);
  StartThread =
      AddPushButton(set, "&Start Search", kIdStartThread, {60, 208, 105, 33}, kVerdana975);
  EndThread = AddPushButton(set, "S&top Search", kIdEndThread, {180, 208, 97, 33}, kVerdana975);
  MBox3 = set.Add({"EDIT",
                   "",
                   WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOHSCROLL |
                       ES_AUTOVSCROLL | ES_WANTRETURN,
                   WS_EX_CLIENTEDGE,
                   kIdMBox3,
                   {16, 272, 303, 116},
                   kMsSansSerif825Bold});
  // An edit box holds 30000 characters unless told otherwise; 0 is its largest limit.
  SendMessageA(MBox3, EM_SETLIMITTEXT, 0, 0);
  Clear = AddPushButton(set, "&Clear", kIdClear, {84, 400, 65, 25}, kVerdana825);
  Advanced = AddPushButton(set, "&Advanced", kIdAdvanced, {180, 400, 73, 25}, kVerdana825);
}

LRESULT CALLBACK Main::WindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  Main* window = win32::WindowOwner<Main>(hwnd, uMsg, lParam);
  return window != nullptr ? window->HandleMessage(hwnd, uMsg, wParam, lParam)
                           : DefWindowProcA(hwnd, uMsg, wParam, lParam);
}

LRESULT Main::HandleMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case win32::kRunTaskMessage:
      win32::WindowTasks::Run(lParam);
      return 0;
    case kRenderMessage:
      Render();
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        OnCommand(LOWORD(wParam));
      }
      return 0;
    case WM_CTLCOLOREDIT:
      if (win32::HandleFrom<HWND>(lParam) == MBox3) {
        const auto dc = win32::HandleFrom<HDC>(wParam);
        SetTextColor(dc, kLogText);
        SetBkColor(dc, kLogBackground);
        return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
      }
      break;
    case WM_DPICHANGED:
      controls_->FollowDpiChange(wParam, lParam);
      return 0;
    case WM_ACTIVATE:
      // Not to DefWindowProcA, which would give the focus to the window itself.
      controls_->KeepFocus(wParam);
      return 0;
    case WM_CLOSE:
      Unload();
      return 0;
    case WM_DESTROY:
      // Closing the window ends the program.
      PostQuitMessage(0);
      return 0;
    case WM_NCCREATE:
      hwnd_.store(hwnd);
      break;
    case WM_NCDESTROY:
      hwnd_.store(nullptr);
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, uMsg, wParam, lParam);
}

void Main::OnCommand(int id) {
  switch (id) {
    case win32::kIdStartThread:
      StartSearch(form);
      break;
    case win32::kIdEndThread:
      EndThread_Click(form);
      break;
    case win32::kIdClear:
      Clear_Click(form);
      break;
    case win32::kIdAdvanced:
      Advanced_Click();
      break;
    default:
      break;
  }
}

void Main::Advanced_Click() {
  if (frmAdvanced* open = AdvancedDialog()) {
    // Already open: only brought to the front, keeping what the user typed.
    open->BringToFront();
    return;
  }
  advanced_ = std::make_unique<frmAdvanced>(form.settings);
  advanced_->Show();
}

void Main::Unload() {
  UnloadWorkers(form);
  // pThread is released and its threads joined: nothing posts any more.
  tasks_.Discard();
  advanced_.reset();
  if (const HWND hwnd = hWnd()) {
    DestroyWindow(hwnd);
  }
}

void Main::ShowButtons() {
  // Keyboard focus on a button being disabled passes to the other one, the next thing to press.
  const HWND focus = GetFocus();
  const bool focusOnDisabled = (focus == StartThread && !form.buttons.startThreadEnabled) ||
                               (focus == EndThread && !form.buttons.endThreadEnabled);
  EnableWindow(StartThread, form.buttons.startThreadEnabled);
  EnableWindow(EndThread, form.buttons.endThreadEnabled);
  if (focusOnDisabled) {
    SetFocus(form.buttons.startThreadEnabled ? StartThread : EndThread);
  }
}

// Called under the board's lock, on any thread: only posts, and only when no render waits.
void Main::RequestRender() {
  if (!renderPending_.exchange(true)) {
    const HWND hwnd = hWnd();
    if (hwnd == nullptr || !PostMessageA(hwnd, kRenderMessage, 0, 0)) {
      renderPending_.store(false);
    }
  }
}

void Main::Render() {
  // Cleared before the snapshot: a change after it posts a new render, so none is lost.
  renderPending_.store(false);
  const BoardView view = form.board.Snapshot();
  win32::ShowBoardText(MBox1, shownResults_, view.MBox1);
  win32::ShowBoardText(MBox3, shownLog_, view.MBox3);
  SendMessageA(ProgressBar1, PBM_SETPOS,
               static_cast<WPARAM>(ProgressSteps(view.progressValue, view.progressMax)), 0);
}

}  // namespace vantrel
