// CDataExchange.h: data exchange between dialog members and controls — texts, whole and real numbers,
// check states, combo selections and control members taking over their template controls.
// A text that does not read as a number fails the exchange with a message box, as dialogs do.
#pragma once

#include "host/win/CString.h"
#include "host/win/WinTypes.h"

class CWnd;
class CDialog;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  // Marks the exchange failed (the caller's UpdateData answers FALSE); later exchanges are skipped.
  void Fail() { failed_ = true; }
  bool Failed() const { return failed_; }
  CWnd* PrepareCtrl(int id);
  CWnd* PrepareEditCtrl(int id) { return PrepareCtrl(id); }

  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;

 private:
  bool failed_ = false;
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, short& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
// The member takes over the template's control with that id (once).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum);
