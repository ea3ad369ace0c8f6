// Output files replaced by rename, which puts a new directory entry in place of the old one
// whatever it was: hence the look at the path, without following a symlink, before it.
#include "platform/ios/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ios {

namespace {

Replacement failed(const std::string& path, std::string& error) {
  error = "cannot write " + path + ": " + std::strerror(errno);
  return Replacement::Failed;
}

// Done when nothing or a regular file stands at path.
Replacement checkTarget(const std::string& path, std::string& error) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? Replacement::Done : failed(path, error);
  if (S_ISREG(st.st_mode)) return Replacement::Done;
  error = path + " is not a regular file: it is left as it is";
  return Replacement::Refused;
}

}  // namespace

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard() {
  if (_file != nullptr) std::fclose(_file);
  _file = nullptr;
  if (!_temporary.empty()) ::unlink(_temporary.c_str());
  _temporary.clear();
}

Replacement FileReplacement::open(const std::string& path, std::string& error) {
  discard();
  const Replacement target = checkTarget(path, error);
  if (target != Replacement::Done) return target;
  _path = path;
  // O_EXCL: never opens what another process (or a link) put at the temporary name. The
  // mode is that of any new file, as the umask lets it.
  const std::string temporary = path + ".part-" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return failed(path, error);
  _temporary = temporary;
  _file = ::fdopen(fd, "wb");
  if (_file != nullptr) return Replacement::Done;
  const Replacement result = failed(path, error);
  ::close(fd);
  discard();
  return result;
}

Replacement FileReplacement::commit(std::string& error) {
  if (_file == nullptr) {
    error = "cannot write " + _path + ": not open";
    return Replacement::Failed;
  }
  const bool closed = std::fclose(_file) == 0;
  _file = nullptr;
  Replacement result = closed ? checkTarget(_path, error) : failed(_path, error);
  if (result == Replacement::Done && std::rename(_temporary.c_str(), _path.c_str()) != 0) result = failed(_path, error);
  if (result == Replacement::Done) _temporary.clear();
  discard();
  return result;
}

}  // namespace ios
