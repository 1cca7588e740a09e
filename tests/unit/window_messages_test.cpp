// The message layer: procedures, SetWindowLongA, SendMessageA, properties and record copies.
#include "platform/window_messages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace vantrel::platform {
namespace {

// A recorded call: the window and the three message values, compared as a whole.
struct Message {
  HWND hwnd;
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Message&) const = default;
};

// Procedures are plain function pointers, so what they see is kept here.
std::vector<Message> first_seen;
std::vector<Message> second_seen;

// Each procedure records its call and returns its own value (11 or 22), so a result shows which
// procedure ran.
LRESULT FirstProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  first_seen.push_back({hwnd, uMsg, wParam, lParam});
  return 11;
}

LRESULT SecondProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  second_seen.push_back({hwnd, uMsg, wParam, lParam});
  return 22;
}

class WindowMessages : public ::testing::Test {
 protected:
  // The recorders are globals, so they are emptied before each test; each test gets a fresh window
  // running FirstProc and destroys it afterwards.
  void SetUp() override {
    first_seen.clear();
    second_seen.clear();
    hwnd = CreateWindowHandle(FirstProc);
    ASSERT_NE(hwnd, 0U);
  }
  void TearDown() override { DestroyWindowHandle(hwnd); }

  HWND hwnd = 0;
};

// An all-ones wParam and a pointer-sized lParam must reach the procedure unchanged.
TEST_F(WindowMessages, SendMessageRunsTheCurrentProcedureWithAddressWideValues) {
  const auto wide = static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(&first_seen));
  EXPECT_EQ(SendMessageA(hwnd, 0x0400, ~WPARAM{0}, wide), 11);
  EXPECT_EQ(first_seen, (std::vector<Message>{{hwnd, 0x0400, ~WPARAM{0}, wide}}));
}

// Swapping returns the procedure it replaced; CallWindowProcA runs the procedure it is given,
// whatever the window currently holds.
TEST_F(WindowMessages, SetWindowLongSwapsTheProcedureAndReturnsThePreviousOne) {
  EXPECT_EQ(SetWindowLongA(hwnd, GWL_WNDPROC, SecondProc), &FirstProc);
  EXPECT_EQ(SendMessageA(hwnd, 1, 2, 3), 22);
  EXPECT_EQ(CallWindowProcA(FirstProc, hwnd, 4, 5, 6), 11);
  EXPECT_EQ(SetWindowLongA(hwnd, GWL_WNDPROC, FirstProc), &SecondProc);
  EXPECT_EQ(SendMessageA(hwnd, 7, 8, 9), 11);
  EXPECT_EQ(second_seen, (std::vector<Message>{{hwnd, 1, 2, 3}}));
  EXPECT_EQ(first_seen, (std::vector<Message>{{hwnd, 4, 5, 6}, {hwnd, 7, 8, 9}}));
}

// Each refused call returns null and leaves FirstProc installed, as the last send's 11 shows.
TEST_F(WindowMessages, RefusedSetWindowLongChangesNothing) {
  const HWND gone = CreateWindowHandle(SecondProc);
  DestroyWindowHandle(gone);
  EXPECT_EQ(SetWindowLongA(gone, GWL_WNDPROC, SecondProc), nullptr) << "destroyed window";
  EXPECT_EQ(SetWindowLongA(0, GWL_WNDPROC, SecondProc), nullptr) << "no window";
  EXPECT_EQ(SetWindowLongA(hwnd, -16, SecondProc), nullptr) << "GWL_STYLE is not kept";
  EXPECT_EQ(SetWindowLongA(hwnd, GWL_WNDPROC, nullptr), nullptr) << "null procedure";
  EXPECT_EQ(SendMessageA(hwnd, 1, 0, 0), 11);
}

// A destroyed window and a null procedure both answer 0 without calling anything, and a new window
// never reuses a destroyed handle.
TEST_F(WindowMessages, UnknownWindowsAndNullProceduresAnswerZero) {
  const HWND gone = CreateWindowHandle(SecondProc);
  DestroyWindowHandle(gone);
  EXPECT_EQ(SendMessageA(gone, 1, 0, 0), 0);
  EXPECT_EQ(CallWindowProcA(nullptr, hwnd, 1, 0, 0), 0);
  EXPECT_EQ(CreateWindowHandle(nullptr), 0U);
  EXPECT_TRUE(second_seen.empty());
  EXPECT_NE(CreateWindowHandle(SecondProc), gone) << "a handle is never given out twice";
}

// Properties are keyed by window and exact name. RemovePropA returns the stored value, then 0 once
// it is gone; destroying a window drops its properties and refuses new ones.
TEST_F(WindowMessages, PropertiesBelongToOneWindowAndName) {
  const HWND other = CreateWindowHandle(SecondProc);
  EXPECT_TRUE(SetPropA(hwnd, "objptr", 0x1234));
  EXPECT_EQ(GetPropA(other, "objptr"), 0U);
  EXPECT_EQ(GetPropA(hwnd, "objPtr"), 0U) << "names are compared exactly";
  EXPECT_EQ(RemovePropA(hwnd, "objptr"), 0x1234U);
  EXPECT_EQ(GetPropA(hwnd, "objptr"), 0U);
  EXPECT_EQ(RemovePropA(hwnd, "objptr"), 0U);

  EXPECT_TRUE(SetPropA(other, "objptr", 0x5678));
  DestroyWindowHandle(other);
  EXPECT_EQ(GetPropA(other, "objptr"), 0U) << "properties go with their window";
  EXPECT_FALSE(SetPropA(other, "objptr", 1));
  EXPECT_FALSE(SetPropA(hwnd, nullptr, 1));
  EXPECT_EQ(GetPropA(hwnd, nullptr), 0U);
}

// Message 0 sends message 1 to the same window, which answers 40, so the outer call returns 41.
// The lambda has no captures, so the handle reaches it through a static.
TEST_F(WindowMessages, ProcedureMaySendToItsOwnWindow) {
  static HWND self = 0;
  self = hwnd;
  SetWindowLongA(hwnd, GWL_WNDPROC, [](HWND, UINT uMsg, WPARAM, LPARAM) -> LRESULT {
    return uMsg == 0 ? 1 + SendMessageA(self, uMsg + 1, 0, 0) : 40;
  });
  EXPECT_EQ(SendMessageA(hwnd, 0, 0, 0), 41);
}

// RtlMoveMemory copies raw bytes between these records, so field order must hold; sizes are
// checked only in 32-bit builds.
TEST(NotificationRecords, KeepTheWin32FieldOrder) {
  EXPECT_EQ(offsetof(ENLINK, nmhdr), 0U);
  EXPECT_LT(offsetof(ENLINK, msg), offsetof(ENLINK, wParam));
  EXPECT_LT(offsetof(ENLINK, wParam), offsetof(ENLINK, lParam));
  EXPECT_LT(offsetof(ENLINK, lParam), offsetof(ENLINK, chrg));
  EXPECT_LT(offsetof(NMHDR, hwndFrom), offsetof(NMHDR, idFrom));
  EXPECT_LT(offsetof(NMHDR, idFrom), offsetof(NMHDR, code));
  if constexpr (sizeof(void*) == 4) {
    EXPECT_EQ(sizeof(NMHDR), 12U);
    EXPECT_EQ(sizeof(ENLINK), 32U);
  }
}

// Copying sizeof(NMHDR) bytes from an ENLINK yields its leading nmhdr field.
TEST(NotificationRecords, RtlMoveMemoryCopiesTheHeaderOutOfALongerRecord) {
  ENLINK link{};
  link.nmhdr = {7, 8, EN_LINK};
  link.chrg = {78, 97};
  NMHDR header{};
  RtlMoveMemory(&header, &link, sizeof header);
  EXPECT_EQ(header.hwndFrom, 7U);
  EXPECT_EQ(header.idFrom, 8U);
  EXPECT_EQ(header.code, EN_LINK);

  char overlapping[] = "abcdef";
  RtlMoveMemory(overlapping + 1, overlapping, 4);
  // The overlapping copy behaves like memmove: abcd lands one byte on, intact, and f stays.
  EXPECT_STREQ(overlapping, "aabcdf");
}

}  // namespace
}  // namespace vantrel::platform
