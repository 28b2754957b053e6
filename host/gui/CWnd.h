// CWnd.h: the headless window — handle, tree, text, styles, geometry, focus and message dispatch.
// Messages go through WindowProc to a small per-window handler map first, then to virtual handlers.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/gui/ZcGuiWinDefs.h"
#include "host/win/CString.h"

class CDC;
class CFont;

struct CREATESTRUCT {
  LPCTSTR lpszName = nullptr;
  DWORD style = 0;
  DWORD dwExStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  HWND hwndParent = nullptr;
  UINT id = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

class CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return GetSafeHwnd(); }
  // The window object of a live handle, or null.
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd) { return FromHandle(hwnd); }

  // Creation and destruction. The class name is ignored: the C++ class is the window class.
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                      UINT id);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id);
  virtual BOOL DestroyWindow();
  // Takes over a live window (state, place among siblings, handle); the previous object is left empty.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

  // Messages.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Keyboard and mouse messages pass here (window, then its parents) before dispatch; TRUE swallows.
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A notification of this control reflected back from its parent; TRUE when handled here.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // The per-window message map: handlers by message number (registered messages included), by command
  // id and notification code, and by notifying control id and code. They run before the virtual handlers.
  using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
  void SetMessageHandler(UINT message, MessageHandler handler);
  void SetCommandHandler(UINT id, std::function<void()> handler, UINT code = BN_CLICKED);
  void SetNotifyHandler(UINT id, UINT code, std::function<void(NMHDR*, LRESULT*)> handler);

  // Tree and attributes.
  int GetDlgCtrlID() const { return id_; }
  int SetDlgCtrlID(int id);
  CWnd* GetParent() const { return parent_; }
  CWnd* GetOwner() const { return owner_ ? owner_ : parent_; }
  void SetOwner(CWnd* owner) { owner_ = owner; }
  CWnd* GetTopLevelParent() const;
  CWnd* GetDlgItem(int id) const;
  // Searches the whole subtree (children first in creation order).
  CWnd* FindDescendant(int id) const;
  const std::vector<CWnd*>& GetChildren() const { return children_; }
  BOOL IsChild(const CWnd* window) const;

  void SetWindowText(LPCTSTR text);
  void GetWindowText(CString& text) const { text = text_; }
  int GetWindowText(LPTSTR buffer, int max) const;
  CString GetWindowTextString() const { return CString(text_); }
  int GetWindowTextLength() const { return static_cast<int>(text_.size()); }
  void SetDlgItemText(int id, LPCTSTR text);
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK, check); }
  UINT IsDlgButtonChecked(int id) { return static_cast<UINT>(SendDlgItemMessage(id, BM_GETCHECK)); }
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;

  DWORD GetStyle() const { return style_; }
  DWORD GetExStyle() const { return exStyle_; }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  CFont* GetFont() const { return font_; }
  void SetFont(CFont* font, BOOL redraw = TRUE);

  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;  // this window and all its parents are visible
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const { return m_hWnd && !(style_ & WS_DISABLED); }

  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(LPRECT rect) const;  // screen coordinates
  void GetClientRect(LPRECT rect) const;  // (0, 0, width, height)
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  // The deepest visible child (or this window) under a client point.
  CWnd* ChildWindowFromPoint(POINT point);

  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();

  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow() { Invalidate(); UpdateWindow(); return TRUE; }
  int InvalidationCount() const { return invalidations_; }
  const CRect& LastInvalidRect() const { return lastInvalid_; }

  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = 0);
  void CenterWindow(CWnd* alternateOwner = nullptr);

  // Driver hooks: what the window is called in the text view, its one-line state, and its look.
  virtual const wchar_t* KindName() const { return L"window"; }
  virtual void DescribeState(std::wstring& out, const std::wstring& indent) const;
  virtual void DrawHeadless(CDC& dc);

 protected:
  // Virtual message handlers; the base versions do the standard processing of the window kind.
  virtual int OnCreate(LPCREATESTRUCT createStruct);
  virtual void OnDestroy() {}
  virtual void OnNcDestroy() {}
  virtual void PostNcDestroy() {}
  virtual void PreSubclassWindow() {}
  // Called whenever the window gets its handle (created or subclassed): kind-specific set-up.
  virtual void InitWindowState() {}
  // Subclassing: takes the kind-specific state of the object that held the window before.
  virtual void CopyKindState(const CWnd&) {}
  virtual void OnSetFocus(CWnd* oldWnd);
  virtual void OnKillFocus(CWnd* newWnd);
  virtual void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  virtual void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  virtual void OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonUp(UINT flags, CPoint point);
  virtual void OnLButtonDblClk(UINT flags, CPoint point);
  virtual void OnMouseMove(UINT flags, CPoint point);
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnPaint();
  virtual BOOL OnEraseBkgnd(CDC* dc);
  virtual void OnClose();
  virtual void OnShowWindow(BOOL show, UINT status);
  virtual void OnEnable(BOOL enable);
  virtual UINT OnGetDlgCode();
  // Colour request of a child control; the base reflects it to the child's CtlColor.
  virtual HBRUSH OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor);
  // The reflected colour request: a control colouring itself. Null lets the parent decide.
  virtual HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  virtual void OnDrawItem(int id, LPDRAWITEMSTRUCT item);

  // The colour request a control makes before painting (WM_CTLCOLOR*): the parent, or the control itself
  // through reflection, sets the context's colours and may answer a background brush.
  HBRUSH RequestColours(CDC& dc, UINT message);
  // Sends WM_COMMAND with this control's id and the code to the owner.
  void NotifyParent(UINT code);
  // Sends WM_NOTIFY with this control's id to the owner; the header is filled in.
  LRESULT NotifyParent(NMHDR& header, UINT code);

 private:
  friend class ZcGuiWindowAccess;
  void Attach(HWND hwnd);
  void Detach();
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  CPoint ScreenOrigin() const;

  int id_ = 0;
  CWnd* parent_ = nullptr;
  CWnd* owner_ = nullptr;
  std::vector<CWnd*> children_;
  std::wstring text_;
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  CRect rect_;  // in the parent's client coordinates (screen for top-level windows)
  CFont* font_ = nullptr;
  int invalidations_ = 0;
  CRect lastInvalid_;
  HWND savedFocus_ = nullptr;  // a hidden top-level window's focus, given back when it shows again
  std::map<UINT, MessageHandler> handlers_;
  std::map<std::pair<UINT, UINT>, std::function<void()>> commandHandlers_;
  std::map<std::pair<UINT, UINT>, std::function<void(NMHDR*, LRESULT*)>> notifyHandlers_;
};

// Window-system functions.
BOOL IsWindow(HWND hwnd);
UINT RegisterWindowMessage(LPCTSTR name);  // the same number for the same name, from 0xC000 up
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetFocus();
HWND SetFocus(HWND hwnd);
BOOL ReleaseCapture();
// Dispatches posted messages until the queue is empty; answers how many were dispatched.
int ZcGuiPumpMessages();
// Runs a keyboard or mouse message the way the message loop does: through PreTranslateMessage of the
// window and its parents, then to the window. Answers TRUE when it reached the window.
BOOL ZcGuiDeliver(const MSG& msg);
// A key press on a window: key-down, the character it makes (when ch is not 0), key-up.
void ZcGuiPressKey(CWnd* window, UINT vk, wchar_t ch);
// A left click (or double click) at a client point of a window.
void ZcGuiClick(CWnd* window, CPoint point, bool doubleClick = false);
// The host program's main window (made on first use), the usual parent of the module's dialogs.
CWnd* AfxGetMainWnd();
// Number of live windows (tests check that nothing is left behind).
int ZcGuiLiveWindowCount();
