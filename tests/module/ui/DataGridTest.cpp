// The data grid: editor ids and arrow-key moves, editors kept on their rows, the number, check and
// drop-down editors' rules, cell rectangles, the header lock, and the cells that act on layers.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/db/ZcDbLayerTableRecord.h"
#include "host/gui/CComboBox.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "toolkit/Layers.h"
#include "ui/DataGridMessages.h"
#include "ui/UI_ColSel_btn.h"
#include "ui/UI_DG_Edit.h"
#include "ui/Zc_DataGrid.h"

namespace {

// Drives a grid of three rows and five columns by key presses, clicks and focus changes. Editors
// are created cell by cell and report to the grid, where GridMessages records every message it
// listens for together with the sender's id. Tests then check the record, the text of the editors
// and the grid's own cells. Except in column 0, each cell's text names its row and column, such as
// 2.1, so it still shows where a cell came from after rows have moved.
constexpr int kGridId = 1007;

// The messages the cell editors send to their owner, the grid, in order.
struct GridMessages {
  void Listen(CWnd& grid) {
    const DataGridMessages& m = DataGridMsg();
    for (UINT message : {m.setActive, m.itemActivated, m.checkKill, m.editActivated, m.editKillFocus, m.editEscape,
                         m.comboKillFocus, m.comboEscape, m.colSelChanged, m.colSelKill}) {
      // Keeps the message and its first parameter, which carries the editor's control id, and
      // drops the second. The handler holds a pointer to this object, so the object must stay in
      // place for as long as the grid can send.
      grid.SetMessageHandler(message, [this, message](WPARAM w, LPARAM) {
        received.emplace_back(message, w);
        return 0;
      });
    }
  }
  int count(UINT message) const {
    int n = 0;
    for (const auto& r : received) n += r.first == message;
    return n;
  }
  std::vector<std::pair<UINT, WPARAM>> received;
};

class DataGrid : public ToolkitFixture {
 protected:
  void SetUp() override {
    dialog.CreateEx(0, nullptr, L"dialog", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0);
    grid.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 410, 210), &dialog, kGridId);
    owner.Listen(grid);
    // Columns go in before rows because a column added later gets no cell records. Each is 60
    // wide, so column c starts at 60 * c.
    for (int c = 0; c < 5; ++c) grid.InsertColumn(c, (L"C" + std::to_wstring(c)).c_str(), LVCFMT_LEFT, 60);
    for (int r = 0; r < 3; ++r) {
      ASSERT_EQ(grid.InsertRow(r, (L"row" + std::to_wstring(r)).c_str()), r);
      for (int c = 1; c < 5; ++c) grid.SetItemText(r, c, (std::to_wstring(r) + L"." + std::to_wstring(c)).c_str());
    }
  }
  void press(CWnd* window, UINT vk, wchar_t ch = 0) { ZcGuiPressKey(window, vk, ch); }

  GridMessages owner;  // outlives the grid, whose editors report to it while they are destroyed
  CWnd dialog;
  Zc_DataGrid grid;
  const DataGridMessages& msg = DataGridMsg();
};

TEST_F(DataGrid, EditorIdsNameTheirCellAndArrowKeysAskForTheNeighbour) {
  auto* edit = dynamic_cast<UI_DG_Edit*>(grid.CreateTextCell(2, 3));
  ASSERT_NE(edit, nullptr);
  // An editor's id is the grid's id plus 100 per row plus the column: 1007 + 200 + 3 = 1210.
  EXPECT_EQ(edit->GetDlgCtrlID(), 1210);
  EXPECT_EQ(edit->GetWindowTextString(), L"2.3");
  edit->SetFocus();
  ASSERT_FALSE(owner.received.empty());
  EXPECT_EQ(owner.received.back(), std::make_pair(msg.editActivated, WPARAM{1210}));

  owner.received.clear();
  press(edit, VK_UP);
  // The left arrow leaves the cell only from the start of the text and the right arrow only from
  // its end, here position 3 of 2.3.
  edit->SetSel(0, 0);
  press(edit, VK_LEFT);
  edit->SetSel(3, 3);
  press(edit, VK_RIGHT);
  press(edit, VK_DOWN);
  std::vector<WPARAM> asked;
  for (const auto& [message, w] : owner.received)
    if (message == msg.setActive) asked.push_back(w);
  // Up and down change the id by 100, left and right by 1. The last id, 1310, would be row 3,
  // which does not exist: the editor asks without checking, so whoever handles the message has to.
  EXPECT_EQ(asked, (std::vector<WPARAM>{1110, 1209, 1211, 1310}));

  // Inside the text the arrows only move the caret.
  owner.received.clear();
  edit->SetSel(1, 1);
  press(edit, VK_LEFT);
  EXPECT_EQ(owner.count(msg.setActive), 0);
  int start = -1, end = -1;
  edit->GetSel(start, end);
  EXPECT_EQ(start, 0);
}

TEST_F(DataGrid, EditKeysEnterEscapeAndDeleteAtTheEnd) {
  auto* edit = dynamic_cast<UI_Edit*>(grid.CreateTextCell(0, 1));
  ASSERT_NE(edit, nullptr);
  edit->SetSel(3, 3);
  // Delete at the end of the text has nothing to remove; with the caret at 1 it takes out the
  // point and leaves 01.
  press(edit, VK_DELETE);
  EXPECT_EQ(edit->GetWindowTextString(), L"0.1");
  edit->SetSel(1, 1);
  press(edit, VK_DELETE);
  EXPECT_EQ(edit->GetWindowTextString(), L"01");
  press(edit, VK_RETURN);
  press(edit, VK_ESCAPE);
  // The two Delete presses sent nothing. Enter reports the same message as a loss of focus, and
  // Escape has its own.
  ASSERT_EQ(owner.received.size(), 2u);
  EXPECT_EQ(owner.received[0], std::make_pair(msg.editKillFocus, WPARAM{1008}));
  EXPECT_EQ(owner.received[1], std::make_pair(msg.editEscape, WPARAM{1008}));
}

TEST_F(DataGrid, DeletingSelectedRowsLeavesNoEditorBehindAndMovesTheRest) {
  for (int r = 0; r < 3; ++r) {
    grid.CreateTextCell(r, 1);
    grid.CreateDropDownCell(r, 2, CStringArray{});
  }
  // Counted with all six editors in place, so deleting two rows must destroy exactly four windows.
  const int windows = ZcGuiLiveWindowCount();
  grid.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  grid.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  grid.DeleteSelectedRows();

  ASSERT_EQ(grid.GetItemCount(), 1);
  EXPECT_EQ(grid.GetItemText(0, 0), L"row2");
  EXPECT_EQ(grid.EditorCount(), 2);
  EXPECT_EQ(ZcGuiLiveWindowCount(), windows - 4);
  // This call takes the column first and then the row, the other way round from CreateTextCell().
  CWnd* edit = grid.CellEditor(1, 0);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetWindowTextString(), L"2.1");
  CRect placed, cell = grid.CellRect(0, 1);
  edit->GetWindowRect(&placed);
  // The window rectangle is in screen coordinates and the cell's is in the grid's, so one has to
  // be converted before they are compared.
  grid.ScreenToClient(&placed);
  EXPECT_EQ(placed, cell);
  // The editor moved up from row 2 and was renumbered from 1208 to 1008. With its old id it would
  // report the wrong cell.
  EXPECT_EQ(edit->GetDlgCtrlID(), CellEditorId(kGridId, 0, 1));

  grid.DestroyWindow();
  EXPECT_EQ(ZcGuiLiveWindowCount(), windows - 8);  // the grid, its header and two editors
}

TEST_F(DataGrid, ANumberCellRefusesTextAndReadsEmptyAsZero) {
  auto* edit = dynamic_cast<UI_Edit*>(grid.CreateNumericCell(1, 2));
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();
  edit->SetWindowText(L"abc");
  owner.received.clear();
  // Losing focus with text that is not a number restores the previous value and sends no message.
  dialog.SetFocus();
  EXPECT_EQ(edit->GetWindowTextString(), L"1.2");
  EXPECT_EQ(owner.count(msg.editKillFocus), 0);

  edit->SetWindowText(L"");
  EXPECT_EQ(edit->ValueText(), L"0.000");
  // The comma counts as a decimal sign and reading stops at the x, giving -2.5. As an integer it
  // is cut towards zero to -2.
  edit->SetWindowText(L"-2,5x");
  EXPECT_DOUBLE_EQ(grid.ReadReal(1, 2), -2.5);
  EXPECT_EQ(grid.ReadInt(1, 2), -2);
  // With no number at the start the cell reads as 0, even though a digit follows.
  edit->SetWindowText(L"x2");
  EXPECT_EQ(grid.ReadInt(1, 2), 0);
}

TEST_F(DataGrid, ACheckCellFlipsOnAClickAndReportsItsFocusLossOnce) {
  CWnd* box = grid.CreateCheckCell(0, 4, /*checked=*/false);
  ASSERT_NE(box, nullptr);
  // A new check cell takes the focus at once, without a call to SetFocus().
  EXPECT_EQ(CWnd::GetFocus(), box);
  EXPECT_EQ(grid.EditorText(0, 4), L"-");
  CRect client;
  box->GetClientRect(&client);
  ZcGuiClick(box, client.CenterPoint());
  EXPECT_EQ(grid.EditorText(0, 4), L"+");
  dialog.SetFocus();
  box->SetFocus();
  dialog.SetFocus();
  // Focus was lost twice, but only the first loss is reported.
  EXPECT_EQ(owner.count(msg.checkKill), 1);
}

TEST_F(DataGrid, ADropDownThatReportedItsActivationStaysSilent) {
  CStringArray items;
  for (const wchar_t* s : {L"a", L"b", L"c"}) items.Add(s);
  auto* combo = dynamic_cast<CComboBox*>(grid.CreateDropDownCell(1, 3, items));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCount(), 3);
  EXPECT_EQ(combo->GetMinVisibleItems(), 3);
  // The drop-down starts with the cell's own text, even though that is not among its items.
  EXPECT_EQ(combo->GetWindowTextString(), L"1.3");
  EXPECT_EQ(grid.Value(1, 3, 2), L"c");
  // An index past the last item gives an empty text.
  EXPECT_EQ(grid.Value(1, 3, 7), L"");
  combo->SetFocus();
  EXPECT_EQ(owner.count(msg.itemActivated), 1);
  press(combo, VK_RETURN);
  press(combo, VK_ESCAPE);
  press(combo, VK_TAB);
  // The record was not cleared, so its one entry is the activation: neither creating the drop-down
  // nor the three keys sent anything.
  EXPECT_EQ(owner.received.size(), 1u);
  CRect placed, cell = grid.CellRect(1, 3);
  combo->GetWindowRect(&placed);
  grid.ScreenToClient(&placed);
  // A drop-down sits one pixel inside its cell on every side, while a text editor fills the cell
  // exactly.
  cell.DeflateRect(1, 1);
  EXPECT_EQ(placed, cell);
}

TEST_F(DataGrid, CellRectanglesFollowTheColumnsAndScrollTheirCellIntoView) {
  CRect row;
  grid.GetItemRect(1, &row, LVIR_BOUNDS);
  const CRect cell = grid.CellRect(1, 2);
  // Column 2 spans 120 to 180, and the rectangle stays 2 inside on both sides: 122 to 178.
  EXPECT_EQ(cell.left, 122);
  EXPECT_EQ(cell.right, 178);
  EXPECT_EQ(cell.top, row.top);
  EXPECT_EQ(cell.bottom, row.bottom + 1);

  // The two extra columns make the grid wider than its client area: column 6 starts at 5 * 60 +
  // 200 = 500.
  grid.InsertColumn(5, L"C5", LVCFMT_LEFT, 200);
  grid.InsertColumn(6, L"C6", LVCFMT_LEFT, 100);
  const CRect far = grid.CellRect(0, 6);  // starts at 502, past the 400-wide client area
  EXPECT_GT(grid.GetScrollX(), 0);
  EXPECT_EQ(far.left, 502 - grid.GetScrollX());
  EXPECT_EQ(grid.Cell(0, 6), nullptr);  // columns added later have no cell records
  EXPECT_EQ(grid.CreateTextCell(0, 6), nullptr);
}

TEST_F(DataGrid, HeaderTextsAndTheLockedHeader) {
  EXPECT_EQ(grid.FindColumn(L"C3"), 3);
  // The search for a column's text is case sensitive.
  EXPECT_EQ(grid.FindColumn(L"c3"), -1);
  grid.SetHeaderText(3, CString(std::wstring(300, L'x').c_str()));
  // A longer header text is cut to 255 characters.
  EXPECT_EQ(grid.HeaderText(3).GetLength(), 255);

  CHeaderCtrl* header = grid.GetHeaderCtrl();
  grid.SetHeaderLock(true);
  EXPECT_FALSE(header->DragBorder(1, 120));
  EXPECT_EQ(grid.GetColumnWidth(1), 60);
  grid.SetHeaderLock(false);
  EXPECT_TRUE(header->DragBorder(1, 120));
  EXPECT_EQ(grid.GetColumnWidth(1), 120);
}

TEST_F(DataGrid, LayerCellsShowAndChangeTheirLayer) {
  ZcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(GetOrCreateLayer(L"40", layer), 0);
  SetLayerColor(layer, 5);
  CWnd* shown = grid.CreateLayerVisibilityCell(0, 3, L"40");
  // A layer that does not exist still gets a cell, shown as not visible.
  CWnd* missing = grid.CreateLayerVisibilityCell(1, 3, L"no such layer");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(grid.EditorText(0, 3), L"+");
  EXPECT_EQ(grid.EditorText(1, 3), L"-");

  CRect client;
  shown->GetClientRect(&client);
  ZcGuiClick(shown, client.CenterPoint());
  // The layer is looked up again after each click, so the drawing itself is checked and not just
  // the mark in the cell.
  EXPECT_FALSE(IsLayerVisible(FindLayer(L"40")));
  ZcGuiClick(shown, client.CenterPoint());
  EXPECT_TRUE(IsLayerVisible(FindLayer(L"40")));
  (void)missing;

  auto* colour = dynamic_cast<Zc_ColSel_btn*>(grid.CreateLayerColourCell(0, 1, L"40"));
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->ColorIndex(), 5);
  answer({L"^C"});  // a cancelled colour dialog leaves the layer as it is
  colour->GetClientRect(&client);
  ZcGuiClick(colour, client.CenterPoint());
  EXPECT_EQ(LayerColorIndex(FindLayer(L"40")), 5);
  answer({L"3"});
  ZcGuiClick(colour, client.CenterPoint());
  EXPECT_EQ(colour->ColorIndex(), 3);
  EXPECT_EQ(LayerColorIndex(FindLayer(L"40")), 3);
  // The cancelled dialog is reported as well: two clicks give two messages but only one change of
  // colour.
  EXPECT_EQ(owner.count(msg.colSelChanged), 2);

  grid.SetRowColour(0, 1);
  EXPECT_EQ(colour->ColorIndex(), 1);
}

}  // namespace
