// Message boxes, the file dialog and the colour dialog, each answered from the input source.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "host/gui/CFileDialog.h"
#include "host/gui/ZcEdColorDialog.h"
#include "host/gui/ZcGuiMessageBox.h"

namespace {

// The answers are typed in order. The type holds only the buttons and the default; the loop adds
// the icon, which is what prints as "(warning)".
struct BoxCase {
  UINT type;
  std::vector<std::wstring> answers;
  int expected;
};

TEST(GuiMessageBox, AnswersPickButtonsOfTheBox) {
  const BoxCase cases[] = {
      {MB_OK, {L"ok"}, IDOK},
      {MB_YESNO, {L"YES"}, IDYES},
      {MB_YESNO, {L"cancel", L"no"}, IDNO},          // not a button of this box: asked again
      {MB_YESNO, {L"^C"}, IDNO},                      // escape without a cancel button
      {MB_YESNOCANCEL, {L"^C"}, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, {L""}, IDNO},        // Enter takes the default button
      {MB_OKCANCEL, {}, IDCANCEL},                    // no input left
      {MB_ABORTRETRYIGNORE, {L"retry"}, IDRETRY},
  };
  for (const BoxCase& c : cases) {
    // A new console for each case, so an answer left unread cannot reach the next box.
    ScriptedConsole console{};
    for (const auto& a : c.answers) console.queue.push(a);
    EXPECT_EQ(ZcGuiMessageBox(L"Replace it?", L"Kroja", c.type | MB_ICONEXCLAMATION), c.expected)
        << "type " << c.type;
    EXPECT_TRUE(console.Printed(L"[Kroja] (warning)\nReplace it?\n"));
  }
}

class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process: ctest runs the tests of this fixture side by side.
    folder = std::filesystem::temp_directory_path() / ("kroja-gui-files-" + std::to_string(::getpid()));
    // Succeeds also when the folder is already there. Each test gets its own setup, and TearDown
    // removes the folder with everything the test put in it.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "model.dxf") << "0\nEOF\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(FileDialog, APathIsTakenAndCancelGivesNothing) {
  // One answer for each of the two dialogs. The first is typed without an extension, so it can
  // meet OFN_FILEMUSTEXIST only once "dxf" has been added.
  ScriptedConsole console{(folder / "model").wstring(), L"^C"};
  // The filter alternates names and patterns, separated by bars and ended by two; only the names
  // are printed.
  CFileDialog open(TRUE, L"dxf", nullptr, OFN_FILEMUSTEXIST, L"Drawings (*.dxf)|*.dxf|All files (*.*)|*.*||");
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetPathName(), (folder / "model.dxf").wstring());  // the default extension added
  EXPECT_EQ(open.GetFileTitle(), L"model");
  EXPECT_EQ(open.GetFileExt(), L"dxf");
  EXPECT_TRUE(console.Printed(L"Files of type: Drawings (*.dxf); All files (*.*)"));
  CFileDialog again(TRUE);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(again.GetPathName(), L"");
}

TEST_F(FileDialog, RulesAskAgainUntilAnAnswerKeepsThem) {
  // The open dialog refuses the first name and takes the second. The save dialog uses the other
  // four: a name, "no", the name again, "yes". The queue must then be empty, which proves that
  // each question was asked exactly once.
  ScriptedConsole console{L"missing.dxf", L"model.dxf", L"model.dxf", L"no", L"model.dxf", L"yes"};
  // lpstrInitialDir is a bare pointer, so this string has to outlive both DoModal calls.
  const std::wstring initial = folder.wstring();
  CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST);
  open.m_ofn.lpstrInitialDir = initial.c_str();
  ASSERT_EQ(open.DoModal(), IDOK);  // relative names are taken from the initial folder
  EXPECT_TRUE(console.Printed(L"File not found."));
  EXPECT_EQ(open.GetPathName(), initial + L"\\model.dxf");
  CFileDialog save(FALSE, L"dxf", nullptr, OFN_OVERWRITEPROMPT);
  save.m_ofn.lpstrInitialDir = initial.c_str();
  ASSERT_EQ(save.DoModal(), IDOK);  // "no" to replacing asks for another name; "yes" takes it
  EXPECT_TRUE(console.Printed(L"model.dxf already exists.\nDo you want to replace it?"));
  EXPECT_TRUE(console.queue.empty());
}

TEST(GuiColorDialog, TakesAnIndexWithinTheAllowedRange) {
  // The first call reads three answers, the second the empty one and the third ^C. The colour
  // carries over from call to call, so 12 must survive both the Enter and the cancel.
  ScriptedConsole console{L"300", L"bylayer", L"12", L"", L"^C"};
  int colour = 7;
  EXPECT_TRUE(zcedSetColorDialog(colour, /*allowMetaColor=*/FALSE, 7));  // 300 and ByLayer refused, 12 taken
  EXPECT_EQ(colour, 12);
  EXPECT_TRUE(zcedSetColorDialog(colour, /*allowMetaColor=*/TRUE, 7));   // Enter keeps the colour
  EXPECT_EQ(colour, 12);
  EXPECT_FALSE(zcedSetColorDialog(colour, /*allowMetaColor=*/TRUE, 7));  // ^C
  EXPECT_EQ(colour, 12);
  EXPECT_TRUE(console.Printed(L"Not a colour index: bylayer"));
}

}  // namespace

#include "host/gui/CDialog.h"
#include "host/gui/CMFCEditBrowseCtrl.h"
#include "host/gui/CMFCPropertyGridCtrl.h"

namespace {

struct BrowseDialog : CDialog {
  CMFCEditBrowseCtrl model;
  CMFCPropertyGridCtrl grid;
  CMFCPropertyGridFileProperty* file = nullptr;
  int updates = 0;
  std::wstring modelPath, filePath;
  struct Model : CMFCEditBrowseCtrl {
    // Null until OnInitDialog points it at the dialog's counter; this has to happen before any
    // update, since OnAfterUpdate dereferences it unchecked.
    int* updates = nullptr;
    void OnAfterUpdate() override { ++*updates; }
  } selector;

  BrowseDialog() {
    // The control ids 1006 and 1001 must match the SubclassDlgItem calls in OnInitDialog and the
    // clicks in the test's script.
    InitModalIndirect(ParseTemplate(
        L"DIALOG 12000 0 0 300 200 \"Browse\"\nCONTROL browse 1006 5 5 200 14 \"\"\n"
        L"CONTROL propgrid 1001 5 30 200 100 \"\"\n"));
  }
  BOOL OnInitDialog() override {
    selector.updates = &updates;
    selector.SubclassDlgItem(1006, this);
    selector.EnableFileBrowseButton(L"dxf", L"Drawings (*.dxf)|*.dxf||", OFN_FILEMUSTEXIST);
    grid.SubclassDlgItem(1001, this);
    // The flags are 0, without OFN_FILEMUSTEXIST, so this property accepts a path to a file that
    // does not exist, unlike the browse field.
    file = new CMFCPropertyGridFileProperty(L"Layout file", TRUE, L"", L"krl", 0, L"Layouts|*.krl||");
    grid.AddProperty(file);
    return TRUE;
  }
  void OnCancel() override {
    // Both texts are copied before the base class closes the dialog, because the test reads them
    // after DoModal has returned.
    modelPath = selector.GetWindowTextString().str();
    filePath = file->GetValue().ToText().str();
    CDialog::OnCancel();
  }
};

TEST_F(FileDialog, BrowseButtonsOpenTheFileDialog) {
  const std::wstring model = (folder / "model.dxf").wstring();
  // The first click reads two answers: the missing file is refused and the dialog asks again, then
  // the model is taken. The second click is cancelled, so the update count stays at 1. The
  // property row is clicked by its name within the grid, and its answer gains ".krl".
  ScriptedConsole console{L"click 1006", (folder / "nothere").wstring(), model, L"click 1006", L"^C",
                          L"click 1001 \"Layout file\"", L"C:\\layouts\\spring", L"close"};
  BrowseDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.modelPath, model);  // the cancelled second browse left it
  EXPECT_EQ(dialog.updates, 1);
  EXPECT_EQ(dialog.filePath, L"C:\\layouts\\spring.krl");
  EXPECT_TRUE(console.Printed(L"File not found."));
}

TEST(GuiModeless, AModelessDialogPrintsWhenItOpensAndLivesUntilDestroyed) {
  ScriptedConsole console{};
  // Counted before the dialog is created and compared after DestroyWindow, so windows that were
  // already alive do not matter.
  const int before = ZcGuiLiveWindowCount();
  CDialog length;
  ASSERT_TRUE(length.CreateIndirect(
      ParseTemplate(L"DIALOG 8008 0 0 120 40 \"Length\"\nCONTROL edit 8011 5 5 100 14 \"\" readonly")));
  EXPECT_TRUE(console.Printed(L"Dialog 8008 \"Length\""));
  EXPECT_TRUE(length.IsWindowVisible());
  // The edit is read-only for the user, but code can still set its text.
  length.SetDlgItemText(8011, L"12.5000");
  CString text;
  length.GetDlgItemText(8011, text);
  EXPECT_EQ(text, L"12.5000");
  length.DestroyWindow();
  EXPECT_EQ(ZcGuiLiveWindowCount(), before);
}

}  // namespace
