// Dialogs driven by scripted actions: a grid with cell editors, a combo box and a property grid;
// end codes, data exchange, the editor-command pair, templates from resources, pictures.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "host/gui/AfxModuleState.h"
#include "host/gui/CButton.h"
#include "host/gui/CComboBox.h"
#include "host/gui/CDataExchange.h"
#include "host/gui/CEdit.h"
#include "host/gui/CListCtrl.h"
#include "host/gui/CMFCPropertyGridCtrl.h"
#include "host/gui/CZdUiDialog.h"
#include "host/gui/ZcGuiPicture.h"
#include "host/gui/ZcGuiPrompt.h"

namespace {

// The number belongs to the name, so code that registers the same name gets the same message. The
// cell editors send these two and the dialog installs handlers for them on the grid.
const UINT kKillFocus = RegisterWindowMessage(L"WM_UI_EDIT_KILL_FOCUS");
const UINT kSetActive = RegisterWindowMessage(L"WM_UI_DG_SETACTIVE");

// After the kind, each CONTROL line gives id, x, y, width, height and caption, then optional
// styles. The tests below rely on these ids and positions, and on the order of the lines for
// tabbing.
const wchar_t* const kGridDialog = LR"(# a grid with cell editors, a combo box and a property grid
DIALOG 8100 0 0 420 300 "Grid test"
FONT 8 "MS Shell Dlg"
STYLE resize
CONTROL list 1007 7 7 300 150 "" report,fullrow,gridlines
CONTROL combo 1005 7 165 100 120 "" dropdownlist
CONTROL propgrid 1001 120 165 190 100 ""
CONTROL button 8018 320 7 80 20 "Pick"
CONTROL edit 2001 7 280 100 14 ""
CONTROL ownerdraw 3001 320 40 40 20 ""
CONTROL button 1 320 240 80 20 "OK" default
CONTROL button 8 320 270 80 20 "Close"
)";

// An in-cell editor: tells its owner about losing the focus and asks it to move on arrow keys
// that would leave the text.
class CellEdit : public CEdit {
 public:
  // The owner is borrowed, not owned; its object has to outlive the editor, because OnKillFocus
  // still reads its handle.
  explicit CellEdit(CWnd* owner) : owner_(owner) {}

 protected:
  void OnKillFocus(CWnd* next) override {
    CEdit::OnKillFocus(next);
    // Focus can also be lost while the owner's window is going away, so the message is sent only
    // if that window still exists.
    if (IsWindow(owner_->m_hWnd)) owner_->SendMessage(kKillFocus, static_cast<WPARAM>(GetDlgCtrlID()));
  }
  // Sees key presses before the edit control does. TRUE means the key is used up, FALSE lets the
  // control treat it as usual. A target of 0 stands for staying in this cell.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN) return FALSE;
    int start = 0, end = 0;
    GetSel(start, end);
    const int id = GetDlgCtrlID();
    int target = 0;
    switch (msg->wParam) {
      // Left leaves the cell only if the selection ends at 0, which means a bare caret at the very
      // start. Otherwise the edit control moves the caret itself.
      case VK_LEFT: target = end == 0 ? id - 1 : 0; break;
      // Right leaves only with the caret behind the last character; in an empty cell both Left and
      // Right leave at once.
      case VK_RIGHT: target = start >= GetWindowTextLength() ? id + 1 : 0; break;
      // Ids are row * 100 + 1007 + column, so a step of 100 changes the row and a step of 1 the
      // column: from 1209 Up leads to 1109.
      case VK_UP: target = id - 100; break;
      case VK_DOWN: target = id + 100; break;
      // Enter reports the text with the same message as a loss of focus, but the focus stays.
      // Returning TRUE uses up the key, so it does not go on to press the default button.
      case VK_RETURN: owner_->SendMessage(kKillFocus, static_cast<WPARAM>(id)); return TRUE;
      default: return FALSE;
    }
    if (target == 0) return FALSE;
    owner_->SendMessage(kSetActive, static_cast<WPARAM>(target));
    return TRUE;
  }

 private:
  CWnd* owner_;
};

// A report list that refuses header drags, as a locked data grid does.
class LockedGrid : public CListCtrl {
 protected:
  // Both the wide and the narrow code are refused. The answer to the header is in *result, while
  // the return value only says that the message was handled.
  BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* result) override {
    const UINT code = reinterpret_cast<NMHDR*>(l)->code;
    if (code == HDN_BEGINTRACKW || code == HDN_BEGINTRACKA) {
      *result = TRUE;
      return TRUE;
    }
    return CListCtrl::OnNotify(w, l, result);
  }
};

// Paints itself in one colour, like a colour button.
class SwatchButton : public CButton {
 public:
  COLORREF colour = RGB(255, 0, 0);
  void DrawItem(LPDRAWITEMSTRUCT item) override { CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, colour); }
};

// Colours itself when its parent asks (the reflected colour request).
class TintedEdit : public CEdit {
 public:
  // A member rather than a local in CtlColor, because the handle returned there is used for
  // painting after that call has ended.
  CBrush brush{RGB(255, 255, 0)};

 protected:
  HBRUSH CtlColor(CDC* dc, UINT) override {
    // Text is drawn without a background of its own, so the brush colour shows between the
    // letters.
    dc->SetBkMode(TRANSPARENT);
    return brush;
  }
};

// The dialog under test. Its handlers write what happened into plain members, since the tests read
// them after DoModal has returned and the windows are gone.
class GridDialog : public CZdUiDialog {
 public:
  GridDialog() { InitModalIndirect(ParseTemplate(kGridDialog)); }

  LockedGrid grid;
  CComboBox combo;
  CMFCPropertyGridCtrl properties;
  SwatchButton swatch;
  TintedEdit countEdit;
  // Declared after grid, so the editors are destroyed before the grid they point to.
  std::vector<std::unique_ptr<CellEdit>> editors;
  // Events in the order they happen: "kill id text" when an editor reports its text, "move id"
  // when one asks to move on, and "column n" from a test's own handler.
  std::vector<std::wstring> log;
  std::wstring picked;
  bool hiddenWhilePicking = false;
  bool shownAfterPicking = false;
  int count = 0;
  double width = 0;

 protected:
  // Used in both directions. The DDX_Control lines tie the members to the template's windows;
  // DDX_Text shows count when the dialog opens and reads it back on OK, where text that is no
  // integer keeps the dialog open.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1007, grid);
    DDX_Control(dx, 1005, combo);
    DDX_Control(dx, 1001, properties);
    DDX_Control(dx, 3001, swatch);
    DDX_Control(dx, 2001, countEdit);
    DDX_Text(dx, 2001, count);
  }

  BOOL OnInitDialog() override {
    // Must come first: the base class runs the data exchange that binds grid, combo and properties
    // to their windows, and everything below works on those windows.
    CZdUiDialog::OnInitDialog();
    for (int c = 0; c < 4; ++c) grid.InsertColumn(c, (L"C" + std::to_wstring(c)).c_str(), LVCFMT_LEFT, 70);
    for (int r = 0; r < 3; ++r) {
      grid.InsertItem(r, (L"row" + std::to_wstring(r)).c_str());
      // Starts at 1, since column 0 shows the row name and gets no editor.
      for (int c = 1; c < 4; ++c) {
        CRect cell;
        // The rectangle is in the grid's own coordinates, which fits because the editor becomes a
        // child of the grid.
        grid.GetSubItemRect(r, c, LVIR_LABEL, cell);
        auto editor = std::make_unique<CellEdit>(&grid);
        // Row 0, column 1 becomes 1008 and row 2, column 3 becomes 1210. CellEdit's arrow keys
        // calculate with the same numbering, so both have to change together.
        editor->Create(WS_CHILD | WS_VISIBLE, cell, &grid, static_cast<UINT>(r * 100 + 1007 + c));
        editors.push_back(std::move(editor));
      }
    }
    // The handlers sit on the grid because the editors were given the grid as owner. The id comes
    // from a living editor, so the lookup is used without a null check.
    grid.SetMessageHandler(kKillFocus, [this](WPARAM id, LPARAM) {
      CString text;
      grid.FindDescendant(static_cast<int>(id))->GetWindowText(text);
      log.push_back(L"kill " + std::to_wstring(id) + L" " + text.str());
      return LRESULT{0};
    });
    grid.SetMessageHandler(kSetActive, [this](WPARAM id, LPARAM) {
      log.push_back(L"move " + std::to_wstring(id));
      // At the edge of the table the id has no editor, such as 1208 - 1 = 1207; the request is
      // logged and the focus stays. Otherwise SetFocus makes the old editor report, so its "kill"
      // line follows the "move" line.
      if (CWnd* next = grid.GetDlgItem(static_cast<int>(id))) next->SetFocus();
      return LRESULT{0};
    });
    for (const wchar_t* size : {L"S", L"M", L"L"}) combo.AddString(size);
    auto* layout = new CMFCPropertyGridProperty(L"Layout");
    layout->AddSubItem(new CMFCPropertyGridProperty(L"Width", COleVariant(150.0), L"fabric width"));
    properties.AddProperty(layout);
    SetCommandHandler(8018, [this] {
      // The dialog has to step aside before the line is read and return only afterwards, so
      // visibility is sampled inside the pair and again after it.
      BeginEditorCommand();
      hiddenWhilePicking = !IsWindowVisible();
      zcedReadLine(L"\nPick a point: ", picked);
      CompleteEditorCommand();
      shownAfterPicking = IsWindowVisible() != 0;
    });
    SetCommandHandler(8, [this] {
      // Copied out before the dialog ends, because the test looks at the value after DoModal.
      width = properties.FindByName(L"Width")->GetValue().dblVal;
      EndDialog(8);
    });
    return TRUE;
  }
};

TEST(GuiDialog, ScriptedActionsDriveCellEditorsComboAndPropertyGrid) {
  // Lines are taken in order by whoever reads next: "10,20" answers the point prompt opened by
  // "click 8018" and never reaches the dialog's own prompt. In the cell line, 2 and 3 are row and
  // column, hence editor 1210.
  ScriptedConsole console{L"cell 1007 2 3 12.5", L"key 1210 LEFT",    L"key 1210 HOME",       L"key 1210 LEFT",
                          L"key 1209 UP",        L"drag 1007 1 200",  L"click 1007 header 2", L"select 1005 M",
                          L"prop 1001 Width 160", L"show",            L"click 8018",          L"10,20",
                          L"click 8"};
  GridDialog dialog;
  dialog.SetNotifyHandler(1007, LVN_COLUMNCLICK, [&dialog](NMHDR* header, LRESULT*) {
    dialog.log.push_back(L"column " + std::to_wstring(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem));
  });
  EXPECT_EQ(dialog.DoModal(), 8);

  // Kill-focus reached the grid through the registered message, with the typed text; arrow keys went
  // to the edit control (one moved the caret, the ones at the edge asked the grid to move on).
  EXPECT_EQ(dialog.log, (std::vector<std::wstring>{L"kill 1210 12.5", L"move 1209", L"kill 1210 12.5",
                                                   L"move 1109", L"kill 1209 ", L"column 2", L"kill 1109 "}));
  EXPECT_EQ(dialog.grid.GetColumnWidth(1), 70);  // the refused drag kept the width
  EXPECT_TRUE(console.Printed(L"The column border does not move."));
  EXPECT_EQ(dialog.combo.GetCurSel(), 1);
  EXPECT_DOUBLE_EQ(dialog.width, 160.0);
  // The editor-command pair hid the dialog, handed the next line to the command line, and came back.
  EXPECT_TRUE(dialog.hiddenWhilePicking);
  EXPECT_TRUE(dialog.shownAfterPicking);
  EXPECT_EQ(dialog.picked, L"10,20");
  // An empty queue proves that every scripted line was read and none was left over when the dialog
  // closed.
  EXPECT_TRUE(console.queue.empty());
  // The dialog as text: caption, the list as a table, the property tree, the owner-drawn colour.
  EXPECT_TRUE(console.Printed(L"Dialog 8100 \"Grid test\" 420x300"));
  EXPECT_TRUE(console.Printed(L"# | C0 (70) | C1 (70) | C2 (70) | C3 (70) |"));
  EXPECT_TRUE(console.Printed(L"1210 edit \"12.5\""));
  EXPECT_TRUE(console.Printed(L"[-] Layout"));
  EXPECT_TRUE(console.Printed(L"Width = 160"));
  EXPECT_TRUE(console.Printed(L"1005 combo \"M\" items: \"S\" [M] \"L\""));
  EXPECT_TRUE(console.Printed(L"3001 ownerdraw fill #FF0000"));
  // Checked while the dialog object is still in scope: DoModal has to destroy all windows, the
  // cell editors included, before it returns.
  EXPECT_EQ(ZcGuiLiveWindowCount(), 0);
}

struct EndCase {
  std::vector<std::wstring> script;
  INT_PTR code;
};

TEST(GuiDialog, TheModalLoopEndsWithItsCode) {
  // Each script runs until something ends the loop. In the last case an unknown command and a
  // missing control id must be survived, so that "click 1" still gets its turn.
  const EndCase cases[] = {
      {{L"click 1"}, IDOK},
      {{L"click 8"}, 8},
      {{L"close"}, IDCANCEL},
      {{L"^C"}, IDCANCEL},             // Escape
      {{}, IDCANCEL},                  // no input left: closed as by the close box
      {{L"key 2001 ENTER"}, IDOK},     // Enter in a plain edit box presses the default button
      {{L"nonsense", L"click 99", L"click 1"}, IDOK},
  };
  for (const EndCase& c : cases) {
    ScriptedConsole console{};
    // The constructor takes an initializer list, which a vector cannot supply, so the lines are
    // queued one by one.
    for (const auto& line : c.script) console.queue.push(line);
    GridDialog dialog;
    EXPECT_EQ(dialog.DoModal(), c.code) << (c.script.empty() ? "(none)" : std::string(c.script[0].begin(), c.script[0].end()));
  }
}

// A dialog's prompt after a message that left its line open starts a line of its own; after an answer
// there is no blank line.
TEST(GuiDialog, ThePromptStartsALineOfItsOwn) {
  ScriptedConsole console{L"a", L"b"};
  std::wstring line;
  zcedWrite(L"\nThe cell keeps 1.");
  ASSERT_EQ(ZcGuiReadAnswer(L"Dialog 8100> ", line), ZcGuiAnswer::kLine);
  ASSERT_EQ(ZcGuiReadAnswer(L"Dialog 8100> ", line), ZcGuiAnswer::kLine);
  // The whole output is compared, not searched, because the number of line breaks is the point.
  // The answers are echoed, and exactly one break separates "a" from the second prompt.
  EXPECT_EQ(console.output.text(), L"\nThe cell keeps 1.\nDialog 8100> a\nDialog 8100> b");
}

TEST(GuiDialog, KeysNavigateAsInADialog) {
  // Tab moves to the next tab stop; Enter on a push button presses that button, not the default one;
  // Esc cancels.
  ScriptedConsole console{L"key 2001 TAB", L"show", L"key 8018 ENTER", L"1,1", L"key 2001 ESC"};
  GridDialog dialog;
  // Had Enter pressed the default button instead, the loop would have ended with IDOK before Esc
  // was read.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(console.Printed(L"3001 ownerdraw fill #FF0000 (focus)"));
  EXPECT_EQ(dialog.picked, L"1,1");
}

TEST(GuiDialog, DataExchangeRefusesATextThatIsNotANumber) {
  // The first "click 1" fails in the data exchange and shows a message, which "ok" answers. The
  // dialog stays open, so the text can be corrected and OK pressed again.
  ScriptedConsole console{L"edit 2001 abc", L"click 1", L"ok", L"edit 2001 42", L"click 1"};
  GridDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.count, 42);
  EXPECT_TRUE(console.Printed(L"Please enter an integer."));
}

TEST(GuiDialog, ResizingMovesAndStretchesAnchoredControls) {
  // The dialog grows from 420x300 to 520x350, by 100 across and 50 down.
  ScriptedConsole console{L"resize 520 350", L"close"};
  struct Anchored : GridDialog {
    CRect list, ok;
    BOOL OnInitDialog() override {
      GridDialog::OnInitDialog();
      // The two numbers are percentages of the growth across and down: the list takes all of it as
      // size, the button takes all of it as movement.
      StretchControlXY(1007, 100, 100);
      MoveControlXY(IDOK, 100, 100);
      return TRUE;
    }
    // Measured here because the controls have no windows any more once DoModal returns. Window
    // rectangles are in screen coordinates, hence the conversion.
    void OnCancel() override {
      GetDlgItem(1007)->GetWindowRect(&list);
      GetDlgItem(IDOK)->GetWindowRect(&ok);
      ScreenToClient(&list);
      ScreenToClient(&ok);
      GridDialog::OnCancel();
    }
  } dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The right edge goes from 307 to 407 and the bottom from 157 to 207, while the top left corner
  // stays. The button keeps its 80x20 and moves from (320, 240) to (420, 290).
  EXPECT_EQ(dialog.list, CRect(7, 7, 407, 207));
  EXPECT_EQ(dialog.ok, CRect(420, 290, 500, 310));
}

TEST(GuiDialog, TemplatesComeFromTheResourceChain) {
  // The table points to the items and these to the text, so all three are static and stay valid
  // while registered.
  static const std::string text = "DIALOG 8200 0 0 200 100 \"From resources\"\nCONTROL static -1 5 5 100 12 \"Hello\"\n";
  static const ZcwinResource items[] = {
      {"dialogs", "8200", reinterpret_cast<const unsigned char*>(text.data()), text.size()}};
  static const ZcwinResourceTable table{kZcwinResourceTableVersion, 1, items};
  // The same handle joins the registered table to the extension module, and later removes it
  // again.
  const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x5100);
  zcwinRegisterResources(module, &table);
  AFX_EXTENSION_MODULE extension;
  ASSERT_TRUE(AfxInitExtensionModule(extension, module));
  // Not stored, because the object enters itself into the chain of modules searched for resources;
  // AfxTermExtensionModule takes it out again.
  new CDynLinkLibrary(extension);
  {
    ScriptedConsole console{L"close"};
    CDialog dialog(8200);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(console.Printed(L"Dialog 8200 \"From resources\""));
    EXPECT_TRUE(console.Printed(L"- static \"Hello\""));
  }
  AfxTermExtensionModule(extension);
  zcwinUnregisterResources(module);
  ScriptedConsole console{L"close"};
  CDialog missing(8200);
  // With the module gone the same id finds nothing. DoModal then answers -1, its value for a
  // dialog that could not be created.
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_TRUE(console.Printed(L"dialog template 8200 not found"));
}

TEST(GuiDialog, BrokenTemplatesSayWhere) {
  // Line numbers count from 1. The third case has three numbers where four are needed, and a text
  // of comments alone is reported without a line.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"CONTROL button 1 0 0 10 10 \"OK\"", L"line 1: DIALOG line expected first"},
      {L"DIALOG 1 0 0 10 10 \"x\"\nCONTROL slider 2 0 0 1 1 \"\"", L"line 2: unknown control kind \"slider\""},
      {L"DIALOG 1 0 0 10 10 \"x\"\nCONTROL edit 2 0 0 1 \"\"", L"line 2: control position and size expected"},
      {L"DIALOG 1 0 0 10 10 \"x\"\nCONTROL edit 2 0 0 1 1 \"\" shiny", L"line 2: unknown style \"shiny\""},
      {L"DIALOG 1 0 0 10 10 \"unterminated", L"line 1: quoted caption expected"},
      {L"# nothing", L"no DIALOG line"},
  };
  for (const auto& [text, expected] : cases) {
    std::wstring error;
    EXPECT_FALSE(ZcGuiParseDialogTemplate(text, error).has_value()) << std::wstring_view(text).size();
    EXPECT_EQ(error, expected);
  }
  // The template itself contains backslash-quote pairs, which the parser turns into plain quotes.
  const ZcGuiDialogTemplate parsed = ParseTemplate(L"DIALOG 5 1 2 30 40 \"Say \\\"hi\\\"\"\nCONTROL check 7 1 1 9 9 \"On\" manual,disabled");
  EXPECT_EQ(parsed.caption, L"Say \"hi\"");
  ASSERT_EQ(parsed.controls.size(), 1u);
  // The button type is a number in the low style bits, not a flag, so it is masked out before
  // comparing. "manual" gives the check box that does not toggle by itself.
  EXPECT_EQ(parsed.controls[0].style & BS_TYPEMASK, BS_CHECKBOX);
  EXPECT_TRUE(parsed.controls[0].style & WS_DISABLED);
}

TEST(GuiDialog, APictureShowsTheControls) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "kroja-gui-picture.png";
  // A picture left by an earlier run must not make the test pass.
  std::filesystem::remove(file);
  ScriptedConsole console{L"picture " + file.wstring(), L"close"};
  GridDialog dialog;
  dialog.DoModal();
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.string().c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 420);
  // The picture has a strip of 24 pixels above the dialog's client area, which is why the y values
  // below add 24 to template positions.
  EXPECT_EQ(cairo_image_surface_get_height(image), 300 + 24);
  // Reads one 32-bit pixel straight from the image memory. Rows are stride bytes apart, and the
  // mask drops the top byte, leaving red, green and blue.
  auto pixel = [image](int x, int y) {
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    return *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(image) + x * 4) & 0xFFFFFF;
  };
  // The swatch covers 320 to 360 across and 40 to 60 down, so (340, 50) is its middle. The other
  // points are picked the same way from the template.
  EXPECT_EQ(pixel(340, 24 + 50), 0xFF0000u);  // the owner-drawn swatch, painted by its owner
  EXPECT_EQ(pixel(100, 24 + 100), 0xFFFFFFu);  // the list's white
  EXPECT_EQ(pixel(410, 24 + 150), 0xF0F0F0u);  // the dialog's background
  EXPECT_EQ(pixel(80, 24 + 287), 0xFFFF00u);   // the edit box coloured itself
  cairo_surface_destroy(image);
  std::filesystem::remove(file);

  // Asked for by the environment, every modal dialog leaves its picture as it opens.
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  setenv("KROJA_DIALOG_PICTURES", folder.string().c_str(), 1);
  ScriptedConsole again{L"close"};
  GridDialog second;
  second.DoModal();
  // The variable holds for the whole process, so it is cleared before other tests open dialogs.
  unsetenv("KROJA_DIALOG_PICTURES");
  // remove returns true only if the file was there, so this line checks for the picture and cleans
  // up at once.
  EXPECT_TRUE(std::filesystem::remove(folder / "dialog-8100.png"));
}

}  // namespace
