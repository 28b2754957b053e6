// Windows on their own: focus order, registered messages, posted messages, destruction, subclassing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/gui/CEdit.h"
#include "host/gui/CWnd.h"

namespace {

// Logs the focus messages it receives, by window name.
class FocusLogger : public CWnd {
 public:
  // The log is held by reference, so it has to be declared before the windows that write to it.
  FocusLogger(std::vector<std::wstring>& log, std::wstring name) : log_(log), name_(std::move(name)) {}

 protected:
  void OnSetFocus(CWnd*) override { log_.push_back(L"set " + name_); }
  void OnKillFocus(CWnd*) override { log_.push_back(L"kill " + name_); }

 private:
  std::vector<std::wstring>& log_;
  std::wstring name_;
};

TEST(GuiWindow, FocusMovesWithKillFocusBeforeSetFocus) {
  std::vector<std::wstring> log;
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  FocusLogger a(log, L"a"), b(log, L"b");
  a.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &top, 1);
  b.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 10, 10, 20), &top, 2);
  a.SetFocus();
  b.SetFocus();
  b.SetFocus();  // no change, no messages
  // The window losing the focus hears of it before the new one does. The repeated SetFocus on b
  // adds no third pair.
  EXPECT_EQ(log, (std::vector<std::wstring>{L"set a", L"kill a", L"set b"}));
  EXPECT_EQ(CWnd::GetFocus(), &b);

  // Hiding the top window takes the focus away and showing it again gives it back.
  log.clear();
  top.ShowWindow(SW_HIDE);
  EXPECT_EQ(CWnd::GetFocus(), nullptr);
  top.ShowWindow(SW_SHOW);
  // The top window remembers which child had the focus: hiding sends the kill, and showing returns
  // the focus to b, not to a.
  EXPECT_EQ(log, (std::vector<std::wstring>{L"kill b", L"set b"}));

  // Destroying the focused child first takes its focus away, to its parent.
  log.clear();
  b.DestroyWindow();
  // The parent now has the focus, but it is a plain CWnd and logs nothing, so the one line comes
  // from b.
  EXPECT_EQ(log, (std::vector<std::wstring>{L"kill b"}));
  EXPECT_EQ(CWnd::GetFocus(), &top);
}

TEST(GuiWindow, RegisteredMessagesAreNumberedByName) {
  const UINT first = RegisterWindowMessage(L"WM_UI_TEST_ONE");
  EXPECT_GE(first, kZcGuiFirstRegisteredMessage);
  EXPECT_EQ(RegisterWindowMessage(L"WM_UI_TEST_ONE"), first);
  EXPECT_NE(RegisterWindowMessage(L"WM_UI_TEST_TWO"), first);
  // An empty name is refused with 0, which is no valid message number.
  EXPECT_EQ(RegisterWindowMessage(L""), 0u);

  CWnd window;
  window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  WPARAM seen = 0;
  // The handler stores w and also returns it, so one call shows both that the message arrived and
  // that SendMessage passes the result back.
  window.SetMessageHandler(first, [&seen](WPARAM w, LPARAM) { return static_cast<LRESULT>(seen = w); });
  EXPECT_EQ(window.SendMessage(first, 42), 42);
  // Posted messages wait for the pump, and die with their window.
  window.PostMessage(first, 7);
  // Still the 42 from SendMessage: posting only queues. The pump then returns how many messages it
  // delivered, one here, and none once the window of the last post is destroyed.
  EXPECT_EQ(seen, 42u);
  EXPECT_EQ(ZcGuiPumpMessages(), 1);
  EXPECT_EQ(seen, 7u);
  window.PostMessage(first, 9);
  window.DestroyWindow();
  EXPECT_EQ(ZcGuiPumpMessages(), 0);
}

TEST(GuiWindow, DestroyingAParentDestroysTheTreeAndLeavesNoWindows) {
  // The count is taken relative to what exists at the start, so the test does not depend on
  // windows made elsewhere.
  const int before = ZcGuiLiveWindowCount();
  std::vector<std::wstring> order;
  struct Logged : CWnd {
    std::vector<std::wstring>* log = nullptr;
    std::wstring name;
    void OnDestroy() override { log->push_back(name); }
  };
  {
    Logged parent, child;
    parent.log = child.log = &order;
    parent.name = L"parent";
    child.name = L"child";
    parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0);
    child.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 5, 5), &parent, 3);
    EXPECT_EQ(ZcGuiLiveWindowCount(), before + 2);
    // Destroys windows, not C++ objects: both variables stay usable, with the child's handle
    // cleared and the parent's child list empty.
    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_TRUE(parent.GetChildren().empty());
  }
  // The parent is told before its child, so a parent's OnDestroy runs before the child's.
  EXPECT_EQ(order, (std::vector<std::wstring>{L"parent", L"child"}));
  EXPECT_EQ(ZcGuiLiveWindowCount(), before);
}

TEST(GuiWindow, SubclassingTakesOverTheWindowAndItsPlace) {
  CWnd top;
  top.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0);
  CEdit generic;
  generic.Create(WS_CHILD | WS_VISIBLE, CRect(5, 6, 55, 26), &top, 1001);
  generic.SetWindowText(L"kept");
  const HWND handle = generic.m_hWnd;
  struct Member : CEdit {
    bool presubclassed = false;
    void PreSubclassWindow() override { presubclassed = true; }
  } member;
  // The window itself stays and changes its C++ object: handle, id, text and place are kept. The
  // former object ends with a null handle, so a single object stands for the window.
  ASSERT_TRUE(member.SubclassDlgItem(1001, &top));
  EXPECT_EQ(member.m_hWnd, handle);
  EXPECT_EQ(generic.m_hWnd, nullptr);
  EXPECT_EQ(top.GetDlgItem(1001), &member);
  EXPECT_EQ(member.GetWindowTextString(), L"kept");
  EXPECT_TRUE(member.presubclassed);
  CRect r;
  member.GetWindowRect(&r);
  // The window rectangle is in screen coordinates; it equals the one given at creation because top
  // sits at (0, 0).
  EXPECT_EQ(r, CRect(5, 6, 55, 26));
}

TEST(GuiWindow, ChildWindowFromPointFindsTheTopmostVisibleChild) {
  CWnd top, under, over, hidden;
  top.CreateEx(0, nullptr, L"", WS_POPUP, CRect(100, 100, 300, 300), nullptr, 0);
  under.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), &top, 1);
  over.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(50, 50, 90, 90), &top, 2);
  hidden.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 200, 200), &top, 3);
  // All three children cover this point. The hidden one does not count, and over was created after
  // under, so it lies on top.
  EXPECT_EQ(top.ChildWindowFromPoint(CPoint(60, 60)), &over);
  EXPECT_EQ(top.ChildWindowFromPoint(CPoint(20, 20)), &under);
  // Only the hidden child covers this point, so the parent itself is the answer, not null.
  EXPECT_EQ(top.ChildWindowFromPoint(CPoint(150, 150)), &top);
  CPoint p(60, 60);
  over.ClientToScreen(&p);
  // The offsets of both windows add up: 100 for top, 50 for over and 60 within it make 210.
  EXPECT_EQ(p, CPoint(210, 210));
}

}  // namespace
