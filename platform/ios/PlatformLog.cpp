// The platform log's file and its line format.
#include "platform/ios/PlatformLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace ios {

namespace {

std::mutex gMutex;
int gFile = -1;
std::string gPath;
// The errno of the first line that could not be written; 0 while every line is in the file.
int gWriteError = 0;
std::atomic<long> gFrame{0};

bool needsQuotes(std::string_view field) {
  if (field.empty()) return true;
  for (unsigned char c : field) {
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\\') return true;
  }
  return false;
}

}  // namespace

bool openPlatformLog(const std::string& path, std::string& error) {
  std::lock_guard<std::mutex> lock(gMutex);
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) {
    error = "cannot write the platform log " + path + ": " + std::strerror(errno);
    return false;
  }
  if (gFile >= 0) ::close(gFile);
  gFile = file;
  gPath = path;
  gWriteError = 0;
  gFrame = 0;
  return true;
}

bool closePlatformLog(std::string& error) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gFile < 0) return true;
  if (::close(gFile) != 0 && gWriteError == 0) gWriteError = errno;
  gFile = -1;
  if (gWriteError == 0) return true;
  error = "the platform log " + gPath + " could not be written whole: " + std::strerror(gWriteError);
  return false;
}

void setPlatformLogFrame(long frame) { gFrame = frame; }

std::string platformLogField(std::string_view field) {
  if (!needsQuotes(field)) return std::string(field);
  std::string out = "\"";
  for (unsigned char c : field) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < ' ' || c == 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

void platformLog(std::string_view kind, std::initializer_list<std::string_view> fields) {
  // Formatted before the lock: the lock only orders whole lines.
  std::string line = std::to_string(gFrame.load()) + ' ';
  line.append(kind);
  for (std::string_view field : fields) {
    line += ' ';
    line += platformLogField(field);
  }
  line += '\n';
  std::lock_guard<std::mutex> lock(gMutex);
  // After a line is lost, none is written: a later one would read as if it came next.
  if (gFile < 0 || gWriteError != 0) return;
  // Written unbuffered, so that a run that is killed keeps what it showed.
  for (size_t done = 0; done < line.size();) {
    const ssize_t wrote = ::write(gFile, line.data() + done, line.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      gWriteError = wrote < 0 ? errno : EIO;
      return;
    }
    done += static_cast<size_t>(wrote);
  }
}

}  // namespace ios
