// ZcDbDxfFile.cpp: whole-file reads and write-then-rename saves with POSIX calls.
// Paths arrive wide and are handed to the file system as UTF-8.
#include "host/db/dxf/ZcDbDxfFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "host/db/dxf/ZcDbDxfText.h"

namespace {

std::wstring reason(int err) { return zcdbDxfDecodeUtf8(std::strerror(err)); }

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Temporary files of a save are named "<drawing>.saving-XXXXXX" (the six characters from mkstemp) and locked
// while the save runs, so a later save can tell a live one from the leftovers of a save that was killed.
constexpr std::string_view kTempInfix = ".saving-";

bool isOurTemporaryOf(std::string_view entry, std::string_view drawing) {
  if (entry.size() != drawing.size() + kTempInfix.size() + 6 || !entry.starts_with(drawing)) return false;
  entry.remove_prefix(drawing.size());
  if (!entry.starts_with(kTempInfix)) return false;
  entry.remove_prefix(kTempInfix.size());
  for (char c : entry)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Removes what killed saves of `target` left beside it: only regular files of our naming that no running save
// holds locked.
void removeStaleTemporaries(const std::string& target) {
  size_t slash = target.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string drawing = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    if (!isOurTemporaryOf(e->d_name, drawing)) continue;
    std::string path = (slash == std::string::npos ? std::string() : folder) + e->d_name;
    Fd stale{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};  // a lock needs no write access
    struct stat info {};
    if (stale.fd < 0 || ::fstat(stale.fd, &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::flock(stale.fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace

Zcad::ErrorStatus zcdbDxfReadFileText(const std::wstring& path, std::string& text, std::wstring& error) {
  std::string name = zcdbDxfEncodeUtf8(path);
  Fd file{::open(name.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    int err = errno;
    error = L"cannot open \"" + path + L"\": " + reason(err);
    return err == ENOENT ? Zcad::eFileNotFound : Zcad::eFileAccessErr;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = L"\"" + path + L"\" is not a file";
    return Zcad::eFileAccessErr;
  }
  text.clear();
  text.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[1 << 16];
  for (;;) {
    ssize_t n = ::read(file.fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = L"cannot read \"" + path + L"\": " + reason(errno);
      return Zcad::eFileAccessErr;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return Zcad::eOk;
}

ZcDbDxfMappedFile::~ZcDbDxfMappedFile() {
  if (m_map) ::munmap(const_cast<char*>(m_map), m_size);
}

void ZcDbDxfMappedFile::releaseBefore(std::size_t offset) {
  if (!m_map) return;
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t end = std::min(offset, m_size) / page * page;
  if (end > 0) ::madvise(const_cast<char*>(m_map), end, MADV_DONTNEED);
}

Zcad::ErrorStatus ZcDbDxfMappedFile::open(const std::wstring& path, std::wstring& error) {
  std::string name = zcdbDxfEncodeUtf8(path);
  Fd file{::open(name.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat info {};
  if (file.fd >= 0 && ::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    void* map = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (map != MAP_FAILED) {
      ::madvise(map, static_cast<std::size_t>(info.st_size), MADV_SEQUENTIAL);
      m_map = static_cast<const char*>(map);
      m_size = static_cast<std::size_t>(info.st_size);
      return Zcad::eOk;
    }
  }
  return zcdbDxfReadFileText(path, m_copy, error);
}

ZcDbDxfSaveFile::~ZcDbDxfSaveFile() { discard(); }

void ZcDbDxfSaveFile::discard() {
  if (m_fd < 0) return;
  ::unlink(m_temp.c_str());
  ::close(m_fd);
  m_fd = -1;
}

Zcad::ErrorStatus ZcDbDxfSaveFile::open(const std::wstring& path, std::wstring& error) {
  discard();
  m_path = path;
  m_target = zcdbDxfEncodeUtf8(path);
  m_errno = 0;
  removeStaleTemporaries(m_target);
  m_temp = m_target + std::string(kTempInfix) + "XXXXXX";
  m_fd = ::mkostemp(m_temp.data(), O_CLOEXEC);
  if (m_fd < 0) {
    error = L"cannot save \"" + path + L"\": " + reason(errno);
    return Zcad::eFileAccessErr;
  }
  ::flock(m_fd, LOCK_EX);  // held until the descriptor closes: the file is in use
  // mkstemp makes the file private; a drawing gets the usual permissions, or those of the file it replaces.
  struct stat old {};
  mode_t mode = ::stat(m_target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  ::fchmod(m_fd, mode);
  return Zcad::eOk;
}

bool ZcDbDxfSaveFile::write(std::string_view piece) {
  if (m_fd < 0 || m_errno != 0) return false;
  if (!writeAll(m_fd, piece)) m_errno = errno ? errno : EIO;
  return m_errno == 0;
}

Zcad::ErrorStatus ZcDbDxfSaveFile::commit(std::wstring& error) {
  if (m_fd < 0) {
    error = L"cannot save \"" + m_path + L"\": " + reason(EBADF);
    return Zcad::eFileAccessErr;
  }
  // Renamed while still open and locked, so no other save takes it for a leftover; once fsync succeeded the
  // data is on disk and closing cannot lose it.
  if (m_errno == 0 && (::fsync(m_fd) != 0 || ::rename(m_temp.c_str(), m_target.c_str()) != 0)) m_errno = errno;
  if (m_errno != 0) {
    error = L"cannot save \"" + m_path + L"\": " + reason(m_errno);
    discard();
    return Zcad::eFileAccessErr;
  }
  ::close(m_fd);
  m_fd = -1;
  return Zcad::eOk;
}

Zcad::ErrorStatus zcdbDxfWriteFileAtomically(const std::wstring& path, std::string_view text,
                                             std::wstring& error) {
  ZcDbDxfSaveFile file;
  if (Zcad::ErrorStatus es = file.open(path, error); es != Zcad::eOk) return es;
  file.write(text);
  return file.commit(error);
}
