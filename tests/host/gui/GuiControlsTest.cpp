// Controls on their own: edit keys, combo notifications, list geometry and selection, header drags,
// property values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/gui/CComboBox.h"
#include "host/gui/CEdit.h"
#include "host/gui/CListCtrl.h"
#include "host/gui/CMFCPropertyGridCtrl.h"

namespace {

// A top-level window that records the notifications its controls send.
struct Owner : CWnd {
  // Controls send their notifications to their parent window, so the owner gets its handle here,
  // before a test creates a control with &owner.
  Owner() { CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0); }
  std::vector<UINT> commands;
  std::vector<UINT> notifications;
  LRESULT refuse = 0;  // answer to header notifications
  // Keeps just the notification code from the high word of w. The control id in the low word is
  // dropped, so two controls under one owner could not be told apart in commands.
  BOOL OnCommand(WPARAM w, LPARAM l) override {
    commands.push_back(HIWORD(w));
    return CWnd::OnCommand(w, l);
  }
  BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* result) override {
    // Notification structures start with an NMHDR, so the code can be read this way whichever
    // control sent the message.
    notifications.push_back(reinterpret_cast<NMHDR*>(l)->code);
    return CWnd::OnNotify(w, l, result);
  }
};

// One key press on a fresh edit box: text and selection before, the key with its character, text
// and caret after. A ch of 0 means the key brings no character.
struct EditCase {
  const wchar_t* text;
  int selStart, selEnd;
  UINT vk;
  wchar_t ch;
  const wchar_t* expectText;
  int expectCaret;
};

TEST(GuiEdit, KeysEditTextAndMoveTheCaret) {
  const EditCase cases[] = {
      {L"abc", 3, 3, VK_LEFT, 0, L"abc", 2},
      {L"abc", 1, 3, VK_LEFT, 0, L"abc", 1},     // a selection collapses to its start
      {L"abc", 0, 0, VK_LEFT, 0, L"abc", 0},
      {L"abc", 1, 1, VK_RIGHT, 0, L"abc", 2},
      {L"abc", 3, 3, VK_DELETE, 0, L"abc", 3},   // nothing right of the caret
      {L"abc", 1, 1, VK_DELETE, 0, L"ac", 1},
      {L"abc", 0, 2, VK_DELETE, 0, L"c", 0},
      {L"abc", 3, 3, VK_BACK, L'\b', L"ab", 2},
      {L"abc", 0, 3, 'X', L'x', L"x", 1},          // typing replaces the selection
      {L"abc", 3, 3, VK_HOME, 0, L"abc", 0},
  };
  Owner owner;
  // Each case gets its own edit box, so no text, selection or caret carries over. The owner is
  // outside the loop and outlives them all.
  for (const EditCase& c : cases) {
    CEdit edit;
    edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &owner, 10);
    edit.SetWindowText(c.text);
    edit.SetSel(c.selStart, c.selEnd);
    ZcGuiPressKey(&edit, c.vk, c.ch);
    EXPECT_EQ(edit.GetWindowTextString(), c.expectText) << c.text << " key " << c.vk;
    EXPECT_EQ(edit.GetCaretIndex(), c.expectCaret) << c.text << " key " << c.vk;
  }
}

TEST(GuiEdit, LimitNumberOnlyAndChangeNotifications) {
  Owner owner;
  CEdit edit;
  edit.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(0, 0, 100, 20), &owner, 10);
  edit.SetLimitText(3);
  // Forget whatever creation and SetLimitText sent, so that the counts below come from typing
  // alone.
  owner.commands.clear();
  // Traced: 1 goes in, a is turned away by ES_NUMBER, 2 and 3 fill the limit of three, and 4 and 5
  // no longer fit. That gives three EN_CHANGE and at least one EN_MAXTEXT.
  for (wchar_t ch : std::wstring(L"1a2345")) ZcGuiPressKey(&edit, ch, ch);
  EXPECT_EQ(edit.GetWindowTextString(), L"123");
  const auto changes = std::count(owner.commands.begin(), owner.commands.end(), EN_CHANGE);
  EXPECT_EQ(changes, 3);
  EXPECT_NE(std::find(owner.commands.begin(), owner.commands.end(), EN_MAXTEXT), owner.commands.end());
}

TEST(GuiCombo, PickingAnItemNotifiesInOrderAndKeysMoveTheSelection) {
  Owner owner;
  CComboBox combo;
  combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &owner, 20);
  for (const wchar_t* item : {L"S", L"M", L"L"}) combo.AddString(item);
  owner.commands.clear();
  // PickItem plays the whole gesture of opening the list, choosing and closing, so the owner must
  // see all four codes in exactly this order.
  combo.PickItem(1);
  EXPECT_EQ(owner.commands, (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  EXPECT_EQ(combo.GetWindowTextString(), L"M");
  ZcGuiPressKey(&combo, VK_DOWN, 0);
  EXPECT_EQ(combo.GetCurSel(), 2);
  ZcGuiPressKey(&combo, VK_DOWN, 0);  // already last: no change
  EXPECT_EQ(combo.GetCurSel(), 2);
  ZcGuiPressKey(&combo, 'S', L's');  // a letter picks the item it starts
  EXPECT_EQ(combo.GetWindowTextString(), L"S");
  // DeleteString answers with the number of items left, 3 - 1 = 2. The deleted item was the
  // selected one, so no selection remains afterwards.
  EXPECT_EQ(combo.DeleteString(0), 2);
  EXPECT_EQ(combo.GetCurSel(), -1);
  // Starting at -1 searches from the first item. The list is now M, L, and the lower-case l
  // matches L at index 1, so the comparison ignores case.
  EXPECT_EQ(combo.FindStringExact(-1, L"l"), 1);
}

class ReportList : public ::testing::Test {
 protected:
  // Builds a list 200 wide whose columns add up to 80 + 60 + 100 = 240, so it can scroll sideways.
  // Column 1 is left without text on purpose of the empty-cell check; column 2 holds 0, 10 and 20.
  void SetUp() override {
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 210, 110), &owner, 1007);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80);
    list.InsertColumn(1, L"Size", LVCFMT_LEFT, 60);
    list.InsertColumn(2, L"Count", LVCFMT_LEFT, 100);
    for (int i = 0; i < 3; ++i) {
      list.InsertItem(i, (L"row" + std::to_wstring(i)).c_str());
      list.SetItemText(i, 2, std::to_wstring(i * 10).c_str());
    }
  }
  // The owner is declared before the list, so the list is destroyed first, while its parent still
  // exists.
  Owner owner;
  CListCtrl list;
};

TEST_F(ReportList, ItemAndSubItemRectanglesFollowColumnsAndScrolling) {
  CRect row, cell;
  ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
  // Row 1 begins one row below the header. The bounds span the sum of the column widths, 240, and
  // not the visible 200.
  EXPECT_EQ(row, CRect(0, list.HeaderHeight() + list.RowHeight(), 240, list.HeaderHeight() + 2 * list.RowHeight()));
  ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_LABEL, cell));
  // Column 2 starts after the first two columns, 80 + 60 = 140, and ends at 140 + 100 = 240.
  EXPECT_EQ(cell.left, 140);
  EXPECT_EQ(cell.right, 240);
  // The columns are 240 wide in a 200-wide list: it scrolls by at most 40.
  list.Scroll(CSize(100, 0));
  EXPECT_EQ(list.GetScrollX(), 40);
  list.GetSubItemRect(1, 2, LVIR_LABEL, cell);
  // Cell rectangles are given as scrolled: 140 - 40 = 100.
  EXPECT_EQ(cell.left, 100);
  EXPECT_FALSE(list.SetItemText(0, 5, L"no such column"));
  EXPECT_EQ(list.GetItemText(0, 1), L"");
}

TEST_F(ReportList, HitTestsHonourFullRowSelect) {
  // Three pixels into row 2, since row 0 starts right under the header. The x of 150 used below
  // falls into column 2, which covers 140 to 240.
  const int y = list.HeaderHeight() + list.RowHeight() * 2 + 3;
  LVHITTESTINFO info;
  info.pt = CPoint(150, y);
  EXPECT_EQ(list.SubItemHitTest(&info), 2);
  EXPECT_EQ(info.iSubItem, 2);
  EXPECT_EQ(list.HitTest(CPoint(150, y)), 2);
  list.SetExtendedStyle(0);
  EXPECT_EQ(list.HitTest(CPoint(150, y)), -1);  // only the first column belongs to the item
  EXPECT_EQ(list.HitTest(CPoint(20, y)), 2);
  EXPECT_EQ(list.HitTest(CPoint(20, 5)), -1);  // the header
}

TEST_F(ReportList, ClicksSelectAndNotifyAndDeletingMovesTheMark) {
  ZcGuiClick(&list, CPoint(20, list.HeaderHeight() + list.RowHeight() + 3));
  EXPECT_EQ(list.GetSelectionMark(), 1);
  EXPECT_EQ(list.GetSelectedCount(), 1u);
  EXPECT_NE(std::find(owner.notifications.begin(), owner.notifications.end(), LVN_ITEMCHANGED), owner.notifications.end());
  // The click notification has to come last, after the selection change it caused.
  EXPECT_EQ(owner.notifications.back(), NM_CLICK);
  POSITION pos = list.GetFirstSelectedItemPosition();
  // GetNextSelectedItem returns the current row and advances pos, which turns null once no further
  // row is selected.
  EXPECT_EQ(list.GetNextSelectedItem(pos), 1);
  EXPECT_EQ(pos, nullptr);
  // Removing row 0 shifts the selected row 1 up to index 0, and the mark must follow the row
  // rather than keep its number.
  list.DeleteItem(0);
  EXPECT_EQ(list.GetSelectionMark(), 0);
  EXPECT_EQ(list.GetItemText(0, 0), L"row1");
  ZcGuiPressKey(&list, VK_DOWN, 0);
  EXPECT_EQ(list.GetSelectionMark(), 1);
}

// A list that refuses header drags while it is locked, as a data grid does.
struct LockedList : CListCtrl {
  bool locked = true;
  std::vector<int> endWidths;
  // The header is a child of the list, so its notifications arrive here first. For a begin-track
  // code, TRUE in *result refuses the drag, and the returned TRUE marks the message as handled.
  BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* result) override {
    auto* header = reinterpret_cast<NMHEADER*>(l);
    const UINT code = header->hdr.code;
    if (locked && (code == HDN_BEGINTRACKW || code == HDN_BEGINTRACKA)) {
      *result = TRUE;
      return TRUE;
    }
    if (code == HDN_ENDTRACKW) endWidths.push_back(header->pitem->cxy);
    return CListCtrl::OnNotify(w, l, result);
  }
};

TEST(GuiHeader, ARefusedDragKeepsTheWidthAndAnAllowedOneEndsWithTheNewWidth) {
  Owner owner;
  LockedList list;
  list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 100), &owner, 1);
  list.InsertColumn(0, L"A", LVCFMT_LEFT, 50);
  EXPECT_FALSE(list.GetHeaderCtrl()->DragBorder(0, 120));
  EXPECT_EQ(list.GetColumnWidth(0), 50);
  // A refused drag must not report an end either, or a listener would store a width that was never
  // applied.
  EXPECT_TRUE(list.endWidths.empty());
  list.locked = false;
  EXPECT_TRUE(list.GetHeaderCtrl()->DragBorder(0, 120));
  EXPECT_EQ(list.GetColumnWidth(0), 120);
  EXPECT_EQ(list.endWidths, std::vector<int>{120});
}

TEST(GuiPropertyGrid, ValuesReadAsTheirKindAndChangesReachTheOwner) {
  Owner owner;
  CMFCPropertyGridCtrl grid;
  grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &owner, 1001);
  auto* group = new CMFCPropertyGridProperty(L"Layout");
  auto* width = new CMFCPropertyGridProperty(L"Width", COleVariant(150.0), L"fabric width");
  auto* count = new CMFCPropertyGridProperty(L"Pieces", COleVariant(short(3)), L"");
  count->AllowEdit(FALSE);
  // The test goes on using these raw pointers after handing them over, so the group and the grid
  // must keep the very same objects.
  group->AddSubItem(width);
  group->AddSubItem(count);
  grid.AddProperty(group);
  std::vector<CMFCPropertyGridProperty*> changed;
  // The message carries the grid's control id and the changed property. The lambda holds changed
  // by reference, so that vector must live as long as edits can happen.
  owner.SetMessageHandler(AFX_WM_PROPERTY_CHANGED, [&changed](WPARAM id, LPARAM p) {
    EXPECT_EQ(id, 1001u);
    changed.push_back(reinterpret_cast<CMFCPropertyGridProperty*>(p));
    return LRESULT{0};
  });
  std::wstring reason;
  // A slash-separated path finds the nested property, and the comma is accepted as decimal
  // separator: 160,5 is stored as 160.5.
  EXPECT_TRUE(grid.UserEditValue(grid.FindByName(L"Layout/Width"), L"160,5", reason));
  EXPECT_DOUBLE_EQ(width->GetValue().dblVal, 160.5);
  EXPECT_FALSE(grid.UserEditValue(width, L"wide", reason));
  EXPECT_DOUBLE_EQ(width->GetValue().dblVal, 160.5);
  EXPECT_FALSE(grid.UserEditValue(count, L"4", reason));  // read-only
  EXPECT_FALSE(grid.UserEditValue(group, L"4", reason));
  // Just the one accepted edit reached the owner; the three refused ones sent nothing.
  EXPECT_EQ(changed, std::vector<CMFCPropertyGridProperty*>{width});
  // The variant keeps the type it was created with, so the text is converted to a short, whose
  // largest value is 32767.
  COleVariant big(short(0));
  EXPECT_FALSE(big.SetFromText(L"40000"));  // out of 16-bit range
  EXPECT_TRUE(grid.UserClickButton(group, reason));  // a click on a group folds it
  EXPECT_FALSE(group->IsExpanded());
}

}  // namespace
