/*
 * Writes and reads whole files through POSIX calls. A write goes to a temporary name, is flushed,
 * and only then takes the target's name; on any failure before that the temporary file is removed
 * and the target stays untouched.
 */
#include "engine/device/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace mz {
namespace {
// A write may accept only part of the data, so the loop goes on from where it stopped; a signal
// interruption is simply retried.
bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error) {
  std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // Beside the target, because rename cannot cross file systems.
  const std::string tmp = path + ".tmp";
  std::string failed;
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    failed = "cannot create " + tmp + ": " + std::strerror(errno);
  } else {
    // The flush comes before the rename, or after a power cut the new name could point at data
    // that never reached the disk.
    if (!WriteAll(fd, data) || ::fsync(fd) != 0) failed = "cannot write " + tmp + ": " + std::strerror(errno);
    if (::close(fd) != 0 && failed.empty()) failed = "cannot write " + tmp + ": " + std::strerror(errno);
    if (failed.empty() && ::rename(tmp.c_str(), path.c_str()) != 0)
      failed = "cannot rename " + tmp + ": " + std::strerror(errno);
    if (!failed.empty()) ::unlink(tmp.c_str());
  }
  if (!failed.empty()) {
    if (error) *error = failed;
    return false;
  }
  // The rename itself is made durable too.
  const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string* data, bool* missing) {
  if (missing) *missing = false;
  data->clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means a parent in the path is a plain file, so the target cannot exist either.
    if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
    return false;
  }
  struct stat st {};
  // Opening a directory for reading succeeds, so it is turned down here.
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  char buf[16 * 1024];
  while (ok) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
    } else if (n == 0) {
      break;
    } else {
      data->append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  // After a failed read, data may still hold the bytes that came before it.
  return ok;
}

}  // namespace mz
