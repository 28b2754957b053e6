// CDialog.h: dialogs — made from a template (by id along the resource chain, or given directly), run
// modally with DoModal until EndDialog gives the end code, or created modeless; the keyboard handling of
// a dialog (Enter, Esc, Tab) and data exchange between members and controls.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/gui/CDC.h"
#include "host/gui/CWnd.h"
#include "host/gui/ZcGuiDialogTemplate.h"

class CDataExchange;

class CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Runs the dialog: creates it, calls OnInitDialog, prints it, then performs the dialog actions read
  // from the input source until EndDialog. Answers the end code; -1 when the template is missing or
  // broken (the reason is printed). When the input runs out the dialog is closed as by its close box.
  virtual INT_PTR DoModal();
  // Modeless: created and shown (when the template says visible); DestroyWindow ends it.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL CreateIndirect(const ZcGuiDialogTemplate& dialogTemplate, CWnd* parent = nullptr);
  // Makes DoModal use this template instead of looking one up.
  BOOL InitModalIndirect(const ZcGuiDialogTemplate& dialogTemplate, CWnd* parent = nullptr);
  void EndDialog(int result);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  void SetDefID(UINT id) { defaultId_ = id; }
  DWORD GetDefID() const { return defaultId_; }
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  UINT GetTemplateId() const { return templateId_; }
  bool IsRunningModal() const { return modal_ && !ended_; }
  // The innermost dialog whose modal loop is reading actions (null when none is).
  static CDialog* InnermostModal();
  // The modeless dialogs on screen (the length dialog of a drag), in the order they were made.
  static std::vector<CDialog*> VisibleModeless();
  bool HasEnded() const { return ended_; }
  int GetEndCode() const { return endCode_; }

  virtual BOOL OnInitDialog();
  const wchar_t* KindName() const override { return L"dialog"; }

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* dx);
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnClose() override;
  BOOL IsDialogMessage(MSG* msg);

  CWnd* m_pParentWnd = nullptr;

 private:
  BOOL CreateFromTemplate(const ZcGuiDialogTemplate& dialogTemplate, CWnd* parent);
  std::optional<ZcGuiDialogTemplate> FindTemplate();
  void RunModalLoop();
  void SavePictureWhenAsked();
  CWnd* TabNeighbour(bool forward) const;
  void SetFocusToFirstControl();

  UINT templateId_ = 0;
  std::optional<ZcGuiDialogTemplate> indirect_;
  std::vector<std::unique_ptr<CWnd>> templateControls_;  // the controls made from the template
  std::unique_ptr<CFont> dialogFont_;
  UINT defaultId_ = IDOK;
  bool modal_ = false;
  bool ended_ = false;
  int endCode_ = IDCANCEL;
};

// CDialogEx adds a background colour.
class CDialogEx : public CDialog {
 public:
  using CDialog::CDialog;
  void SetBackgroundColor(COLORREF colour, BOOL repaint = TRUE);
  COLORREF GetBackgroundColor() const { return background_; }

 protected:
  HBRUSH OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor) override;

 private:
  COLORREF background_ = RGB(240, 240, 240);
  std::unique_ptr<CBrush> brush_;
};
