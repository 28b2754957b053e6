// Printer.h: the module's output channels — the command line (ZWPrinter), message boxes (ZWAlert) and
// the log printer of the side-drawing reader (FilePrinter) — and the free functions PrintText / PrintStatus.
#pragma once

#include <string>

#include "host/win/CStringArray.h"

class Printer {
 public:
  virtual ~Printer() = default;
  // Each line after a new line, then one closing new line (an empty array prints just that one).
  virtual void printLines(const CStringArray& lines);
  virtual void print(const CString& text) = 0;
  virtual void newLine();
};

// The host command line; the text is printed as it is (per-cent signs included).
class ZWPrinter : public Printer {
 public:
  void print(const CString& text) override;
};

class ZWAlert : public ZWPrinter {
 public:
  // " es: " and the host's text for the status, on the command line.
  virtual void printStatus(int code);
  // A modal message box with the text, no caption and only an OK button.
  virtual void alert(const CString& text);
};

// The log of the side-drawing reader. Nothing reads that log, so it is not written anywhere; the
// lines are kept by the object for whoever holds it (tests, a future log view).
class FilePrinter : public Printer {
 public:
  void print(const CString& text) override;
  const CString& path() const { return path_; }
  const CString& written() const { return written_; }

 private:
  CString path_ = L"C:\\ZWLoger.txt";
  CString written_;
};

void PrintText(const CString& text, bool newLineFirst = false);
// A new line, " es: " and the host's text for the status, a new line.
void PrintStatus(int code);
