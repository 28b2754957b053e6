// ZcDbDxfFile.h: drawing files on disk: reading a whole file into memory, and saving through a temporary
// file beside the target that is renamed over it, so a failed save leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>

#include "host/rx/ZcadErrorStatus.h"

// The bytes of `path`; eFileNotFound / eFileAccessErr with a message naming the file and the reason.
Zcad::ErrorStatus zcdbDxfReadFileText(const std::wstring& path, std::string& text, std::wstring& error);

// A file's bytes mapped into memory for reading: the pages come from the file system's cache, so reading a
// large drawing does not hold a second copy of it on the heap. Falls back to reading where mapping fails.
class ZcDbDxfMappedFile {
 public:
  ZcDbDxfMappedFile() = default;
  ZcDbDxfMappedFile(const ZcDbDxfMappedFile&) = delete;
  ZcDbDxfMappedFile& operator=(const ZcDbDxfMappedFile&) = delete;
  ~ZcDbDxfMappedFile();

  Zcad::ErrorStatus open(const std::wstring& path, std::wstring& error);
  std::string_view text() const { return m_map ? std::string_view(m_map, m_size) : std::string_view(m_copy); }
  // The text before `offset` has been read: its pages leave memory (they are read again if looked at).
  void releaseBefore(std::size_t offset);

 private:
  const char* m_map = nullptr;
  std::size_t m_size = 0;
  std::string m_copy;
};
// A save in progress: a temporary file in the target's folder, written piece by piece, flushed to disk and
// renamed over the target by commit(). Until then (or when anything failed) the temporary file is removed
// and the old file is untouched.
class ZcDbDxfSaveFile {
 public:
  ZcDbDxfSaveFile() = default;
  ZcDbDxfSaveFile(const ZcDbDxfSaveFile&) = delete;
  ZcDbDxfSaveFile& operator=(const ZcDbDxfSaveFile&) = delete;
  ~ZcDbDxfSaveFile();

  Zcad::ErrorStatus open(const std::wstring& path, std::wstring& error);
  // False once a write failed (the reason is kept for commit).
  bool write(std::string_view piece);
  Zcad::ErrorStatus commit(std::wstring& error);

 private:
  void discard();
  std::wstring m_path;
  std::string m_target, m_temp;
  int m_fd = -1;
  int m_errno = 0;
};

// Writes `text` to a temporary file in the target's folder, flushes it to disk and renames it over `path`.
// On failure the temporary file is removed, the old file is untouched, and `error` says why.
Zcad::ErrorStatus zcdbDxfWriteFileAtomically(const std::wstring& path, std::string_view text,
                                             std::wstring& error);
