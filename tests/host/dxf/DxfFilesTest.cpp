// DxfFilesTest.cpp: drawing files on disk (saving by rename, failed saves) and the preview thumbnail.
// Each test works in a fresh folder under the system's temporary directory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/db/dxf/ZcDbDxfFile.h"
#include "host/db/dxf/ZcDbDxfThumbnail.h"
#include "host/db/dxf/ZcDbDxfTokenizer.h"
#include "host/db/dxf/ZcDbDxfWriter.h"

namespace fs = std::filesystem;

namespace {

class DxfFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kroja-dxf-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::wstring path(const char* name) const { return (dir_ / name).wstring(); }
  std::size_t filesInDir() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

// A 2x1 BMP, 24 bits per pixel: file header, 40-byte info header, two pixels padded to 8 bytes.
std::vector<std::uint8_t> tinyBmp() {
  std::vector<std::uint8_t> b{'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                              0,   0,   0,  2, 0, 0, 0, 1, 0, 0, 0,  1, 0, 24, 0};
  b.resize(54, 0);
  for (std::uint8_t v : {0, 0, 255, 255, 255, 255, 0, 0}) b.push_back(v);
  return b;
}

TEST_F(DxfFiles, SaveReplacesTheFileAndLeavesNoTemporary) {
  std::wstring error;
  ASSERT_EQ(zcdbDxfWriteFileAtomically(path("a.dxf"), "old", error), Zcad::eOk) << error;
  ASSERT_EQ(zcdbDxfWriteFileAtomically(path("a.dxf"), "new text", error), Zcad::eOk) << error;
  std::string text;
  ASSERT_EQ(zcdbDxfReadFileText(path("a.dxf"), text, error), Zcad::eOk);
  EXPECT_EQ(text, "new text");
  EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(DxfFiles, FailedSaveLeavesTheOldFileAndSaysWhy) {
  fs::create_directory(dir_ / "taken.dxf");  // a folder where the file should go: rename must fail
  std::ofstream(dir_ / "taken.dxf" / "inside") << "kept";
  std::wstring error;
  EXPECT_EQ(zcdbDxfWriteFileAtomically(path("taken.dxf"), "data", error), Zcad::eFileAccessErr);
  EXPECT_NE(error.find(L"cannot save"), std::wstring::npos) << error;
  EXPECT_TRUE(fs::exists(dir_ / "taken.dxf" / "inside"));
  EXPECT_EQ(filesInDir(), 1u);  // the temporary file is gone

  error.clear();
  EXPECT_EQ(zcdbDxfWriteFileAtomically(path("no/such/folder.dxf"), "data", error), Zcad::eFileAccessErr);
  EXPECT_FALSE(error.empty());
}

// A save that was killed leaves its temporary file; the next save of that drawing removes it, and nothing else:
// not a save still running (its file is locked), not files of other names.
TEST_F(DxfFiles, SaveRemovesWhatKilledSavesLeftAndNothingElse) {
  const char* stale = "a.dxf.saving-Ab12Cd";
  const char* kept[] = {"a.dxf.backup", "a.dxf.saving-Ab12Cd7", "b.dxf.saving-Ab12Cd", "a.dxf.saving-Ab_2Cd",
                        "a.dxf.saving-Live01"};
  std::ofstream(dir_ / stale) << "half a drawing";
  for (const char* name : kept) std::ofstream(dir_ / name) << "other";
  fs::create_directory(dir_ / "a.dxf.saving-Folder");
  int live = ::open((dir_ / "a.dxf.saving-Live01").c_str(), O_RDWR);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);  // a save in another process, still writing

  std::wstring error;
  ASSERT_EQ(zcdbDxfWriteFileAtomically(path("a.dxf"), "drawing", error), Zcad::eOk) << error;
  ::close(live);
  EXPECT_FALSE(fs::exists(dir_ / stale));
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir_ / "a.dxf.saving-Folder"));
  EXPECT_EQ(filesInDir(), 1u + std::size(kept) + 1u);
}

TEST_F(DxfFiles, ReadingAMissingFileNamesIt) {
  std::string text;
  std::wstring error;
  EXPECT_EQ(zcdbDxfReadFileText(path("missing.dxf"), text, error), Zcad::eFileNotFound);
  EXPECT_NE(error.find(L"missing.dxf"), std::wstring::npos);
  EXPECT_EQ(zcdbDxfReadFileText(dir_.wstring(), text, error), Zcad::eFileAccessErr);
}

TEST(DxfThumbnail, SectionCarriesTheBitmapWithoutItsFileHeader) {
  std::vector<std::uint8_t> bmp = tinyBmp();
  std::vector<std::uint8_t> dib = zcdbDibFromBmp(bmp);
  ASSERT_EQ(dib.size(), bmp.size() - 14);
  EXPECT_EQ(zcdbBmpFromDib(dib), bmp);  // the file header is rebuilt exactly
  ZcDbDxfWriter out;
  zcdbDxfWriteThumbnailSection(out, dib);
  EXPECT_EQ(out.text(),
            "  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n48\n310\n"
            "280000000200000001000000010018000000000000000000000000000000000000000000"
            "000000000000FFFFFFFF0000\n  0\nENDSEC\n");
  ZcDbDxfTokenizer in(out.text());
  ZcDbDxfItem item;
  in.next(item);
  in.next(item);
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(zcdbDxfReadThumbnailSection(in, back)) << in.errorText();
  EXPECT_EQ(back, dib);
}

TEST(DxfThumbnail, BadSectionsAndBitmapsAreRefused) {
  // A byte count that does not match the data is an error on its line; it is never used to size a buffer.
  ZcDbDxfTokenizer in(" 90\n99999999999\n310\n2800\n  0\nENDSEC\n");
  std::vector<std::uint8_t> back;
  EXPECT_FALSE(zcdbDxfReadThumbnailSection(in, back));
  EXPECT_EQ(in.errorText(), L"line 1: the thumbnail byte count 99999999999 does not match its 2 bytes");

  // Headers whose sizes run past the bytes give no bitmap, and writing skips the section.
  std::vector<std::uint8_t> bmp = tinyBmp();
  bmp[14] = 0xFF;  // info header size beyond the data
  EXPECT_TRUE(zcdbDibFromBmp(bmp).empty());
  EXPECT_TRUE(zcdbBmpFromDib({40, 0, 0}).empty());
  ZcDbDxfWriter out;
  zcdbDxfWriteThumbnailSection(out, std::vector<std::uint8_t>(bmp.begin() + 14, bmp.end()));
  EXPECT_TRUE(out.text().empty());
}

TEST_F(DxfFiles, ThumbnailIsReadWithoutReadingTheDrawing) {
  ZcDbDxfWriter out;
  out.writeUtf8(0, "SECTION");
  out.writeUtf8(2, "ENTITIES");
  out.writeUtf8(0, "ENDSEC");
  zcdbDxfWriteThumbnailSection(out, zcdbDibFromBmp(tinyBmp()));
  out.writeUtf8(0, "EOF");
  std::wstring error;
  ASSERT_EQ(zcdbDxfWriteFileAtomically(path("t.dxf"), out.text(), error), Zcad::eOk);
  std::vector<std::uint8_t> bmp;
  ASSERT_TRUE(zcdbDxfReadThumbnail(path("t.dxf"), bmp));
  EXPECT_EQ(bmp, tinyBmp());
  EXPECT_FALSE(zcdbDxfReadThumbnail(path("none.dxf"), bmp));
}

}  // namespace
