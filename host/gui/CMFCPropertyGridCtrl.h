// CMFCPropertyGridCtrl.h: the property grid — a tree of groups and properties (name, value, description)
// shown in two columns; values are typed variants, file properties browse with the file dialog, and a
// changed value is announced to the owner with the registered message "AFX_WM_PROPERTY_CHANGED".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/gui/CFileDialog.h"
#include "host/gui/CHeaderCtrl.h"
#include "host/gui/COleVariant.h"
#include "host/gui/CWnd.h"

class CMFCPropertyGridCtrl;

class CMFCPropertyGridProperty {
 public:
  // A group.
  explicit CMFCPropertyGridProperty(const CString& groupName, DWORD_PTR data = 0, BOOL isValueList = FALSE);
  // A value property.
  CMFCPropertyGridProperty(const CString& name, const COleVariant& value, LPCTSTR description = nullptr,
                           DWORD_PTR data = 0, LPCTSTR editMask = nullptr, LPCTSTR editTemplate = nullptr,
                           LPCTSTR validChars = nullptr);
  virtual ~CMFCPropertyGridProperty();
  CMFCPropertyGridProperty(const CMFCPropertyGridProperty&) = delete;
  CMFCPropertyGridProperty& operator=(const CMFCPropertyGridProperty&) = delete;

  BOOL AddSubItem(CMFCPropertyGridProperty* property);
  BOOL RemoveSubItem(CMFCPropertyGridProperty*& property, BOOL deleteIt = TRUE);
  int GetSubItemsCount() const { return static_cast<int>(subItems_.size()); }
  CMFCPropertyGridProperty* GetSubItem(int index) const;
  CMFCPropertyGridProperty* GetParent() const { return parent_; }
  BOOL IsGroup() const { return group_; }

  const COleVariant& GetValue() const { return m_varValue; }
  virtual void SetValue(const COleVariant& value);
  const COleVariant& GetOriginalValue() const { return original_; }
  void SetOriginalValue(const COleVariant& value) { original_ = value; }
  BOOL IsModified() const { return !(m_varValue == original_); }
  LPCTSTR GetName() const { return m_strName.GetString(); }
  void SetName(LPCTSTR name, BOOL redraw = TRUE);
  const CString& GetDescription() const { return m_strDescr; }
  void SetDescription(const CString& description) { m_strDescr = description; }
  DWORD_PTR GetData() const { return data_; }
  void SetData(DWORD_PTR data) { data_ = data; }
  BOOL AllowEdit(BOOL allow = TRUE);
  BOOL IsAllowEdit() const { return allowEdit_; }
  BOOL Enable(BOOL enable = TRUE);
  BOOL IsEnabled() const { return enabled_; }
  BOOL Show(BOOL show = TRUE, BOOL adjustLayout = TRUE);
  BOOL IsVisible() const { return visible_; }
  void Expand(BOOL expand = TRUE);
  BOOL IsExpanded() const { return expanded_; }
  void Redraw();
  BOOL AddOption(LPCTSTR option, BOOL insertUnique = TRUE);
  void RemoveAllOptions() { options_.clear(); }
  int GetOptionCount() const { return static_cast<int>(options_.size()); }
  LPCTSTR GetOption(int index) const;
  CMFCPropertyGridCtrl* GetGrid() const { return m_pWndList; }

  // The value as the grid shows it.
  virtual CString FormatProperty();
  // Takes the text typed into the in-place editor into the value; FALSE when the text does not read.
  virtual BOOL OnUpdateValue();
  virtual BOOL HasButton() const { return !options_.empty(); }
  virtual void OnClickButton(CPoint point);
  // The text the in-place editor holds while the value is being edited.
  void SetEditText(const CString& text) { editText_ = text; }
  const CString& GetEditText() const { return editText_; }

 protected:
  friend class CMFCPropertyGridCtrl;
  void SetGrid(CMFCPropertyGridCtrl* grid);
  CMFCPropertyGridCtrl* m_pWndList = nullptr;
  COleVariant m_varValue;
  CString m_strName;
  CString m_strDescr;

 private:
  bool group_ = false;
  CMFCPropertyGridProperty* parent_ = nullptr;
  std::vector<CMFCPropertyGridProperty*> subItems_;  // owned
  COleVariant original_;
  DWORD_PTR data_ = 0;
  bool allowEdit_ = true;
  bool enabled_ = true;
  bool visible_ = true;
  bool expanded_ = true;
  std::vector<std::wstring> options_;
  CString editText_;
};

// A text property holding a path, with a browse button that opens the file dialog.
class CMFCPropertyGridFileProperty : public CMFCPropertyGridProperty {
 public:
  CMFCPropertyGridFileProperty(const CString& name, BOOL openFileDialog, const CString& fileName,
                               LPCTSTR defaultExtension = nullptr,
                               DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                               LPCTSTR description = nullptr, DWORD_PTR data = 0);
  BOOL HasButton() const override { return TRUE; }
  void OnClickButton(CPoint point) override;

 protected:
  BOOL m_bIsFolder = FALSE;
  BOOL m_bOpenFileDialog;
  DWORD m_dwFileOpenFlags;
  CString m_strDefExt;
  CString m_strFilter;
};

class CMFCPropertyGridCtrl : public CWnd {
 public:
  CMFCPropertyGridCtrl();
  ~CMFCPropertyGridCtrl() override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, L"", style, rect, parent, id);
  }

  int AddProperty(CMFCPropertyGridProperty* property, BOOL redraw = TRUE, BOOL adjustLayout = TRUE);
  BOOL DeleteProperty(CMFCPropertyGridProperty*& property, BOOL redraw = TRUE, BOOL adjustLayout = TRUE);
  void RemoveAll();
  int GetPropertyCount() const { return static_cast<int>(properties_.size()); }
  CMFCPropertyGridProperty* GetProperty(int index) const;
  CMFCPropertyGridProperty* FindItemByData(DWORD_PTR data, BOOL searchSubItems = TRUE) const;
  CMFCPropertyGridProperty* GetCurSel() const { return current_; }
  void SetCurSel(CMFCPropertyGridProperty* property, BOOL redraw = TRUE);
  void EnsureVisible(CMFCPropertyGridProperty* property, BOOL expandParents = FALSE);
  void ExpandAll(BOOL expand = TRUE);
  void EnableHeaderCtrl(BOOL enable = TRUE, LPCTSTR leftColumn = L"Property", LPCTSTR rightColumn = L"Value");
  BOOL IsHeaderCtrl() const { return headerShown_; }
  CHeaderCtrl& GetHeaderCtrl() { return header_; }
  void EnableDescriptionArea(BOOL enable = TRUE) { descriptionArea_ = enable != 0; }
  void SetVSDotNetLook(BOOL = TRUE) {}
  void MarkModifiedProperties(BOOL = TRUE, BOOL = TRUE) {}
  void SetAlphabeticMode(BOOL = TRUE) {}
  void AdjustLayout() { Invalidate(); }
  void SetLeftColumnWidth(int width);
  int GetLeftColumnWidth() const;

  // Called after a value changed through the grid; sends "AFX_WM_PROPERTY_CHANGED" (wParam the grid's
  // id, lParam the property) to the owner.
  virtual void OnPropertyChanged(CMFCPropertyGridProperty* property) const;

  // What a user does: select a property and type a value into it (then press Enter); click its
  // button; expand or collapse a group. They answer false (with a reason) when the grid refuses.
  bool UserEditValue(CMFCPropertyGridProperty* property, const CString& text, std::wstring& reason);
  bool UserClickButton(CMFCPropertyGridProperty* property, std::wstring& reason);
  // A property by name (first in tree order); "Group/Name" picks a property inside a named group.
  CMFCPropertyGridProperty* FindByName(const std::wstring& name) const;

  const wchar_t* KindName() const override { return L"propgrid"; }
  void DescribeState(std::wstring& out, const std::wstring& indent) const override;
  void DrawHeadless(CDC& dc) override;

 protected:
  void InitWindowState() override;
  void OnDestroy() override;

 private:
  std::vector<CMFCPropertyGridProperty*> properties_;  // owned
  CMFCPropertyGridProperty* current_ = nullptr;
  CHeaderCtrl header_;
  bool headerShown_ = false;
  bool descriptionArea_ = true;
  int leftWidth_ = 120;
};

// The message number of "AFX_WM_PROPERTY_CHANGED".
UINT ZcGuiPropertyChangedMessage();
extern const UINT AFX_WM_PROPERTY_CHANGED;
