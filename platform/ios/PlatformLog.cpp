// The platform log's file and its line format.
#include "platform/ios/PlatformLog.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace ios {

namespace {

std::mutex gMutex;
std::FILE* gFile = nullptr;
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
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    error = "cannot write the platform log " + path + ": " + std::strerror(errno);
    return false;
  }
  if (gFile != nullptr) std::fclose(gFile);
  gFile = file;
  gFrame = 0;
  return true;
}

void closePlatformLog() {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gFile != nullptr) std::fclose(gFile);
  gFile = nullptr;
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
  if (gFile == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), gFile);
  // Flushed line by line, so that a run that is killed keeps what it showed.
  std::fflush(gFile);
}

}  // namespace ios
