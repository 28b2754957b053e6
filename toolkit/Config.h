// Config.h: a settings file of key=value lines — loading and saving it, the typed getters and setters over
// the text of each key, and the one way every settings class merges the shipped and the user's copy.
#pragma once

#include "host/rx/ZcadErrorStatus.h"
#include "host/win/CStringArray.h"

class Config {
 public:
  // Statuses of Load and Save.
  static constexpr int kFileUnreadable = Zcad::eFileUnreadable;
  static constexpr int kFileMissing = Zcad::eFileMissing;
  static constexpr int kFileNotWritable = Zcad::eFileNotWritable;
  // Printed by the classes' GetValue for a key they do not hold.
  static constexpr int kKeyMissing = Zcad::eNotOpenForRead;

  Config() = default;
  virtual ~Config() = default;

  // Every line that splits at the separator into exactly a key and a value, neither empty nor blank, sets
  // that key; lines that are not text (control characters, undecodable bytes, an old code page among UTF-8
  // lines) are skipped and the file is named as damaged. 0, 76 when there is no file at the path, 72
  // (printed with the path) when it cannot be read.
  virtual int Load(const CString& path);
  // Replaces the file by the lines of GetLines in one step (written beside it, then renamed over it): 0,
  // or 433 when it cannot be written.
  virtual int Save(const CString& path);
  virtual bool NeedsLoading() = 0;
  virtual void SetSeparator(const CString& text);
  // The leading integer of a numeric value, else 0.
  virtual int GetInt(const CString& key);
  // True for "T" in either case.
  virtual bool GetBool(const CString& key);
  // ParseReal of the value, 0 when it is refused.
  virtual double GetReal(const CString& key);
  virtual CString GetValue(const CString& key) = 0;
  // "T" or "N".
  virtual void SetBool(const CString& key, bool flag);
  // Six decimals, a point as decimal separator.
  virtual void SetReal(const CString& key, double value);
  virtual void SetValue(const CString& key, const CString& value) = 0;
  // One line per key (key, separator, value) in the class's key order, appended.
  virtual void GetLines(CStringArray& lines) = 0;

  const CString& GetSeparator() const { return separator; }

  // The shipped copy and the user's copy of a settings file named fileName: the install folder's
  // "\Config\" copy is loaded (a failure is printed and ends the merge), then the user's copy over it,
  // and the merged keys are saved back to the user's copy when they differ from what it holds. With no
  // user folder known, the user's copy is left alone; a missing user "Config" folder is created.
  void LoadShippedAndUserCopy(const CString& fileName);

  static CString ShippedPath(const CString& fileName);
  static CString UserPath(const CString& fileName);

 protected:
  CString separator = L"=";
};
