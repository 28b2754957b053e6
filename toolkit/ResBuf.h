// ResBuf.h: builder of a host result-buffer chain (filters and command arguments) and the command-line
// runner on it, which sends the chain to the host as a command with the echo switched off.
#pragma once

#include "host/db/ZcDbObjectId.h"
#include "host/rx/ZcResBuf.h"
#include "host/win/CString.h"

class ResBuf {
 public:
  ResBuf() = default;
  ResBuf(const ResBuf&) = delete;
  ResBuf& operator=(const ResBuf&) = delete;

  virtual void addIds(const ZcDbObjectIdArray& ids);
  // An entity name (RTENAME).
  virtual void addId(const ZcDbObjectId& id);
  virtual void addPoint(double x, double y, double z);
  virtual void addString(const CString& text);
  virtual void addReal(double value);
  virtual void addShort(short value);
  virtual void addCoded(short code, const CString& text);
  virtual ~ResBuf();
  virtual void beginOr() { addCoded(-4, L"<OR"); }
  virtual void endOr() { addCoded(-4, L"OR>"); }
  virtual void beginNot() { addCoded(-4, L"<NOT"); }
  virtual void endNot() { addCoded(-4, L"NOT>"); }
  virtual void beginAnd() { addCoded(-4, L"<AND"); }
  virtual void endAnd() { addCoded(-4, L"AND>"); }

  const resbuf* chain() const { return head_; }
  bool empty() const { return head_ == nullptr; }

  // Each reads the variable into its saved value and sets the variable to 0.
  void SaveCmdecho() { cmdecho_ = SaveAndClear(L"CMDECHO"); }
  void SaveFiledia() { filedia_ = SaveAndClear(L"FILEDIA"); }
  void SavePickstyle() { pickstyle_ = SaveAndClear(L"PICKSTYLE"); }
  void SaveOsmode() { osmode_ = SaveAndClear(L"OSMODE"); }
  short savedCmdecho() const { return cmdecho_; }
  short savedFiledia() const { return filedia_; }
  short savedPickstyle() const { return pickstyle_; }
  short savedOsmode() const { return osmode_; }

  // Sends the chain as one host command with CMDECHO at 0, answering the host's code; −5003 when empty.
  // While the command still waits for input, pause tokens hand that input to the user.
  int RunCommand();
  // The same without touching CMDECHO.
  int RunCommandQuiet();

 protected:
  resbuf* append(short type);

 private:
  static short SaveAndClear(const wchar_t* name);
  int Run();
  void FinishPausedCommand();

  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
  short cmdecho_ = 0;
  short filedia_ = 0;
  short pickstyle_ = 0;
  short osmode_ = 0;
};

// Sends one word as a host command (e.g. "_REGEN") with CMDECHO at 0.
void RunSimpleCommand(const CString& text);
