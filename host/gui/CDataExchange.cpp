// CDataExchange.cpp: moving values between dialog members and their controls.
#include "host/gui/CDataExchange.h"

#include <cstdio>
#include <cwchar>

#include "host/gui/CButton.h"
#include "host/gui/CComboBox.h"
#include "host/gui/CWnd.h"
#include "host/gui/ZcGuiMessageBox.h"

// Copies values between a dialog's variables and its controls, in the direction given by
// m_bSaveAndValidate: true reads the controls, false fills them. The DDX functions find their
// control through PrepareCtrl and do nothing when it is absent. The DDV functions check a value
// already read, so each must follow the DDX call for that value. A bad entry shows a message and
// marks the exchange failed, after which the remaining value transfers and checks are skipped.
CWnd* CDataExchange::PrepareCtrl(int id) { return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr; }

namespace {

// Stopping after the first failure means the user sees one complaint at a time, and later
// variables keep their old values.
bool Skip(CDataExchange* dx) { return !dx || dx->Failed(); }

// Reads a control's text as a number with the reader; complains and fails the exchange when it does not read.
template <typename Read>
void ReadNumber(CDataExchange* dx, int id, const wchar_t* complaint, Read read) {
  CWnd* control = dx->PrepareCtrl(id);
  if (!control) return;
  CString text;
  control->GetWindowText(text);
  // The readers demand that the number reaches the end of the text, so a trailing blank, as in "42
  // ", would otherwise be refused.
  text.Trim();
  if (!read(text.GetString())) {
    AfxMessageBox(complaint, MB_ICONEXCLAMATION);
    // Puts the user back in the field that has to be corrected.
    control->SetFocus();
    dx->Fail();
  }
}

template <typename T>
void ExchangeWhole(CDataExchange* dx, int id, T& value) {
  if (Skip(dx)) return;
  if (!dx->m_bSaveAndValidate) {
    if (CWnd* control = dx->PrepareCtrl(id)) control->SetWindowText(std::to_wstring(value).c_str());
    return;
  }
  ReadNumber(dx, id, L"Please enter an integer.", [&value](const wchar_t* text) {
    wchar_t* end = nullptr;
    const long long read = std::wcstoll(text, &end, 10);
    // Empty text is refused, and so is anything left after the digits: "12a" stops at the a. The
    // variable is then left unchanged.
    if (!*text || !end || *end) return false;
    value = static_cast<T>(read);
    return true;
  });
}

template <typename T>
void ExchangeReal(CDataExchange* dx, int id, T& value, int digits) {
  if (Skip(dx)) return;
  if (!dx->m_bSaveAndValidate) {
    wchar_t buffer[64];
    // The digits are significant ones, not decimals: a float 0.1 shown with 6 is "0.1", not the
    // longer tail it has as a double.
    std::swprintf(buffer, 64, L"%.*g", digits, static_cast<double>(value));
    if (CWnd* control = dx->PrepareCtrl(id)) control->SetWindowText(buffer);
    return;
  }
  ReadNumber(dx, id, L"Please enter a number.", [&value](const wchar_t* text) {
    wchar_t* end = nullptr;
    const double read = std::wcstod(text, &end);
    if (!*text || !end || *end) return false;
    value = static_cast<T>(read);
    return true;
  });
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  if (Skip(dx)) return;
  CWnd* control = dx->PrepareCtrl(id);
  if (!control) return;
  if (dx->m_bSaveAndValidate) control->GetWindowText(value);
  else control->SetWindowText(value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeWhole(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeWhole(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, long& value) { ExchangeWhole(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, short& value) { ExchangeWhole(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, double& value) { ExchangeReal(dx, id, value, 15); }
void DDX_Text(CDataExchange* dx, int id, float& value) { ExchangeReal(dx, id, value, 6); }

void DDX_Check(CDataExchange* dx, int id, int& value) {
  if (Skip(dx)) return;
  // A control of another kind gives null here and is left alone.
  auto* button = dynamic_cast<CButton*>(dx->PrepareCtrl(id));
  if (!button) return;
  if (dx->m_bSaveAndValidate) value = button->GetCheck();
  else button->SetCheck(value);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  if (Skip(dx)) return;
  auto* combo = dynamic_cast<CComboBox*>(dx->PrepareCtrl(id));
  if (!combo) return;
  // Yields -1 when nothing is selected.
  if (dx->m_bSaveAndValidate) index = combo->GetCurSel();
  else combo->SetCurSel(index);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  if (Skip(dx)) return;
  auto* combo = dynamic_cast<CComboBox*>(dx->PrepareCtrl(id));
  if (!combo) return;
  if (dx->m_bSaveAndValidate) {
    combo->GetWindowText(value);
  } else if (combo->SelectString(-1, value) == CB_ERR) {
    // Reached when no item starts with the value, so text outside the list can still be shown.
    combo->SetWindowText(value);
  }
}

// Works in both directions but only while the variable has no window yet, so repeated exchanges do
// not attach it twice.
void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (!dx || control.m_hWnd) return;
  CWnd* item = dx->PrepareCtrl(id);
  if (item) control.SubclassWindow(item->m_hWnd);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int count) {
  if (Skip(dx) || !dx->m_bSaveAndValidate || value.GetLength() <= count) return;
  AfxMessageBox(L"Enter no more than the allowed number of characters.", MB_ICONEXCLAMATION);
  dx->Fail();
}

// Both limits are allowed values: with 1 and 10, 10 passes and 11 fails.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum) {
  if (Skip(dx) || !dx->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
  const std::wstring text = L"Please enter an integer between " + std::to_wstring(minimum) + L" and " +
                            std::to_wstring(maximum) + L".";
  AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
  dx->Fail();
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum) {
  // Written as "inside the range" so that a NaN, for which both comparisons are false, is refused
  // too.
  if (Skip(dx) || !dx->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
  wchar_t text[128];
  std::swprintf(text, 128, L"Please enter a number between %g and %g.", minimum, maximum);
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  dx->Fail();
}
