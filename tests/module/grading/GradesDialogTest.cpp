// The grades dialog: each size's displacement and step of the shown grade point, edits that move a size's
// copy (a step edit from the neighbouring size), the base row's question before its first change, copying
// a grading mirrored or with an axis left alone, and edits before any point was picked.
#include <gtest/gtest.h>

#include <algorithm>

#include <cairo.h>

#include "grading/Kroja_SizePoints.h"
#include "host/gui/ZcGuiPicture.h"
#include "toolkit/Layers.h"
#include "grading/Kroja_SizePoints_dlg.h"
#include "tests/module/grading/GradingFixture.h"
#include "tests/module/ui/DialogResources.h"

namespace {

// Drives the grades dialog on a square piece whose grade point 3 lies at (100, 100). Most tests
// call open, shift copies with placeCopy, then call show, so that the rows are filled from copies
// already in place. After that they type into cell editors or send button commands, and check the
// result in the drawing through at and in the list through numbers. The drawing, the scripted
// answers and the transcript come from the fixture.
class GradesDialog : public GradingFixture {
 protected:
  void SetUp() override {
    GradingFixture::SetUp();
    resources_ = std::make_unique<DialogResources>(std::string(kTexts) + kGradingTexts + kDialogTexts,
                                                   std::initializer_list<const char*>{"8003"});
  }
  void TearDown() override {
    // The dialog goes first, while its resources still exist; the base fixture then restores the
    // previous resource handle. This is the reverse of how they were set up.
    dialog_.reset();
    resources_.reset();
    GradingFixture::TearDown();
  }
  // The dialog, open without a message loop, on a drawing of these sizes with a square piece of side 100.
  Kroja_SizePoints_list& open(std::initializer_list<const wchar_t*> layers) {
    // The order matters: the size layers come before the piece so that it gets a copy per size,
    // and both come before Create so that the list finds its rows. The returned list belongs to
    // dialog_ and is gone once TearDown resets it.
    sizes(layers);
    square(L"Front", 100);
    dialog_ = std::make_unique<Kroja_SizePoints_dlg>();
    EXPECT_TRUE(dialog_->Create(Kroja_SizePoints_dlg::IDD));
    return dialog_->List();
  }
  void placeCopy(const wchar_t* size, int number, double x, double y) {
    // Groups use the plain size name, so the base layer ^38 is reached as "Front|38". A failed
    // ASSERT leaves this helper but not the calling test.
    Kroja_SizePoint copy(copyOf(std::wstring(L"Front|") + size, number));
    ASSERT_EQ(copy.MoveTo(x, y, 0), 0);
  }
  ZcGePoint3d at(const wchar_t* size, int number) { return positionOf(copyOf(std::wstring(L"Front|") + size, number)); }
  // Looks a row up by its size text, so tests need not know the order of the rows; -1 means the
  // size has no row.
  int row(const Kroja_SizePoints_list& list, const wchar_t* size) {
    for (int r = 0; r < list.GetItemCount(); ++r)
      if (list.GetItemText(r, Kroja_SizePoints_list::kSize) == size) return r;
    return -1;
  }
  // Collects dx, dy, |d|, sx, sy and |s| in that order, so index 0 is dx. The loop relies on these
  // columns having consecutive numbers.
  std::vector<std::wstring> numbers(const Kroja_SizePoints_list& list, const wchar_t* size) {
    std::vector<std::wstring> out;
    for (int c = Kroja_SizePoints_list::kDx; c <= Kroja_SizePoints_list::kStep; ++c)
      out.push_back(list.GetItemText(row(list, size), c).str());
    return out;
  }
  // Types into the cell's editor and leaves it with Enter.
  void type(Kroja_SizePoints_list& list, const wchar_t* size, int column, const wchar_t* text) {
    // CellEditor takes the column before the row, the other way round from GetItemText and
    // CellRect.
    CWnd* editor = list.CellEditor(column, row(list, size));
    ASSERT_NE(editor, nullptr);
    editor->SetWindowText(text);
    ZcGuiPressKey(editor, VK_RETURN, 0);
  }
  void show(Kroja_SizePoints_list& list, int number) {
    Kroja_SizePoints_Set copies(std::to_wstring(number).c_str());
    list.Show(copies);
  }

  // Each entry is a number, a tab and the text, ended by a newline. Text 44500 takes the rejected
  // input first and the kept value second.
  static constexpr const char* kDialogTexts =
      "40103\tSize\n40104\tColour\n40110\tCut\n40111\tSize\n40112\tdx\n40113\tdy\n40114\t|d|\n"
      "40115\tsx\n40116\tsy\n40117\t|s|\n40118\tPick a grade point\n40119\t of a piece\n40125\t grades\n"
      "40238\tChange the base size?\n40306\tClose\n44500\t%s is not a displacement: the cell keeps %s.\n";
  std::unique_ptr<DialogResources> resources_;
  std::unique_ptr<Kroja_SizePoints_dlg> dialog_;
};

TEST_F(GradesDialog, RowsShowDisplacementsFromTheBaseAndStepsFromTheNeighbour) {
  Kroja_SizePoints_list& list = open({L"36", L"^38", L"40"});
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(list.BaseRow(), Kroja_SizePoints_list::kMarker), L"*");
  placeCopy(L"40", 3, 105, 100);
  placeCopy(L"36", 3, 96, 100);
  show(list, 3);
  // Size 40 moved from x 100 to 105, so dx is 5. Its neighbour is the base, which makes the step 5
  // as well. Size 36 shows -4 in dx, while |d| and |s| stay positive.
  EXPECT_EQ(numbers(list, L"40"), (std::vector<std::wstring>{L"5.0", L"0.0", L"5.0", L"5.0", L"0.0", L"5.0"}));
  EXPECT_EQ(numbers(list, L"36"), (std::vector<std::wstring>{L"-4.0", L"0.0", L"4.0", L"-4.0", L"0.0", L"4.0"}));
  EXPECT_EQ(numbers(list, L"38"), (std::vector<std::wstring>(6, L"0.0")));
  // The editors over the cells show the numbers too.
  EXPECT_EQ(list.CellEditor(Kroja_SizePoints_list::kDx, row(list, L"40"))->GetWindowTextString(), L"5.0");
}

TEST_F(GradesDialog, ThePictureShowsTheColourCellsAndTheNumberEditors) {
  // The sizes are made before open so that layer 40 can be coloured before the dialog is created;
  // open({}) then adds just the piece and the dialog.
  sizes({L"^38", L"40"});
  SetLayerColor(FindLayer(L"40"), 1);  // red
  Kroja_SizePoints_list& shown = open({});
  placeCopy(L"40", 3, 105, 100);
  show(shown, 3);
  const std::filesystem::path png = root_ / "grades.png";
  std::wstring error;
  ASSERT_TRUE(ZcGuiRenderToPng(*dialog_, png.wstring(), error));
  cairo_surface_t* picture = cairo_image_surface_create_from_png(png.string().c_str());
  // On failure cairo returns an error surface instead of null, so the status has to be checked
  // before the pixels are read.
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  // Only the colour button of size 40 is red in the dialog.
  const int stride = cairo_image_surface_get_stride(picture), height = cairo_image_surface_get_height(picture);
  const unsigned char* pixels = cairo_image_surface_get_data(picture);
  int red = 0;
  // Rows start at multiples of the stride, which may exceed the width in bytes. The mask drops the
  // top byte of each 32-bit pixel, leaving red, green and blue.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < cairo_image_surface_get_width(picture); ++x)
      red += (*reinterpret_cast<const uint32_t*>(pixels + y * stride + x * 4) & 0xFFFFFF) == 0xFF0000;
  cairo_surface_destroy(picture);
  const CRect cell = shown.CellRect(row(shown, L"40"), Kroja_SizePoints_list::kColour);
  // Half the cell's area is enough, so a border around the colour does not fail the test.
  EXPECT_GT(red, cell.Width() * cell.Height() / 2) << "the colour button of size 40 shows its layer's red";
}

TEST_F(GradesDialog, AStepIsTypedFromTheNeighbouringSize) {
  Kroja_SizePoints_list& list = open({L"36", L"^38", L"40", L"42"});
  placeCopy(L"40", 3, 105, 100);
  show(list, 3);
  type(list, L"42", Kroja_SizePoints_list::kStepX, L"2,0");
  // The step counts from size 40 at x 105, giving 105 + 2 = 107, and dx from the base is then 7.
  // The comma in "2,0" is taken as a decimal sign.
  ExpectNear(at(L"42", 3), ZcGePoint3d(107, 100, 0));
  EXPECT_EQ(numbers(list, L"42")[0], L"7.0");
  type(list, L"36", Kroja_SizePoints_list::kDy, L"-3");  // a displacement: from the base copy
  ExpectNear(at(L"36", 3), ZcGePoint3d(100, 97, 0));
}

TEST_F(GradesDialog, TheBaseRowAsksBeforeItsFirstChange) {
  Kroja_SizePoints_list& list = open({L"^38", L"40"});
  show(list, 3);
  CWnd* edit = list.CellEditor(Kroja_SizePoints_list::kDx, list.BaseRow());
  edit->SetFocus();
  answer({L"no"});
  ZcGuiPressKey(edit, '7', L'7');
  ZcGuiPressKey(edit, '1', L'1');
  // After "no" neither the 7 nor the 1 reaches the cell, and the second key asks nothing more: the
  // refusal holds until the edit ends.
  EXPECT_EQ(edit->GetWindowTextString(), L"0.0");
  EXPECT_EQ(std::count(transcript().begin(), transcript().end(), L'?'), 1) << "asked once";
  ZcGuiPressKey(edit, VK_ESCAPE, 0);  // asks again next time
  answer({L"yes"});
  // End puts the caret behind "0.0", so the typed 5 is appended and gives "0.05".
  ZcGuiPressKey(edit, VK_END, 0);
  ZcGuiPressKey(edit, '5', L'5');
  EXPECT_EQ(edit->GetWindowTextString(), L"0.05");
}

TEST_F(GradesDialog, CopyingAGradingMirrorsOrLeavesAnAxisAlone) {
  Kroja_SizePoints_list& list = open({L"^38", L"40"});
  // Size 40 now has the displacement (3, 1.5) from the base corner (100, 100); this is what the
  // two buttons below carry over to other points.
  placeCopy(L"40", 3, 103, 101.5);
  show(list, 3);
  // Onto grade point 4, at (0, 100): x mirrored, y unchanged.
  answer({L"0,100"});
  // The target point has to be queued beforehand, because SendMessage returns after the command
  // has run. Mirroring x gives 0 - 3 = -3, and y becomes 100 + 1.5.
  dialog_->SendMessage(WM_COMMAND, MAKEWPARAM(8025, BN_CLICKED), 0);
  ExpectNear(at(L"40", 4), ZcGePoint3d(-3, 101.5, 0));
  // Onto grade point 1, at (0, 0): y not applied.
  answer({L"0,0"});
  dialog_->SendMessage(WM_COMMAND, MAKEWPARAM(8020, BN_CLICKED), 0);
  ExpectNear(at(L"40", 1), ZcGePoint3d(3, 0, 0));
}

TEST_F(GradesDialog, TextOrAnOutOfRangeNumberKeepsTheOldValueAndSaysSo) {
  Kroja_SizePoints_list& list = open({L"^38", L"40"});
  placeCopy(L"40", 3, 105, 100);
  show(list, 3);
  // The first text is no number, the other two are out of range. The copy stays put each time, so
  // every round starts again from 5.0.
  for (const wchar_t* typed : {L"abc", L"1e9", L"-20000"}) {
    type(list, L"40", Kroja_SizePoints_list::kDx, typed);
    ExpectNear(at(L"40", 3), ZcGePoint3d(105, 100, 0));
    EXPECT_EQ(list.CellEditor(Kroja_SizePoints_list::kDx, row(list, L"40"))->GetWindowTextString(), L"5.0");
    EXPECT_NE(transcript().find(std::wstring(typed) + L" is not a displacement: the cell keeps 5.0."), std::wstring::npos)
        << transcript();
  }
}

TEST_F(GradesDialog, CopyingMirroredInBothAxes) {
  Kroja_SizePoints_list& list = open({L"^38", L"40"});
  placeCopy(L"40", 3, 103, 101.5);
  show(list, 3);
  answer({L"0,0"});
  dialog_->SendMessage(WM_COMMAND, MAKEWPARAM(8024, BN_CLICKED), 0);
  // Both signs turn: (0 - 3, 0 - 1.5) from grade point 1 at the origin.
  ExpectNear(at(L"40", 1), ZcGePoint3d(-3, -1.5, 0));
}

TEST_F(GradesDialog, EditsBeforeAnyPointWasPickedMoveNothing) {
  // There is no call to show here, so the list has rows for the sizes but no grade point whose
  // copies an edit could move.
  Kroja_SizePoints_list& list = open({L"^38", L"40"});
  const ZcGePoint3d before = at(L"40", 3);
  type(list, L"40", Kroja_SizePoints_list::kDx, L"9");
  ExpectNear(at(L"40", 3), before);
  EXPECT_TRUE(list.ShownPoint().IsEmpty());
}

TEST_F(GradesDialog, TheDialogRunsFromAScript) {
  sizes({L"^38", L"40"});
  square(L"Front", 100);
  // A cell answer names the control, row, column and text. Picking (100, 100) shows point 3, the
  // two cells move size 40 by 4 in x and 2 in y, and 8014 closes the dialog, which DoModal reports
  // as kClosed.
  answer({L"click 8018", L"100,100", L"cell 8006 1 5 4", L"cell 8006 1 6 2", L"click 8014"});
  EXPECT_EQ(Kroja_SizePoints_dlg().DoModal(), Kroja_SizePoints_dlg::kClosed);
  ExpectNear(at(L"40", 3), ZcGePoint3d(104, 102, 0));
}

}  // namespace
