// clsSubClass and modCallBack: the dispatcher's cases, Enable, Unsubclass and object lifetime.
#include "links/cls_sub_class.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link_harness.h"
#include "links/mod_call_back.h"
#include "platform/window_api.h"
#include "table_row.h"

namespace vantrel {
namespace {

constexpr UINT kMessage = 0x0400;  // WM_USER
// What the window's own procedure returns, so the tests can tell whether it ran.
constexpr LRESULT kOwnAnswer = 111;

// Only the message values are compared, not the handle or the result.
struct Values {
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Values&) const = default;
};

std::vector<Values> ValuesSeen(const RecordingWindow& window) {
  std::vector<Values> values;
  for (const SeenMessage& seen : window.messages) {
    values.push_back({seen.uMsg, seen.wParam, seen.lParam});
  }
  return values;
}

class ClsSubClassTest : public ::testing::Test {
 protected:
  void SetUp() override { window.answer = kOwnAnswer; }

  // Connects a handler that counts its calls and checks what every message arrives with.
  void Connect(std::function<void(HWND&, UINT&, WPARAM&, LPARAM&, LRESULT&)> handler) {
    // Every handler is wrapped: the call is counted and the starting result checked, then a
    // non-null handler runs with the same references.
    sub->WMArrival = [this, handler = std::move(handler)](HWND& hwnd, UINT& uMsg, WPARAM& wParam,
                                                          LPARAM& lParam, LRESULT& lRetVal) {
      ++arrivals;
      // Each dispatch starts with the result at kNoResult, the value that means no result has been
      // given yet.
      EXPECT_EQ(lRetVal, kNoResult);
      if (handler) {
        handler(hwnd, uMsg, wParam, lParam, lRetVal);
      }
    };
  }

  RecordingWindow window;
  // Create gives a shared owner; the dispatch test below shows that a running dispatch holds a
  // reference of its own.
  std::shared_ptr<clsSubClass> sub = clsSubClass::Create();
  int arrivals = 0;
};

struct DispatchRow : test::Row {
  LRESULT ownAnswer;
  // What the handler does, given the object; null connects no handler at all.
  std::function<void(const clsSubClass&, HWND&, UINT&, WPARAM&, LPARAM&, LRESULT&)> handler;
  LRESULT result;
  std::vector<Values> ownSees;  // what reaches the window's own procedure
};

class ClsSubClassDispatch : public ClsSubClassTest,
                            public ::testing::WithParamInterface<DispatchRow> {};

TEST_P(ClsSubClassDispatch, HandlerDecidesTheResult) {
  const DispatchRow& row = GetParam();
  window.answer = row.ownAnswer;
  if (row.handler) {
    // The row is captured by reference; it lives as long as the test.
    Connect([this, &row](HWND& hwnd, UINT& uMsg, WPARAM& wParam, LPARAM& lParam, LRESULT& lRetVal) {
      row.handler(*sub, hwnd, uMsg, wParam, lParam, lRetVal);
    });
  }
  // Enable must succeed for the message to reach the handler.
  ASSERT_TRUE(sub->Enable(window.hwnd));
  // The dispatcher's result reaches SendMessageA's caller as it is.
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 5, 6), row.result);
  EXPECT_EQ(ValuesSeen(window), row.ownSees);
  // Without a handler the call is never counted, and the own procedure alone answers.
  EXPECT_EQ(arrivals, row.handler ? 1 : 0);
}

const Values kSent{kMessage, 5, 6};

// The rows show the dispatcher's rule: a result left at kNoResult, or set back to it, sends the
// message on to the own procedure, while any other value, zero included, is returned and the own
// procedure is skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClsSubClassDispatch,
    ::testing::Values(
        DispatchRow{"NoHandler", kOwnAnswer, nullptr, kOwnAnswer, {kSent}},
        DispatchRow{"HandlerDoesNothing",
                    kOwnAnswer,
                    [](const clsSubClass&, HWND&, UINT&, WPARAM&, LPARAM&, LRESULT&) {},
                    kOwnAnswer,
                    {kSent}},
        DispatchRow{"HandlerGivesAResult",
                    kOwnAnswer,
                    [](const clsSubClass&, HWND&, UINT&, WPARAM&, LPARAM&, LRESULT& r) { r = 42; },
                    42,
                    {}},
        DispatchRow{"HandlerGivesZero",
                    kOwnAnswer,
                    [](const clsSubClass&, HWND&, UINT&, WPARAM&, LPARAM&, LRESULT& r) { r = 0; },
                    0,
                    {}},
        DispatchRow{
            "HandlerSetsMinusTen",
            kOwnAnswer,
            [](const clsSubClass&, HWND&, UINT&, WPARAM&, LPARAM&, LRESULT& r) { r = kNoResult; },
            kOwnAnswer,
            {kSent}},
        DispatchRow{"HandlerTakesTheDefault",
                    kOwnAnswer,
                    [](const clsSubClass& s, HWND& h, UINT& m, WPARAM& w, LPARAM& l, LRESULT& r) {
                      // callWindProc calls the own procedure; its answer is a real result, so the
                      // dispatcher returns it and does not call again.
                      r = s.callWindProc(h, m, w, l);
                    },
                    kOwnAnswer,
                    {kSent}},
        DispatchRow{"DefaultOfMinusTenRunsTwice",
                    kNoResult,
                    [](const clsSubClass& s, HWND& h, UINT& m, WPARAM& w, LPARAM& l, LRESULT& r) {
                      r = s.callWindProc(h, m, w, l);
                    },
                    kNoResult,
                    {kSent, kSent}},
        DispatchRow{"ChangedValuesReachTheOwnProcedure",
                    kOwnAnswer,
                    [](const clsSubClass&, HWND&, UINT& m, WPARAM& w, LPARAM& l, LRESULT&) {
                      // The handler's changes reach the own procedure, because all values are
                      // passed by reference.
                      m = kMessage + 1;
                      w = 7;
                      l = -8;
                    },
                    kOwnAnswer,
                    {{kMessage + 1, 7, -8}}}),
    test::RowName());

// Enable on a second window still returns true but leaves that window untouched: no property is
// attached and its own procedure answers 5 with no call to the handler.
TEST_F(ClsSubClassTest, EnableTwiceKeepsTheFirstWindow) {
  Connect(nullptr);
  ASSERT_TRUE(sub->Enable(window.hwnd));
  const HWND other =
      platform::CreateWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 5; });
  EXPECT_TRUE(sub->Enable(other));
  // A property of 0 means no object is attached to the window.
  EXPECT_EQ(platform::GetPropA(other, kObjPtrProperty), 0U);
  EXPECT_EQ(platform::SendMessageA(other, kMessage, 0, 0), 5);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 0, 0), kOwnAnswer);
  EXPECT_EQ(arrivals, 1);
  platform::DestroyWindowHandle(other);
}

// Enable returns false for a destroyed handle and for 0, and either failure leaves the object free
// to subclass a live window.
TEST_F(ClsSubClassTest, FailedEnableLeavesTheObjectFreeToEnableAgain) {
  const HWND gone =
      platform::CreateWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  platform::DestroyWindowHandle(gone);
  EXPECT_FALSE(sub->Enable(gone));
  EXPECT_FALSE(sub->Enable(0));
  EXPECT_EQ(platform::GetPropA(window.hwnd, kObjPtrProperty), 0U);
  Connect(nullptr);
  EXPECT_TRUE(sub->Enable(window.hwnd));
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 0, 0), kOwnAnswer);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(ClsSubClassTest, UnsubclassRestoresTheOwnProcedure) {
  sub->Unsubclass();  // not subclassed yet: nothing happens
  Connect([](HWND&, UINT&, WPARAM&, LPARAM&, LRESULT& r) { r = 1; });
  ASSERT_TRUE(sub->Enable(window.hwnd));
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 0, 0), 1);
  // A second Unsubclass in a row does nothing.
  sub->Unsubclass();
  sub->Unsubclass();
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 0, 0), kOwnAnswer);
  EXPECT_EQ(arrivals, 1) << "no WMArrival after Unsubclass";
  EXPECT_EQ(platform::GetPropA(window.hwnd, kObjPtrProperty), 0U);

  // After Unsubclass the same object can subclass the window again and reach the handler.
  ASSERT_TRUE(sub->Enable(window.hwnd)) << "a new Enable subclasses anew";
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 0, 0), 1);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(ClsSubClassTest, DestroyingTheObjectRestoresTheWindow) {
  ASSERT_TRUE(sub->Enable(window.hwnd));
  // Dropping the only owner destroys the object, and that undoes the subclassing.
  sub.reset();
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 0, 0), kOwnAnswer);
  EXPECT_EQ(platform::GetPropA(window.hwnd, kObjPtrProperty), 0U);
}

TEST_F(ClsSubClassTest, DestroyingTheObjectAfterItsWindowIsHarmless) {
  const HWND short_lived =
      platform::CreateWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  ASSERT_TRUE(sub->Enable(short_lived));
  // The window is gone before the object is destroyed, so the destructor must cope with a handle
  // that no longer exists.
  platform::DestroyWindowHandle(short_lived);
  sub.reset();
  EXPECT_EQ(platform::SendMessageA(short_lived, kMessage, 0, 0), 0);
}

TEST_F(ClsSubClassTest, WindowWithoutObjptrAnswersZeroWithoutItsOwnProcedure) {
  // Puts the dispatcher in place by hand, with no object attached.
  platform::SetWindowLongA(window.hwnd, platform::GWL_WNDPROC, SubclassWindowProc);
  // The dispatcher finds no object, answers 0 and does not call the own procedure.
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 0, 0), 0);
  EXPECT_TRUE(window.messages.empty());
}

// While its handler runs, the dispatch holds a reference of its own, so the handler can drop the
// owner and still call callWindProc.
TEST_F(ClsSubClassTest, DispatchKeepsTheObjectWhenAHandlerDropsTheOwner) {
  const std::weak_ptr<clsSubClass> watch = sub;
  Connect([this, &watch](HWND& h, UINT& m, WPARAM& w, LPARAM& l, LRESULT& r) {
    EXPECT_EQ(watch.use_count(), 2) << "the owner and the running dispatch";
    sub.reset();
    EXPECT_EQ(watch.use_count(), 1) << "the running dispatch alone";
    // Adding 1 shows that this result, not the own procedure's alone, was returned.
    r = watch.lock()->callWindProc(h, m, w, l) + 1;
  });
  ASSERT_TRUE(sub->Enable(window.hwnd));
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 0, 0), kOwnAnswer + 1);
  // The last reference goes once the dispatch returns, and the destroyed object restores the
  // window.
  EXPECT_TRUE(watch.expired()) << "released once its own dispatch returned";
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 0, 0), kOwnAnswer);
  EXPECT_EQ(arrivals, 1);
}

// A message sent from inside a handler is dispatched with its own values, and the outer call keeps
// its own.
TEST_F(ClsSubClassTest, NestedMessagesKeepTheirOwnValues) {
  Connect([](HWND& h, UINT& m, WPARAM& w, LPARAM&, LRESULT& r) {
    if (m == kMessage) {
      // The outer call with w = 3 sends w = 4, which answers 4, so the result is 4 × 10 + 3 = 43.
      r = platform::SendMessageA(h, kMessage + 1, w + 1, 0) * 10 + static_cast<LRESULT>(w);
    } else {
      r = static_cast<LRESULT>(w);
    }
  });
  ASSERT_TRUE(sub->Enable(window.hwnd));
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 3, 0), 43);
  EXPECT_EQ(arrivals, 2);
}

// Each window's property leads to the object that subclassed it, so two objects never see each
// other's messages.
TEST_F(ClsSubClassTest, EachWindowReachesItsOwnObject) {
  Connect([](HWND&, UINT&, WPARAM&, LPARAM&, LRESULT& r) { r = 1; });
  ASSERT_TRUE(sub->Enable(window.hwnd));
  const auto second = clsSubClass::Create();
  second->WMArrival = [](HWND&, UINT&, WPARAM&, LPARAM&, LRESULT& r) { r = 2; };
  const HWND other =
      platform::CreateWindowHandle([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  ASSERT_TRUE(second->Enable(other));
  EXPECT_EQ(platform::SendMessageA(window.hwnd, kMessage, 0, 0), 1);
  EXPECT_EQ(platform::SendMessageA(other, kMessage, 0, 0), 2);
  EXPECT_EQ(ObjectFromPointer(platform::GetPropA(other, kObjPtrProperty)), second);
  // Undoes the second subclassing before its window is destroyed.
  second->Unsubclass();
  platform::DestroyWindowHandle(other);
}

}  // namespace
}  // namespace vantrel
