// Layout_saver.h: a layout kept in a small text file — the path, the file's lines, the default extension
// and filter of its file dialogs — and the two formats: Layout_KRM (the repository: width, length and the
// wanted pieces) and Layout_KRL (the layout size: width and length only).
#pragma once

#include "host/win/CStringArray.h"
#include "plot/Layout.h"

class Layout_saver : public Layout {
 public:
  // Statuses of Load and Open.
  static constexpr int kUnreadable = 72;  // the file cannot be opened, or is too large to be a layout file
  static constexpr int kRefused = 3;      // the file is not a layout file of this kind, or is damaged
  static constexpr int kCancelled = 180;  // no file was chosen
  // Bounds of what a layout file can hold.
  static constexpr long kMaxFileBytes = 8L * 1024 * 1024;
  static constexpr int kMaxLineLength = 32767;
  static constexpr double kMaxSize = 1e7;

  Layout_saver() = default;
  // Empties path, extension and filter.
  virtual void SetUp();
  // Writes the file (asking for a path first when there is none): true when it was written.
  virtual bool Save() = 0;
  // Reads the file at the path (kept as the layout's path). Width, length and entries change only when
  // the whole file is good: 0, or 72 / 3 with a message naming the file.
  virtual int Load(const CString& filePath) = 0;
  // Asks for an existing file and loads it: 180 when none was chosen.
  virtual int Open();
  const CString& Path() const { return path; }

  // The numbers of the messages about a file of this kind; each message names the kind.
  struct Messages {
    unsigned unreadable, refused, tooLarge, notWritten, notSaved, modelUnreadable;
  };
  // A layout file's; the repository file has messages of its own.
  virtual const Messages& Texts() const;

  CString path;
  CStringArray lines;
  CString extension;
  CString filter;

 protected:
  // A file dialog with this format's one filter; false when the user chose nothing.
  bool AskForFile(bool open);
  // The header lines written, then `more` lines; false (with a message) when the file cannot be written.
  bool WriteFile();
  // Reads the lines of the file within the bounds above: 0, or 72 / 3 with the message printed.
  int ReadFile(const CString& filePath, CStringArray& read) const;
  // Width and length from the first two lines: 0, or 3 with the message printed.
  int ParseHeader(const CStringArray& read, double& newWidth, double& newLength) const;
  void AppendHeader();
};

class Layout_KRM : public Layout_saver {
 public:
  Layout_KRM() { SetUp(); }
  void SetUp() override;
  bool Save() override;
  int Load(const CString& filePath) override;
  const Messages& Texts() const override { return RepositoryTexts(); }
  static const Messages& RepositoryTexts();

  // The line of one entry: path;piece;size;quantity;rotation with two decimals.
  static CString EntryLine(const Layout_entry& entry);
  // The entry of a line; false when the line is not a good entry.
  bool ParseEntry(const CString& line, Layout_entry& entry) const;
};

class Layout_KRL : public Layout_saver {
 public:
  Layout_KRL() { SetUp(); }
  void SetUp() override;
  bool Save() override;
  int Load(const CString& filePath) override;
};
