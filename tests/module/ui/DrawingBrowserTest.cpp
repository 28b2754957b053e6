// The drawing browser: folders first and names in natural order, previews as thumbnails (made once) and
// the "?" icon for drawings without one or that are damaged, walking into folders, selecting by path,
// and the selector dialog's answers; the combo-box list functions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "host/db/ZcDbCircle.h"
#include "host/render/ZcRender.h"
#include "tests/module/toolkit/ToolkitFixture.h"
#include "tests/module/ui/DialogResources.h"
#include "ui/DrawingIcons.h"
#include "ui/Drawing_Selector.h"
#include "ui/UIS_Combo.h"
#include "ui/UI_DwgListCtrl.h"
#include "ui/Zc_File.h"

namespace fs = std::filesystem;

namespace {

// Copies the bytes through the stream buffer, in binary mode so that nothing is translated. A file
// that cannot be opened reads as an empty string, so a caller must first know that the file was
// written.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A drawing with a thick red disc, saved with its preview.
void WriteDrawingWithPreview(const fs::path& path) {
  ZcDbDatabase db;
  ZcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(zcdbOpenObject(space, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
  // Forty concentric outlines one unit apart: scaled down to an icon they run together into the
  // disc whose red pixels are counted below.
  for (double r = 1; r <= 40; r += 1) {
    auto* circle = new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, r);
    circle->setColorIndex(1);
    // The database owns the circle once it is appended, so it is closed here and not deleted.
    space->appendZcDbEntity(circle);
    circle->close();
  }
  // Closed before the rendering and the save, which have to read the space; an object still open
  // for write would be refused to them.
  space->close();
  ASSERT_EQ(zcrenderUpdateThumbnail(&db), Zcad::eOk);
  ASSERT_EQ(db.saveAs(path.wstring().c_str()), Zcad::eOk);
}

void WriteDrawingWithoutPreview(const fs::path& path) {
  ZcDbDatabase db;
  ASSERT_EQ(db.saveAs(path.wstring().c_str()), Zcad::eOk);
  // Proves the premise of the "?" icon tests. A failed read would also find nothing, which is why
  // the save is asserted first.
  ASSERT_EQ(ReadFile(path).find("THUMBNAILIMAGE"), std::string::npos);
}

// The mask drops the top byte, so 0x00FFFFFF and 0xFFFFFFFF both count as white.
bool IsWhite(std::uint32_t pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; }

class DrawingBrowser : public ToolkitFixture {
 protected:
  void SetUp() override {
    // The process number and the test name keep tests that run at the same time out of each
    // other's folders.
    root_ = fs::temp_directory_path() / ("kroja-browser-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process number may have left, since the tests
    // count the entries exactly.
    fs::remove_all(root_);
    fs::create_directories(root_ / "b");
    fs::create_directories(root_ / "a");
    WriteDrawingWithPreview(root_ / "a2.dxf");
    WriteDrawingWithoutPreview(root_ / "a10.dxf");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test lists it.
    std::ofstream(root_ / "a1.dxf") << "this is not a drawing\n";
    std::ofstream(root_ / "notes.txt") << "not listed\n";
    WriteDrawingWithPreview(root_ / "b" / "inner.dxf");
    dialog.CreateEx(0, nullptr, L"dialog", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0);
    browser.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 500, 300), &dialog, 8025);
  }
  void TearDown() override { fs::remove_all(root_); }
  CString folder() const { return root_.wstring().c_str(); }
  CString path(const std::string& name) const { return (root_ / name).wstring().c_str(); }
  std::vector<std::wstring> names() const {
    std::vector<std::wstring> out;
    for (int i = 0; i < browser.GetItemCount(); ++i) out.push_back(browser.GetItemText(i, 0).str());
    return out;
  }

  fs::path root_;
  // Declared before the browser, its child window, so that it is destroyed after it.
  CWnd dialog;
  UI_DwgListCtrl browser;
};

TEST_F(DrawingBrowser, FoldersComeFirstAndNamesInNaturalOrder) {
  browser.ShowFolder(folder(), L".dxf");
  // Sorted as plain text, a10 would come before a2. The damaged a1 is listed all the same, while
  // notes.txt is left out by its extension.
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"a", L"b", L"a1", L"a2", L"a10"}));
  EXPECT_EQ(browser.ItemPath(3), path("a2.dxf"));
  // A file path shows its folder.
  browser.ShowFolder(path("a10.dxf"), L".dxf");
  // Two folders and three drawings, the same as for the folder itself.
  EXPECT_EQ(browser.GetItemCount(), 5);
}

TEST_F(DrawingBrowser, DrawingsShowTheirPreviewAndTheOthersTheQuestionMark) {
  browser.ShowFolder(folder(), L".dxf");
  // These icons are shared by the whole process, so earlier tests may have added some; the image
  // count is therefore compared before and after a listing, not with a fixed number.
  DrawingIcons& icons = DrawingIcons::Shared();
  EXPECT_EQ(browser.GetItemImage(0), icons.Folder());
  EXPECT_EQ(browser.GetItemImage(2), icons.NoPreview());  // damaged
  EXPECT_EQ(browser.GetItemImage(4), icons.NoPreview());  // without a preview
  const int preview = browser.GetItemImage(3);
  ASSERT_NE(preview, icons.NoPreview());
  const CBitmap* image = icons.List().Image(preview);
  ASSERT_NE(image, nullptr);
  int red = 0;
  for (int y = 0; y < image->Height(); ++y)
    for (int x = 0; x < image->Width(); ++x) {
      const std::uint32_t p = image->PixelAt(x, y);
      // Adds 1 for a pixel with strong red and weak green and blue: 0xC83C3C (200, 60, 60) counts,
      // while white fails on its green part.
      red += ((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90;
    }
  EXPECT_GT(red, 50) << "the red disc of the drawing shows in its icon";

  // Made once: a second listing reuses the thumbnail.
  const int count = icons.List().GetImageCount();
  browser.ShowFolder(folder(), L".dxf");
  EXPECT_EQ(browser.GetItemImage(3), preview);
  EXPECT_EQ(icons.List().GetImageCount(), count);
}

TEST_F(DrawingBrowser, AThumbnailKeepsThePreviewsProportionsCentredOnWhite) {
  CImage preview, thumbnail;
  ASSERT_TRUE(Zc_File(path("a2.dxf")).PreviewImage(preview));
  ASSERT_TRUE(Zc_File(path("a2.dxf")).Thumbnail(thumbnail, 64));
  ASSERT_EQ(thumbnail.GetWidth(), 64);
  ASSERT_GT(preview.GetWidth(), preview.GetHeight());  // a wide preview leaves white bands above and below
  // The height of one white band in whole pixels: a preview of 128 by 96 would be drawn 48 high,
  // leaving (64 - 48) / 2 = 8 rows above and below.
  const int band = (64 - 64 * preview.GetHeight() / preview.GetWidth()) / 2;
  // With at least two rows to a band, rows 0 and 63 stay white even if the scaling rounds by a
  // row.
  ASSERT_GT(band, 1);
  const CBitmap* pixels = thumbnail.Bitmap();
  for (int x = 0; x < 64; ++x) {
    EXPECT_TRUE(IsWhite(pixels->PixelAt(x, 0)));
    EXPECT_TRUE(IsWhite(pixels->PixelAt(x, 63)));
  }
  EXPECT_FALSE(IsWhite(pixels->PixelAt(32, 32)));
  CImage none;
  EXPECT_FALSE(Zc_File(path("a10.dxf")).Thumbnail(none, 64));
  EXPECT_FALSE(Zc_File(path("missing.dxf")).Thumbnail(none, 64));
}

TEST_F(DrawingBrowser, DoubleClickWalksIntoAFolderAndSelectingFindsAPath) {
  browser.ShowFolder(folder(), L".dxf");
  browser.SelectPath(path("A2.DXF"));  // compared without regard to case
  // The answer is the path as listed, not the spelling that was asked for.
  EXPECT_EQ(browser.SelectedPath(), path("a2.dxf"));

  // Item 1 is folder b. Both its selected state and the selection mark are set, so it is the
  // current item by either measure when the double-click arrives.
  browser.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  browser.SetSelectionMark(1);
  CRect icon;
  browser.GetItemRect(1, &icon, LVIR_ICON);
  ZcGuiClick(&browser, icon.CenterPoint(), /*doubleClick=*/true);
  EXPECT_EQ(names(), std::vector<std::wstring>{L"inner"});

  // A drawing is not acted upon by a double-click.
  browser.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  browser.SetSelectionMark(0);
  // The list has been refilled since, so the rectangle is asked for again; the old one belonged to
  // item 1 of the parent folder.
  browser.GetItemRect(0, &icon, LVIR_ICON);
  ZcGuiClick(&browser, icon.CenterPoint(), /*doubleClick=*/true);
  EXPECT_EQ(names(), std::vector<std::wstring>{L"inner"});
}

class DrawingSelectorDialog : public DrawingBrowser {
 protected:
  void SetUp() override {
    DrawingBrowser::SetUp();
    // The string is the message for an unreadable folder, with %s standing for its path; 8027
    // names the dialog template to load.
    resources_ = std::make_unique<DialogResources>("44504\tThe folder %s cannot be read.\n",
                                                   std::initializer_list<const char*>{"8027"});
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the previous resource handle is back in force before
    // the folder goes.
    resources_.reset();
    DrawingBrowser::TearDown();
  }
  std::unique_ptr<DialogResources> resources_;
};

TEST_F(DrawingSelectorDialog, OpensOnTheStartDrawingAndHandsBackThePathAndNumber) {
  Drawing_Selector selector(path("a2.dxf"), L"2.5000");
  // The answers are queued before DoModal, which does not return until the dialog closes. The
  // decimal comma must read as 4.25, and button 1 is IDOK.
  answer({L"edit 8031 4,25", L"click 1"});
  ASSERT_EQ(selector.DoModal(), IDOK);
  // The script selects nothing, so this path can only come from the drawing the dialog was opened
  // on.
  EXPECT_EQ(selector.SelectedPath(), path("a2.dxf"));
  EXPECT_DOUBLE_EQ(selector.Value(), 4.25);
}

TEST_F(DrawingSelectorDialog, AMissingFolderShowsNothingAndTextReadsAsOne) {
  Drawing_Selector selector(path("gone/x.dxf"), L"2.0000");
  answer({L"edit 8031 x3", L"click 1"});
  ASSERT_EQ(selector.DoModal(), IDOK);
  EXPECT_TRUE(selector.SelectedPath().IsEmpty());
  // Text that is no number gives 1, neither the 3 inside it nor the starting 2.
  EXPECT_DOUBLE_EQ(selector.Value(), 1.0);
  // Only the tail of the message is compared, since the path before it changes with each run.
  EXPECT_NE(transcript().find(L"gone cannot be read."), std::wstring::npos) << transcript();
}

TEST(ComboFunctions, FillClearAndRead) {
  CWnd parent;
  parent.CreateEx(0, nullptr, L"p", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0);
  UIS_Combo combo;
  combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 80, 20), &parent, 5);
  CStringArray items;
  for (int i = 0; i < 12; ++i) items.Add(CString(std::to_wstring(i).c_str()));
  ComboFill(combo, items);
  EXPECT_EQ(combo.GetMinVisibleItems(), 10);
  const CStringArray read = ComboItems(combo);
  ASSERT_EQ(read.GetSize(), 12);
  // Holds only if the order of filling is kept: sorted as text, the last of the twelve would be
  // "9".
  EXPECT_EQ(read[11], L"11");
  ComboClear(combo);
  EXPECT_EQ(combo.GetCount(), 0);
}

}  // namespace
