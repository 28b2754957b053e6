// CDialog.cpp: dialog creation from templates, the modal loop, dialog keyboard handling and CDialogEx.
#include "host/gui/CDialog.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "host/gui/CButton.h"
#include "host/gui/CComboBox.h"
#include "host/gui/CDC.h"
#include "host/gui/CDataExchange.h"
#include "host/gui/CEdit.h"
#include "host/gui/CListCtrl.h"
#include "host/gui/CMFCEditBrowseCtrl.h"
#include "host/gui/CMFCPropertyGridCtrl.h"
#include "host/gui/CStatic.h"
#include "host/gui/ZcGuiDialogDriver.h"
#include "host/gui/ZcGuiPicture.h"
#include "host/gui/ZcGuiPrompt.h"
#include "host/ed/ZcEdInputRequest.h"

namespace {

// The check, radio, group and ownerdraw kinds share CButton with plain buttons; the template's
// style is passed on later, at creation. An unknown kind gives null, and CreateFromTemplate then
// skips that one control and builds the rest.
std::unique_ptr<CWnd> MakeControl(const std::wstring& kind) {
  static const std::map<std::wstring, std::function<std::unique_ptr<CWnd>()>> factories = {
      {L"static", [] { return std::make_unique<CStatic>(); }},
      {L"button", [] { return std::make_unique<CButton>(); }},
      {L"check", [] { return std::make_unique<CButton>(); }},
      {L"radio", [] { return std::make_unique<CButton>(); }},
      {L"group", [] { return std::make_unique<CButton>(); }},
      {L"ownerdraw", [] { return std::make_unique<CButton>(); }},
      {L"edit", [] { return std::make_unique<CEdit>(); }},
      {L"combo", [] { return std::make_unique<CComboBox>(); }},
      {L"list", [] { return std::make_unique<CListCtrl>(); }},
      {L"propgrid", [] { return std::make_unique<CMFCPropertyGridCtrl>(); }},
      {L"browse", [] { return std::make_unique<CMFCEditBrowseCtrl>(); }},
  };
  auto it = factories.find(kind);
  return it == factories.end() ? nullptr : it->second();
}

bool TakesCaption(const std::wstring& kind) {
  return kind != L"list" && kind != L"propgrid";
}

}  // namespace

namespace {

// Non-owning pointers, in the order the dialogs were constructed. A local static is built on first
// use, so a dialog constructed during static initialisation still finds the list ready.
std::vector<CDialog*>& liveDialogs() {
  static std::vector<CDialog*> dialogs;
  return dialogs;
}

}  // namespace

CDialog::CDialog() { liveDialogs().push_back(this); }

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), templateId_(templateId) {
  liveDialogs().push_back(this);
}

// The dialog leaves the list before its window goes, so handlers run by the teardown cannot find
// it through VisibleModeless. Subclass destructors have already run, so virtual calls from here no
// longer reach a subclass's overrides.
CDialog::~CDialog() {
  std::erase(liveDialogs(), this);
  if (m_hWnd) DestroyWindow();
}

std::vector<CDialog*> CDialog::VisibleModeless() {
  std::vector<CDialog*> shown;
  for (CDialog* d : liveDialogs())
    if (d->m_hWnd && !d->modal_ && d->IsWindowVisible()) shown.push_back(d);
  return shown;
}

// A template given directly wins over templateId_. A failed load prints its reason here, so
// DoModal and Create just turn the empty result into -1 or FALSE.
std::optional<ZcGuiDialogTemplate> CDialog::FindTemplate() {
  if (indirect_) return indirect_;
  std::wstring error;
  auto found = ZcGuiLoadDialogTemplate(templateId_, error);
  if (!found) ZcGuiPrint(L"\nCannot open the dialog: " + error + L"\n");
  return found;
}

BOOL CDialog::InitModalIndirect(const ZcGuiDialogTemplate& dialogTemplate, CWnd* parent) {
  indirect_ = dialogTemplate;
  templateId_ = static_cast<UINT>(dialogTemplate.id);
  if (parent) m_pParentWnd = parent;
  return TRUE;
}

// Shared by DoModal and Create: the window is made hidden, filled with controls, initialised
// through WM_INITDIALOG and shown last. A dialog that still has a window is refused.
BOOL CDialog::CreateFromTemplate(const ZcGuiDialogTemplate& t, CWnd* parent) {
  if (m_hWnd) return FALSE;
  // Clears the result of an earlier run, so the same object can be opened again. This has to come
  // before WM_INITDIALOG, because OnInitDialog may already call EndDialog.
  ended_ = false;
  endCode_ = IDCANCEL;
  templateId_ = static_cast<UINT>(t.id);
  dialogFont_ = std::make_unique<CFont>();
  // CreatePointFont counts in tenths of a point, so 9 points is passed as 90.
  dialogFont_->CreatePointFont(t.fontPoints * 10, t.fontFace.c_str());
  SetFont(dialogFont_.get(), FALSE);
  if (!CWnd::CreateEx(0, nullptr, t.caption.c_str(), t.style & ~WS_VISIBLE, t.rect, nullptr, 0)) return FALSE;
  SetOwner(parent);
  templateControls_.clear();
  for (const ZcGuiControlTemplate& c : t.controls) {
    std::unique_ptr<CWnd> control = MakeControl(c.kind);
    if (!control) continue;
    // The qualified call runs CWnd's own Create without virtual dispatch, so one set of arguments
    // serves all the kinds. The new window is a child of this dialog, while templateControls_ owns
    // the object.
    control->CWnd::Create(nullptr, TakesCaption(c.kind) ? c.caption.c_str() : L"", c.style, c.rect, this,
                          static_cast<UINT>(c.id));
    if (auto* list = dynamic_cast<CListCtrl*>(control.get()); list && c.exStyle) list->SetExtendedStyle(c.exStyle);
    templateControls_.push_back(std::move(control));
  }
  // A nonzero answer from OnInitDialog lets the dialog place the focus; FALSE keeps the focus the
  // handler chose. The handler may also have ended or destroyed the dialog, hence the tests that
  // follow.
  if (SendMessage(WM_INITDIALOG)) SetFocusToFirstControl();
  if (m_hWnd && !ended_ && (t.style & WS_VISIBLE)) ShowWindow(SW_SHOW);
  return m_hWnd != nullptr;
}

INT_PTR CDialog::DoModal() {
  auto found = FindTemplate();
  if (!found) return -1;
  // Set before creation, so that an EndDialog call inside OnInitDialog is treated as modal and
  // VisibleModeless leaves this dialog out. Both failure paths after this point must leave it
  // false again.
  modal_ = true;
  if (!CreateFromTemplate(*found, m_pParentWnd)) {
    modal_ = false;
    return -1;
  }
  // A dialog ended during OnInitDialog is neither printed nor run, but its end code is still
  // returned.
  if (!ended_) {
    ZcGuiPrint(ZcGuiDescribeDialog(*this));
    SavePictureWhenAsked();
    RunModalLoop();
  }
  // Copied before the teardown, so a handler that runs during DestroyWindow cannot change the
  // answer. The control objects are released after the window.
  const int code = endCode_;
  if (m_hWnd) DestroyWindow();
  templateControls_.clear();
  modal_ = false;
  return code;
}

void CDialog::SavePictureWhenAsked() {
  // KROJA_DIALOG_PICTURES names a folder that gets a picture of every modal dialog as it opens.
  const char* folder = std::getenv("KROJA_DIALOG_PICTURES");
  if (!folder || !*folder) return;
  // The name depends on the template id alone: id 120 gives dialog-120.png, and opening that
  // dialog again writes to the same path. A failed picture is reported and the dialog carries on.
  const std::wstring path = zcwinFromUtf8(folder) + L"/dialog-" + std::to_wstring(templateId_) + L".png";
  std::wstring error;
  if (!ZcGuiRenderToPng(*this, path, error)) ZcGuiPrint(L"No dialog picture: " + error + L"\n");
}

namespace {

// A stack of running loops: a dialog opened from another's handler goes on top, and InnermostModal
// reads the last entry.
std::vector<CDialog*>& modalLoops() {
  static std::vector<CDialog*> loops;
  return loops;
}

// The dialog's modal loop is running while it lives: input sources see the dialog and its actions.
class ModalLoopScope {
 public:
  // The destructor undoes this push however RunModalLoop is left. Scopes nest like the calls that
  // hold them, so pop_back removes the matching dialog.
  explicit ModalLoopScope(CDialog* dialog) : asking_(ZcEdInputKind::kDialog) { modalLoops().push_back(dialog); }
  ~ModalLoopScope() { modalLoops().pop_back(); }

 private:
  ZcEdInputRequestScope asking_;
};

}  // namespace

CDialog* CDialog::InnermostModal() { return modalLoops().empty() ? nullptr : modalLoops().back(); }

// Each turn delivers pending messages, reads one answer and performs it. EndDialog does not break
// the loop itself; it sets ended_, which is tested at the next turn.
void CDialog::RunModalLoop() {
  ModalLoopScope running(this);
  bool closing = false;
  const std::wstring prompt = L"Dialog " + std::to_wstring(templateId_) + L"> ";
  while (!ended_ && m_hWnd) {
    ZcGuiPumpMessages();
    // The messages just pumped may have ended or destroyed the dialog; without this test it would
    // still ask for another line.
    if (ended_ || !m_hWnd) break;
    std::wstring line;
    const ZcGuiAnswer answer = ZcGuiReadAnswer(prompt, line);
    if (answer == ZcGuiAnswer::kNoInput) {
      // Nothing more to read: close as the close box would; if the dialog refuses, end it anyway.
      if (!closing) {
        // WM_CLOSE normally leads through OnClose and OnCancel to EndDialog. A disabled Cancel
        // button or an overridden OnCancel can stop that, so the flag makes the next empty read
        // end the dialog directly.
        closing = true;
        SendMessage(WM_CLOSE);
        ZcGuiPumpMessages();
        continue;
      }
      EndDialog(IDCANCEL);
      break;
    }
    if (answer == ZcGuiAnswer::kEscape) {
      CWnd* focus = GetFocus();
      // Sent as a key press to the focused window, when that is the dialog or inside it, rather
      // than as a direct cancel. The control thus gets its say through WM_GETDLGCODE.
      ZcGuiPressKey(focus && (focus == this || IsChild(focus)) ? focus : this, VK_ESCAPE, L'\x1b');
      continue;
    }
    std::wstring error;
    if (!ZcGuiPerformDialogAction(*this, line, error)) ZcGuiPrint(error + L"\n");
  }
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  templateId_ = templateId;
  m_pParentWnd = parent;
  auto found = FindTemplate();
  if (!found) return FALSE;
  modal_ = false;
  if (!CreateFromTemplate(*found, parent)) return FALSE;
  ZcGuiPrint(ZcGuiDescribeDialog(*this));
  return TRUE;
}

// The template is stored first because Create gets it back through FindTemplate, which prefers
// indirect_.
BOOL CDialog::CreateIndirect(const ZcGuiDialogTemplate& dialogTemplate, CWnd* parent) {
  indirect_ = dialogTemplate;
  return Create(static_cast<UINT>(dialogTemplate.id), parent);
}

// For a modal dialog this only records the result; DoModal destroys the window once the loop has
// stopped. A modeless one is hidden and keeps its window until DestroyWindow.
void CDialog::EndDialog(int result) {
  endCode_ = result;
  ended_ = true;
  if (!modal_ && m_hWnd) ShowWindow(SW_HIDE);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.Failed();
}

void CDialog::DoDataExchange(CDataExchange*) {}

// Loads the members into the controls. A subclass that overrides this needs to call it, or do its
// own UpdateData(FALSE), for the controls to start with those values.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

// A failed exchange leaves the dialog open so the entry can be corrected.
void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base class goes first, so a command handled there does not reach OnOK or OnCancel.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code != BN_CLICKED) return FALSE;
  if (id == static_cast<UINT>(IDOK)) {
    OnOK();
    return TRUE;
  }
  if (id == static_cast<UINT>(IDCANCEL)) {
    OnCancel();
    return TRUE;
  }
  return FALSE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog();
  return CWnd::DefWindowProc(message, wParam, lParam);
}

void CDialog::OnClose() {
  // The close box stands for Cancel, unless the Cancel button is there and disabled.
  CWnd* cancel = GetDlgItem(IDCANCEL);
  if (cancel && !cancel->IsWindowEnabled()) return;
  // Sent as a command instead of calling OnCancel, so a handler for the Cancel button sees the
  // close box too. Without such a button the command still goes out, with a null control handle.
  SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
}

BOOL CDialog::PreTranslateMessage(MSG* msg) { return IsDialogMessage(msg); }

// TRUE means the key was consumed here; FALSE leaves it to the target. The target is asked by
// WM_GETDLGCODE which keys it wants for itself, so a multi-line CEdit keeps Tab, Enter and Esc.
BOOL CDialog::IsDialogMessage(MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  CWnd* target = FromHandle(msg->hwnd);
  if (!target || (target != this && !IsChild(target))) return FALSE;
  const UINT code = static_cast<UINT>(target->SendMessage(WM_GETDLGCODE, msg->wParam, 0));
  const UINT key = static_cast<UINT>(msg->wParam);
  // A disabled button blocks its key, but a missing one does not: Esc cancels even in a dialog
  // with no Cancel button.
  auto command = [this](int id) {
    CWnd* control = GetDlgItem(id);
    if (control && !control->IsWindowEnabled()) return;
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control ? control->m_hWnd : nullptr));
  };
  switch (key) {
    case VK_TAB:
      if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return FALSE;
      if (CWnd* next = TabNeighbour(/*forward=*/true)) GotoDlgCtrl(next);
      return TRUE;
    case VK_RETURN:
      if (code & DLGC_WANTALLKEYS) return FALSE;
      // A focused push button takes Enter for itself; from elsewhere it goes to defaultId_, which
      // is IDOK until SetDefID changes it.
      if ((code & DLGC_UNDEFPUSHBUTTON) || (code & DLGC_DEFPUSHBUTTON)) command(target->GetDlgCtrlID());
      else command(static_cast<int>(defaultId_));
      return TRUE;
    case VK_ESCAPE:
      if (code & DLGC_WANTALLKEYS) return FALSE;
      command(IDCANCEL);
      return TRUE;
    default: return FALSE;
  }
}

// Walks the usable tab stops in GetChildren order and wraps at both ends. With three stops,
// forward from index 2 gives (2 + 1) % 3 = 0, and back from index 0 gives (0 + 3 - 1) % 3 = 2.
CWnd* CDialog::TabNeighbour(bool forward) const {
  std::vector<CWnd*> stops;
  for (CWnd* child : GetChildren())
    if ((child->GetStyle() & WS_TABSTOP) && child->IsWindowVisible() && child->IsWindowEnabled()) stops.push_back(child);
  if (stops.empty()) return nullptr;
  // The focus may be in a window nested inside a control, so the loop below climbs to the dialog's
  // direct child before looking it up.
  CWnd* focus = GetFocus();
  while (focus && focus->GetParent() && focus->GetParent() != this) focus = focus->GetParent();
  auto it = std::find(stops.begin(), stops.end(), focus);
  if (it == stops.end()) return forward ? stops.front() : stops.back();
  const size_t index = static_cast<size_t>(it - stops.begin());
  return stops[forward ? (index + 1) % stops.size() : (index + stops.size() - 1) % stops.size()];
}

void CDialog::NextDlgCtrl() const {
  if (CWnd* next = TabNeighbour(/*forward=*/true)) const_cast<CDialog*>(this)->GotoDlgCtrl(next);
}

void CDialog::PrevDlgCtrl() const {
  if (CWnd* next = TabNeighbour(/*forward=*/false)) const_cast<CDialog*>(this)->GotoDlgCtrl(next);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (!control) return;
  control->SetFocus();
  // Focus handlers may have destroyed the control, so its handle is tested again. For a text box,
  // 0 to -1 selects the whole text, ready to be typed over.
  if (control->m_hWnd && (control->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL))
    control->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::SetFocusToFirstControl() {
  // Tests the child's own WS_VISIBLE bit, unlike TabNeighbour: the dialog is still hidden at this
  // point, and IsWindowVisible also depends on the parent being visible.
  for (CWnd* child : GetChildren())
    if ((child->GetStyle() & WS_TABSTOP) && (child->GetStyle() & WS_VISIBLE) && child->IsWindowEnabled()) {
      GotoDlgCtrl(child);
      return;
    }
}

void CDialogEx::SetBackgroundColor(COLORREF colour, BOOL repaint) {
  background_ = colour;
  // Dropped, not rebuilt: OnCtlColor makes a new brush from background_ when it is next asked. The
  // dialog owns the brush, so a handle given out earlier ends here.
  brush_.reset();
  if (repaint) Invalidate();
}

HBRUSH CDialogEx::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor) {
  if (ctlColor == CTLCOLOR_DLG || child == this) {
    if (!brush_) brush_ = std::make_unique<CBrush>(background_);
    return *brush_;
  }
  return CDialog::OnCtlColor(dc, child, ctlColor);
}
