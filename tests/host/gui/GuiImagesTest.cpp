// Images for the drawing browser: image lists from bitmaps and icons, the icon view, thumbnails drawn
// through a device context, shell icons.
#include <gtest/gtest.h>

#include "host/gui/CImage.h"
#include "host/gui/CImageList.h"
#include "host/gui/CListCtrl.h"
#include "host/gui/ZcGuiShellIcons.h"

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

TEST(GuiImages, AThumbnailDrawnScaledIntoAnImageListKeepsItsPixels) {
  // A 4×2 picture: left half red, right half blue, drawn centred and scaled into a white 8×8 image.
  CBitmap picture;
  picture.CreateBitmap(4, 2, 1, 32, nullptr);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) picture.Pixels()[y * 4 + x] = kOpaque | (x < 2 ? 0xFF0000u : 0x0000FFu);
  CImage thumbnail;
  ASSERT_TRUE(thumbnail.Create(8, 8, 24));
  CDC* dc = CDC::FromHandle(thumbnail.GetDC());
  dc->FillSolidRect(0, 0, 8, 8, RGB(255, 255, 255));
  dc->DrawBitmap(picture, CRect(0, 2, 8, 6));  // factor 2, top at (8 - 4) / 2
  thumbnail.ReleaseDC();
  EXPECT_EQ(thumbnail.Bitmap()->PixelAt(1, 0), kOpaque | 0xFFFFFFu);
  EXPECT_EQ(thumbnail.Bitmap()->PixelAt(1, 3), kOpaque | 0xFF0000u);
  EXPECT_EQ(thumbnail.Bitmap()->PixelAt(6, 4), kOpaque | 0x0000FFu);
  CImage unreadable;
  EXPECT_EQ(unreadable.Load(L"drawing.dxf"), E_FAIL);  // drawing files are no pictures
  EXPECT_TRUE(unreadable.IsNull());

  // As an icon with a blank mask it is opaque everywhere; the list scales it to its size.
  CBitmap colour, mask;
  colour.CreateBitmap(8, 8, 1, 32, thumbnail.Bitmap()->Pixels().data());
  mask.CreateBitmap(8, 8, 1, 32, nullptr);
  std::fill(mask.Pixels().begin(), mask.Pixels().end(), 0u);
  ICONINFO info;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 0, 1));
  EXPECT_EQ(images.Add(icon), 0);
  EXPECT_EQ(images.Add(LoadIcon(nullptr, IDI_QUESTION)), 1);
  EXPECT_EQ(images.Add(static_cast<HICON>(nullptr)), -1);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_EQ(images.Image(0)->Width(), 16);
  EXPECT_EQ(images.Image(0)->PixelAt(2, 8), kOpaque | 0xFF0000u);
  EXPECT_EQ(images.Image(0)->PixelAt(8, 1), kOpaque | 0xFFFFFFu);
}

TEST(GuiImages, DrawingPreviewsReadAsBitmaps) {
  // 2×2 at 24 bits, bottom-up: the first stored row is the bottom one; rows padded to 8 bytes.
  std::vector<unsigned char> dib(40 + 16, 0);
  auto put = [&dib](size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) dib[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  put(0, 40, 4), put(4, 2, 4), put(8, 2, 4), put(12, 1, 2), put(14, 24, 2);
  const unsigned char rows[16] = {0, 0, 255, 0, 255, 0, 0, 0,   // bottom: red, green (B, G, R order)
                                  255, 0, 0, 255, 255, 255, 0, 0};  // top: blue, white
  std::copy(std::begin(rows), std::end(rows), dib.begin() + 40);
  CBitmap preview;
  ASSERT_TRUE(preview.CreateFromDib(dib.data(), dib.size()));
  EXPECT_EQ(preview.PixelAt(0, 0), kOpaque | 0x0000FFu);
  EXPECT_EQ(preview.PixelAt(1, 0), kOpaque | 0xFFFFFFu);
  EXPECT_EQ(preview.PixelAt(0, 1), kOpaque | 0xFF0000u);
  EXPECT_EQ(preview.PixelAt(1, 1), kOpaque | 0x00FF00u);
  // Truncated data, other depths and a missing header are refused.
  EXPECT_FALSE(preview.CreateFromDib(dib.data(), dib.size() - 1));
  put(14, 8, 2);
  EXPECT_FALSE(preview.CreateFromDib(dib.data(), dib.size()));
  EXPECT_FALSE(preview.CreateFromDib(dib.data(), 20));
  EXPECT_EQ(preview.Width(), 2);  // unchanged by the refusals
}

TEST(GuiImages, IconViewLaysItemsOutOnTheSpacingGrid) {
  CWnd owner;
  owner.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0);
  CListCtrl browser;
  browser.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 250, 250), &owner, 8025);
  CImageList images;
  images.Create(64, 64, ILC_COLOR24, 0, 1);
  images.Add(ZcGuiFolderIcon());
  browser.SetImageList(&images, LVSIL_NORMAL);
  browser.SetIconSpacing(80, 100);
  for (int i = 0; i < 4; ++i) browser.InsertItem(i, (L"a" + std::to_wstring(i)).c_str(), 0);
  CRect r;
  browser.GetItemRect(3, &r, LVIR_BOUNDS);  // three columns fit 250 pixels
  EXPECT_EQ(r, CRect(0, 100, 80, 200));
  browser.GetItemRect(1, &r, LVIR_ICON);
  EXPECT_EQ(r, CRect(88, 2, 152, 66));
  EXPECT_EQ(browser.HitTest(CPoint(170, 50)), 2);
  EXPECT_EQ(browser.HitTest(CPoint(245, 50)), -1);
  EXPECT_STREQ(browser.KindName(), L"icons");
}

TEST(GuiImages, ShellIconsForFoldersAndFiles) {
  SHFILEINFO info;
  ASSERT_NE(SHGetFileInfo(L"C:\\Windows", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                          SHGFI_ICON | SHGFI_LARGEICON | SHGFI_USEFILEATTRIBUTES),
            0u);
  ASSERT_NE(info.hIcon, nullptr);
  EXPECT_EQ(ZcGuiIconBitmap(info.hIcon)->Pixels(), ZcGuiIconBitmap(ZcGuiFolderIcon())->Pixels());
  EXPECT_TRUE(DestroyIcon(info.hIcon));  // the caller's copy; the stock icon stays
  EXPECT_NE(ZcGuiIconBitmap(ZcGuiFolderIcon()), nullptr);
  EXPECT_EQ(ExtractIcon(nullptr, L"SHELL32.dll", 1), nullptr);
}

}  // namespace
