// Kroja_Observer_dlg.h: the small modeless length dialog of tracking commands — one read-only field that
// shows the subject's measured length while the user moves the cursor.
#pragma once

#include "construction/Observer.h"
#include "host/gui/CDialog.h"
#include "host/win/CString.h"

class Kroja_Observer_dlg : public CDialogEx, public Kroja_Observer {
 public:
  static constexpr unsigned kTemplate = 8008;
  static constexpr int kLengthField = 8011;
  static constexpr int kDigits = 4;

  Kroja_Observer_dlg() : CDialogEx(kTemplate) {}
  // Creates the window with the caption text of that number; false when the template is missing.
  bool Open(unsigned captionText);
  // The measured length with four decimals into the field.
  void Update() override;
  void Cancelled() override {}
  void Finished() override;

  CString lengthText;
};
