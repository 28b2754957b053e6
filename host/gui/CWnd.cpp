// CWnd.cpp: the window table, focus and capture, message queues and the standard message processing.
// Handles are numbers dressed as pointers; they are looked up, never dereferenced.
#include "host/gui/CWnd.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "host/gui/CDC.h"
#include "host/gui/ZcGuiMessageBox.h"

namespace {

// Simulates a window system inside the process: one shared state maps handles to objects and holds
// the focus, the capture and the posted queue. SendMessage runs WindowProc at once, which picks a
// registered handler or Dispatch, and Dispatch calls the On... methods. Posted messages and
// simulated input pass through ZcGuiDeliver, where PreTranslateMessage can stop input. Controls
// report to their owner with WM_COMMAND or WM_NOTIFY, which the owner first reflects back to them.
// Handlers may destroy windows, so code that goes on after a message keeps the handle and looks it
// up again. Nothing here locks, so use one thread.
struct WindowSystem {
  std::unordered_map<HWND, CWnd*> windows;
  std::uintptr_t nextHandle = 0x100;
  HWND focus = nullptr;
  HWND capture = nullptr;
  std::map<std::wstring, UINT> registered;
  std::deque<MSG> posted;
};

// Built on first use, so a window created during static initialization elsewhere still finds the
// table ready.
WindowSystem& System() {
  static WindowSystem system;
  return system;
}

// The counter only grows, so a handle is not given out twice and a stale one finds no window
// instead of a newer one. The first handle is 0x110.
HWND NewHandle() {
  System().nextHandle += 0x10;
  return reinterpret_cast<HWND>(System().nextHandle);
}

// The two range tests rely on the key messages, and the mouse messages, being numbered in a row.
bool IsInputMessage(UINT message) {
  return (message >= WM_KEYDOWN && message <= WM_CHAR) || (message >= WM_MOUSEMOVE && message <= WM_LBUTTONDBLCLK);
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
  // The derived parts are gone: handlers that may reach into them must not run during the teardown.
  handlers_.clear();
  commandHandlers_.clear();
  notifyHandlers_.clear();
  // Virtual calls made from a base destructor reach CWnd's own versions, so a derived OnDestroy
  // does not run from here. A class that needs it must destroy its window before this point.
  if (m_hWnd) DestroyWindow();
}

// Null for a zero handle and for a window already gone, which makes this the test for whether a
// window still exists.
CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto it = System().windows.find(hwnd);
  return it == System().windows.end() ? nullptr : it->second;
}

// The object must not hold a handle yet, since a second one would leave the first entry in the
// table.
void CWnd::Attach(HWND hwnd) {
  assert(!m_hWnd && hwnd);
  m_hWnd = hwnd;
  System().windows[hwnd] = this;
}

void CWnd::Detach() {
  if (!m_hWnd) return;
  System().windows.erase(m_hWnd);
  m_hWnd = nullptr;
}

BOOL CWnd::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, windowName, style, rect, parent, id);
}

// Fails when the object already has a window, or when WS_CHILD is asked for without a live parent.
// For other styles a parent without a window is simply dropped.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id) {
  if (m_hWnd) return FALSE;
  if ((style & WS_CHILD) && !(parent && parent->m_hWnd)) return FALSE;
  text_ = windowName ? windowName : L"";
  style_ = style;
  exStyle_ = exStyle;
  rect_ = CRect(rect);
  id_ = static_cast<int>(id);
  parent_ = parent && parent->m_hWnd ? parent : nullptr;
  if (parent_) {
    parent_->children_.push_back(this);
    // A font set before creation wins over the parent's.
    if (!font_) font_ = parent_->font_;
  }
  // The handle must exist before the two hooks run, because SendMessage does nothing without one.
  Attach(NewHandle());
  InitWindowState();
  CREATESTRUCT cs{windowName, style, exStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent_ ? parent_->m_hWnd : nullptr, id};
  // Returning -1 from OnCreate cancels the creation. DestroyWindow may end in deleting this
  // object, so no member is touched afterwards.
  if (OnCreate(&cs) == -1) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  CWnd* item = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
  return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

// Hands a live window over to this object under the same handle. Focus, capture and posted
// messages are stored by handle, so they follow without extra work. The old object stays alive but
// has no window.
BOOL CWnd::SubclassWindow(HWND hwnd) {
  CWnd* old = FromHandle(hwnd);
  if (!old || old == this || m_hWnd) return FALSE;
  // The previous object's own children (a header, a drop-down) belong to its kind: this object makes its own.
  std::vector<CWnd*> oldChildren = old->children_;
  // Works on a copy of the list, because each destroyed child removes itself from the original.
  for (CWnd* child : oldChildren) child->DestroyWindow();
  id_ = old->id_;
  parent_ = old->parent_;
  owner_ = old->owner_;
  text_ = old->text_;
  style_ = old->style_;
  exStyle_ = old->exStyle_;
  rect_ = old->rect_;
  font_ = old->font_;
  // Replacing in place keeps the window's position among its siblings, which decides what lies on
  // top and which duplicate id is found first.
  if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), old, this);
  old->parent_ = nullptr;
  // Must come before Attach: Detach erases the table entry by handle and would otherwise remove
  // the new object's entry.
  old->Detach();
  Attach(hwnd);
  InitWindowState();
  // Runs after InitWindowState, so that what is copied is not overwritten by the initial state.
  CopyKindState(*old);
  PreSubclassWindow();
  return TRUE;
}

// Order matters: focus and capture leave, WM_DESTROY arrives while the children still exist, the
// children go, and WM_NCDESTROY comes last. FALSE means there was no window.
BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  const HWND self = m_hWnd;
  // Focus and capture leave the tree first, as the window system does before tearing it down.
  CWnd* focus = GetFocus();
  if (focus && (focus == this || IsChild(focus))) {
    CWnd* next = parent_;
    // Cleared before the message, so that a focus found afterwards must have been set by the
    // kill-focus handler. In that case the parent does not take it.
    System().focus = nullptr;
    focus->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next ? next->m_hWnd : nullptr));
    if (next && next->m_hWnd && !GetFocus()) {
      System().focus = next->m_hWnd;
      next->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(focus->m_hWnd));
    }
  }
  if (System().capture && (System().capture == self || IsChild(FromHandle(System().capture))))
    System().capture = nullptr;
  // A focus handler may already have destroyed this window; then the teardown is finished and must
  // not run twice.
  if (!IsWindow(self)) return TRUE;
  SendMessage(WM_DESTROY);
  // Handles are collected instead of pointers, because destroying one child may also destroy or
  // delete a sibling. Such a handle no longer resolves and is skipped.
  std::vector<HWND> children;
  for (CWnd* child : children_) children.push_back(child->m_hWnd);
  for (HWND child : children)
    if (CWnd* w = FromHandle(child)) w->DestroyWindow();
  if (!IsWindow(self)) return TRUE;
  SendMessage(WM_NCDESTROY);
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  }
  children_.clear();
  // Messages still queued for this handle would find no window any more, so they are dropped.
  std::erase_if(System().posted, [self](const MSG& m) { return m.hwnd == self; });
  Detach();
  PostNcDestroy();  // may delete this
  return TRUE;
}

// Runs the handler before returning. Without a window the answer is 0 and no handler is called.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd) return 0;
  return WindowProc(message, wParam, lParam);
}

// Queues the message by handle until ZcGuiPumpMessages delivers it. Pointers passed in wParam or
// lParam must stay valid until then.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd) return FALSE;
  System().posted.push_back(MSG{m_hWnd, message, wParam, lParam});
  return TRUE;
}

void CWnd::SetMessageHandler(UINT message, MessageHandler handler) { handlers_[message] = std::move(handler); }

void CWnd::SetCommandHandler(UINT id, std::function<void()> handler, UINT code) {
  commandHandlers_[{id, code}] = std::move(handler);
}

void CWnd::SetNotifyHandler(UINT id, UINT code, std::function<void(NMHDR*, LRESULT*)> handler) {
  notifyHandlers_[{id, code}] = std::move(handler);
}

// A registered handler takes the place of Dispatch, so the matching On... method does not run
// unless the handler calls it.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto it = handlers_.find(message); it != handlers_.end()) {
    MessageHandler handler = it->second;  // a copy: the handler may replace itself
    return handler(wParam, lParam);
  }
  return Dispatch(message, wParam, lParam);
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  // Decoded for all messages but used by the mouse cases. The coordinates are signed 16-bit
  // values, so points left of or above the window stay negative.
  const CPoint mouse(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_NCDESTROY: OnNcDestroy(); return 0;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), 1, 0); return 0;
    case WM_KEYUP: OnKeyUp(static_cast<UINT>(wParam), 1, 0); return 0;
    case WM_CHAR: OnChar(static_cast<UINT>(wParam), 1, 0); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), mouse); return 0;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), mouse); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), mouse); return 0;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), mouse); return 0;
    case WM_SIZE: OnSize(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), 0); return 0;
    case WM_ENABLE: OnEnable(static_cast<BOOL>(wParam)); return 0;
    case WM_GETDLGCODE: return OnGetDlgCode();
    case WM_COMMAND: return OnCommand(wParam, lParam);
    // The sender receives what the handler stored in result, not whether the notification was
    // handled.
    case WM_NOTIFY: {
      LRESULT result = 0;
      OnNotify(wParam, lParam, &result);
      return result;
    }
    case WM_DRAWITEM:
      OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG: {
      const UINT kind = message == WM_CTLCOLOREDIT  ? CTLCOLOR_EDIT
                        : message == WM_CTLCOLORBTN ? CTLCOLOR_BTN
                        : message == WM_CTLCOLORDLG ? CTLCOLOR_DLG
                                                    : CTLCOLOR_STATIC;
      return reinterpret_cast<LRESULT>(
          OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)), kind));
    }
    default: return DefWindowProc(message, wParam, lParam);
  }
}

// Holds the built-in handling of text and font. A null text is stored as empty, and the font is
// kept as a plain pointer, so it must outlive its use by the window.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      text_ = lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"";
      Invalidate();
      return TRUE;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text_.size());
    case WM_SETFONT: font_ = reinterpret_cast<CFont*>(lParam); return 0;
    default: return 0;
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

// The low word of wParam is the control id and the high word the code: 0x03000005 means id 5, code
// 0x300. TRUE means that the control or a registered handler took it.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A control's own notification goes back to the control first (reflection), then to the map.
  if (CWnd* control = FromHandle(reinterpret_cast<HWND>(lParam))) {
    LRESULT result = 0;
    if (control->OnChildNotify(WM_COMMAND, wParam, lParam, &result)) return TRUE;
  }
  if (auto it = commandHandlers_.find({id, code}); it != commandHandlers_.end()) {
    // Copied before the call, since the handler may replace its own entry or destroy this window.
    auto handler = it->second;
    handler();
    return TRUE;
  }
  return FALSE;
}

// Lookup uses the id and code inside the header, not wParam. The control itself is asked before
// the registered handlers.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  if (CWnd* control = FromHandle(header->hwndFrom))
    if (control->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, result)) return TRUE;
  if (auto it = notifyHandlers_.find({static_cast<UINT>(header->idFrom), header->code}); it != notifyHandlers_.end()) {
    auto handler = it->second;
    handler(header, result);
    return TRUE;
  }
  return FALSE;
}

// These defaults do nothing and exist to be overridden. 0 lets the creation go on, while -1 would
// cancel it.
int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKeyUp(UINT, UINT, UINT) {}
void CWnd::OnChar(UINT, UINT, UINT) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnPaint() {}
BOOL CWnd::OnEraseBkgnd(CDC*) { return TRUE; }
// An override that does not call this keeps the window open.
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::OnShowWindow(BOOL, UINT) {}
void CWnd::OnEnable(BOOL) {}
UINT CWnd::OnGetDlgCode() { return 0; }

// Lets the child choose its own colours. A null brush means that no choice was made.
HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor) {
  return child && child != this ? child->CtlColor(dc, ctlColor) : nullptr;
}

HBRUSH CWnd::CtlColor(CDC*, UINT) { return nullptr; }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
  if (!item) return;
  if (CWnd* control = FromHandle(item->hwndItem)) {
    LRESULT result = 0;
    control->OnChildNotify(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(item), &result);
  }
}

// Colours travel up and back: the parent gets the message, Dispatch calls its OnCtlColor, and that
// asks this control's CtlColor. A parent can therefore override the choice. Without a parent the
// control is asked directly.
HBRUSH CWnd::RequestColours(CDC& dc, UINT message) {
  CWnd* parent = GetParent();
  if (!parent) return CtlColor(&dc, CTLCOLOR_STATIC);
  return reinterpret_cast<HBRUSH>(
      parent->SendMessage(message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(m_hWnd)));
}

// The id and code are packed into 16 bits each, matching the split in OnCommand. Handlers run
// before this returns and may destroy the control.
void CWnd::NotifyParent(UINT code) {
  if (CWnd* owner = GetOwner())
    owner->SendMessage(WM_COMMAND, MAKEWPARAM(id_, static_cast<int>(code)), reinterpret_cast<LPARAM>(m_hWnd));
}

// Fills in the sender fields itself. A control with more to report can pass the header at the
// start of a larger structure, as only its address travels.
LRESULT CWnd::NotifyParent(NMHDR& header, UINT code) {
  header.hwndFrom = m_hWnd;
  header.idFrom = static_cast<UINT_PTR>(id_);
  header.code = code;
  CWnd* owner = GetOwner();
  return owner ? owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(id_), reinterpret_cast<LPARAM>(&header)) : 0;
}

int CWnd::SetDlgCtrlID(int id) {
  const int old = id_;
  id_ = id;
  return old;
}

CWnd* CWnd::GetTopLevelParent() const {
  const CWnd* w = this;
  while (w->parent_) w = w->parent_;
  return const_cast<CWnd*>(w);
}

// Looks at direct children only. With duplicate ids the earliest in the child list wins.
CWnd* CWnd::GetDlgItem(int id) const {
  for (CWnd* child : children_)
    if (child->id_ == id) return child;
  return nullptr;
}

// Direct children are checked before going deeper, so a near match beats one nested inside an
// earlier sibling.
CWnd* CWnd::FindDescendant(int id) const {
  if (CWnd* direct = GetDlgItem(id)) return direct;
  for (CWnd* child : children_)
    if (CWnd* found = child->FindDescendant(id)) return found;
  return nullptr;
}

// A window is not its own child, which is why callers test for equality separately.
BOOL CWnd::IsChild(const CWnd* window) const {
  for (const CWnd* w = window ? window->parent_ : nullptr; w; w = w->parent_)
    if (w == this) return TRUE;
  return FALSE;
}

// Goes through WM_SETTEXT so that handlers see the change; without a window nothing is stored.
void CWnd::SetWindowText(LPCTSTR text) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")); }

// max counts the terminator: "Hello" with max 4 copies "Hel" and returns 3.
int CWnd::GetWindowText(LPTSTR buffer, int max) const {
  if (!buffer || max <= 0) return 0;
  const int n = std::min(static_cast<int>(text_.size()), max - 1);
  std::copy_n(text_.begin(), n, buffer);
  buffer[n] = L'\0';
  return n;
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
  if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  CWnd* item = GetDlgItem(id);
  text = item ? CString(item->text_) : CString();
  return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  // The same bits read differently: 0xFFFFFFFF is written as "-1" when signed and as "4294967295"
  // otherwise.
  const std::wstring text = isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
  SetDlgItemText(id, text.c_str());
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* item = GetDlgItem(id);
  return item ? item->SendMessage(message, wParam, lParam) : 0;
}

// The text must be a number to its end, so "12x" gives 0. Pass translated to tell that apart from
// a real 0. "-1" is accepted and returns 0xFFFFFFFF.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL) const {
  CString text;
  GetDlgItemText(id, text);
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.GetString(), &end, 10);
  const bool ok = !text.IsEmpty() && end && *end == L'\0';
  if (translated) *translated = ok;
  return ok ? static_cast<UINT>(value) : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  const DWORD old = style_;
  // Removes before adding, so a bit named in both ends up set. No message is sent, even when the
  // visible or disabled bit changes.
  style_ = (style_ & ~remove) | add;
  return old != style_;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  const DWORD old = exStyle_;
  exStyle_ = (exStyle_ & ~remove) | add;
  return old != exStyle_;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  font_ = font;
  if (redraw) Invalidate();
}

// Returns the previous visibility, not success. Asking for the current state ends early and sends
// no message.
BOOL CWnd::ShowWindow(int command) {
  const BOOL wasVisible = (style_ & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show == static_cast<bool>(wasVisible)) return wasVisible;
  if (!show) {
    CWnd* focus = GetFocus();
    if (focus && (focus == this || IsChild(focus))) {
      // A hidden window cannot hold the focus; a top-level one gets it back when it shows again.
      if (!parent_) savedFocus_ = focus->m_hWnd;
      System().focus = nullptr;
      focus->SendMessage(WM_KILLFOCUS, 0);
    }
    style_ &= ~WS_VISIBLE;
  } else {
    style_ |= WS_VISIBLE;
  }
  SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE);
  if (show && savedFocus_) {
    CWnd* restore = FromHandle(savedFocus_);
    // Forgotten before SetFocus, so a handler that hides the window again can save a new one. The
    // saved window gets the focus only if it still exists inside this tree.
    savedFocus_ = nullptr;
    if (restore && (restore == this || IsChild(restore))) restore->SetFocus();
  }
  if (parent_) parent_->Invalidate();
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  if (!m_hWnd) return FALSE;
  for (const CWnd* w = this; w; w = w->parent_)
    if (!(w->style_ & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL CWnd::EnableWindow(BOOL enable) {
  const BOOL wasDisabled = (style_ & WS_DISABLED) != 0;
  if (enable) style_ &= ~WS_DISABLED;
  else style_ |= WS_DISABLED;
  // Sent only on a real change: enabling an enabled window compares 0 with 0 and stays silent.
  if (wasDisabled != !enable) SendMessage(WM_ENABLE, enable);
  return wasDisabled;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  const bool resized = width != rect_.Width() || height != rect_.Height();
  // Stored before WM_SIZE goes out, so that OnSize already sees the new rectangle. A pure move
  // sends no message.
  rect_ = CRect(x, y, x + width, y + height);
  if (resized) SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  if (repaint) Invalidate();
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags) {
  if (!m_hWnd) return FALSE;
  // Flagged parts are filled from the current rectangle, which lets one MoveWindow call serve all
  // cases.
  if (flags & SWP_NOMOVE) x = rect_.left, y = rect_.top;
  if (flags & SWP_NOSIZE) cx = rect_.Width(), cy = rect_.Height();
  MoveWindow(x, y, cx, cy, TRUE);
  if (flags & SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}

// Adds up the offsets of the parents: a child at (10,20) in a window at (100,50) starts at
// (110,70). Borders and captions take no space here, so client and window corners coincide.
CPoint CWnd::ScreenOrigin() const {
  CPoint origin(rect_.left, rect_.top);
  for (const CWnd* w = parent_; w; w = w->parent_) origin.Offset(w->rect_.left, w->rect_.top);
  return origin;
}

void CWnd::GetWindowRect(LPRECT rect) const {
  const CPoint origin = ScreenOrigin();
  *rect = CRect(origin, rect_.Size());
}

void CWnd::GetClientRect(LPRECT rect) const { *rect = CRect(0, 0, rect_.Width(), rect_.Height()); }

void CWnd::ClientToScreen(LPPOINT point) const {
  const CPoint origin = ScreenOrigin();
  point->x += origin.x;
  point->y += origin.y;
}

void CWnd::ClientToScreen(LPRECT rect) const {
  const CPoint origin = ScreenOrigin();
  rect->left += origin.x, rect->right += origin.x, rect->top += origin.y, rect->bottom += origin.y;
}

void CWnd::ScreenToClient(LPPOINT point) const {
  const CPoint origin = ScreenOrigin();
  point->x -= origin.x;
  point->y -= origin.y;
}

void CWnd::ScreenToClient(LPRECT rect) const {
  const CPoint origin = ScreenOrigin();
  rect->left -= origin.x, rect->right -= origin.x, rect->top -= origin.y, rect->bottom -= origin.y;
}

// Returns the deepest visible window under the point, or this one when no child is hit. The point
// is shifted at each level: (30,25) over a child at (10,20) is looked up in it as (20,5).
CWnd* CWnd::ChildWindowFromPoint(POINT point) {
  // Later children lie on top of earlier ones.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    CWnd* child = *it;
    if (!(child->style_ & WS_VISIBLE) || !child->rect_.PtInRect(point)) continue;
    return child->ChildWindowFromPoint(CPoint(point.x - child->rect_.left, point.y - child->rect_.top));
  }
  return this;
}

CWnd* CWnd::SetFocus() {
  CWnd* old = GetFocus();
  if (!m_hWnd || old == this) return old;
  // The old window may be destroyed by its kill-focus handler, so its handle is kept and looked up
  // again for the return value.
  const HWND oldHandle = old ? old->m_hWnd : nullptr;
  System().focus = m_hWnd;
  if (old) old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd));
  // The kill-focus handler may have moved the focus elsewhere; then that move stands.
  if (m_hWnd && System().focus == m_hWnd) SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(oldHandle));
  return FromHandle(oldHandle);
}

CWnd* CWnd::GetFocus() { return FromHandle(System().focus); }

// Records the handle and returns the previous holder; the window losing the capture is not told.
CWnd* CWnd::SetCapture() {
  CWnd* old = GetCapture();
  System().capture = m_hWnd;
  return old;
}

CWnd* CWnd::GetCapture() { return FromHandle(System().capture); }

// Counts the request and remembers its area, but neither paints nor queues WM_PAINT. The area is
// the latest one, not a union of earlier ones.
void CWnd::Invalidate(BOOL) {
  ++invalidations_;
  lastInvalid_ = CRect(0, 0, rect_.Width(), rect_.Height());
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
  Invalidate(erase);
  if (rect) lastInvalid_ = CRect(*rect);
}

void CWnd::UpdateWindow() {}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
  return ZcGuiMessageBox(text, caption ? caption : L"", type);
}

void CWnd::CenterWindow(CWnd*) {}

void CWnd::DescribeState(std::wstring& out, const std::wstring&) const {
  if (!text_.empty()) out += L" \"" + text_ + L"\"";
}

void CWnd::DrawHeadless(CDC&) {}

BOOL IsWindow(HWND hwnd) { return CWnd::FromHandle(hwnd) != nullptr; }

// A name keeps its number for the whole run. Numbers follow the order of first registration, so
// they must not be stored between runs. A null or empty name gives 0.
UINT RegisterWindowMessage(LPCTSTR name) {
  if (!name || !*name) return 0;
  auto& registered = System().registered;
  auto [it, added] = registered.try_emplace(name, 0);
  // The new entry is already counted in size(), hence the minus one: the first name gets the base
  // number itself.
  if (added) it->second = kZcGuiFirstRegisteredMessage + static_cast<UINT>(registered.size()) - 1;
  return it->second;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* w = CWnd::FromHandle(hwnd);
  return w ? w->SendMessage(message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* w = CWnd::FromHandle(hwnd);
  return w ? w->PostMessage(message, wParam, lParam) : FALSE;
}

HWND GetFocus() { return System().focus; }

HWND SetFocus(HWND hwnd) {
  CWnd* w = CWnd::FromHandle(hwnd);
  CWnd* old = w ? w->SetFocus() : nullptr;
  return old ? old->m_hWnd : nullptr;
}

BOOL ReleaseCapture() {
  System().capture = nullptr;
  return TRUE;
}

// TRUE means that the message was sent to a window, FALSE that a PreTranslateMessage took it or
// the window is gone.
BOOL ZcGuiDeliver(const MSG& msg) {
  MSG copy = msg;
  if (IsInputMessage(msg.message)) {
    // The window and then its parents may take the message or change the copy. The target is
    // therefore looked up afterwards, from the copy.
    for (CWnd* w = CWnd::FromHandle(msg.hwnd); w; w = w->GetParent())
      if (w->PreTranslateMessage(&copy)) return FALSE;
  }
  CWnd* target = CWnd::FromHandle(copy.hwnd);
  if (!target) return FALSE;
  target->SendMessage(copy.message, copy.wParam, copy.lParam);
  return TRUE;
}

int ZcGuiPumpMessages() {
  int count = 0;
  while (!System().posted.empty()) {
    const MSG msg = System().posted.front();
    // Removed before delivery, because handlers may post more or destroy windows, which edits the
    // queue. Messages posted meanwhile are handled in the same run.
    System().posted.pop_front();
    ZcGuiDeliver(msg);
    ++count;
  }
  return count;
}

// All parts go to the same handle, even if the key-down moves the focus. If it destroys the
// window, the rest is dropped.
void ZcGuiPressKey(CWnd* window, UINT vk, wchar_t ch) {
  if (!window || !window->m_hWnd) return;
  const HWND target = window->m_hWnd;
  // The character is made only when the key-down reached the window, as TranslateMessage would.
  if (ZcGuiDeliver(MSG{target, WM_KEYDOWN, vk, 1}) && ch) ZcGuiDeliver(MSG{target, WM_CHAR, static_cast<WPARAM>(ch), 1});
  ZcGuiDeliver(MSG{target, WM_KEYUP, vk, 1});
}

// Sends straight to the given window in its own client coordinates, without hit testing or regard
// for the capture. A double click makes four messages: down, up, double click, up.
void ZcGuiClick(CWnd* window, CPoint point, bool doubleClick) {
  if (!window || !window->m_hWnd) return;
  const HWND target = window->m_hWnd;
  const LPARAM where = MAKELPARAM(point.x, point.y);
  constexpr WPARAM kLeftButton = 0x0001;
  ZcGuiDeliver(MSG{target, WM_LBUTTONDOWN, kLeftButton, where});
  ZcGuiDeliver(MSG{target, WM_LBUTTONUP, 0, where});
  if (doubleClick) {
    ZcGuiDeliver(MSG{target, WM_LBUTTONDBLCLK, kLeftButton, where});
    ZcGuiDeliver(MSG{target, WM_LBUTTONUP, 0, where});
  }
}

// The frame is created on the first call and is never deleted, so from then on it counts as a live
// window.
CWnd* AfxGetMainWnd() {
  static CWnd* main = [] {
    auto* frame = new CWnd;  // lives as long as the process
    frame->CreateEx(0, nullptr, L"krojacad", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 1280, 800), nullptr, 0);
    return frame;
  }();
  return main;
}

// Counts child windows too, not just top-level ones. Compare counts before and after an action to
// spot windows left behind.
int ZcGuiLiveWindowCount() { return static_cast<int>(System().windows.size()); }
