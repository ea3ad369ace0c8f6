// Device identifiers kept in files: written to a temporary file beside the final one and
// renamed into place, so that a reader sees either no identifier or a whole one.
#include "platform/ios/DeviceIdentifierStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/ios/NSPathUtilities.h"

namespace ios {

namespace {

// Finds an identifier by reading the file named after the key in the domain's directory, and
// makes, writes and reads back a new one when that gives nothing valid. A missing, unreadable or
// malformed file counts as no identifier, so a damaged one is replaced on the next call. The
// helpers report failure as false or an empty string, which identifierFor turns into a message on
// stderr and an empty result.
const char kStoreDirectory[] = ".device-identifiers";
const size_t kIdentifierLength = 36;

// Refusing '/' and the two dot names keeps a name to a single entry inside its parent directory:
// "com.example.app" passes, "a/b" and ".." do not.
bool isSafeName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
  }
  return true;
}

// Checks the shape only: dashes at 8, 13, 18 and 23, hexadecimal digits of either case elsewhere.
// The version and variant digits are not looked at.
bool isIdentifier(const std::string& text) {
  if (text.size() != kIdentifierLength) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// An existing entry counts as success, so later calls pass. Parents are not made, so the outer
// directory has to come first.
bool makeDirectory(const std::string& path) { return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }

std::string readIdentifier(const std::string& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  // Room for the newline and one byte more, which exposes a longer file: 38 bytes read leave at
  // least 37 after the newline is dropped, and isIdentifier refuses them.
  char buffer[kIdentifierLength + 2];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  close(fd);
  if (got > 0) text.assign(buffer, static_cast<size_t>(got));
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return isIdentifier(text) ? text : std::string();
}

bool readRandom(unsigned char* out, size_t count) {
  const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < count) {
    // A read may give fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // from done until count is reached.
    const ssize_t got = read(fd, out + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  close(fd);
  return done == count;
}

std::string newIdentifier() {
  unsigned char bytes[16];
  if (!readRandom(bytes, sizeof bytes)) return {};
  // The masks keep the random low bits and fix the high ones: 0xAB becomes 0x4B here, and 0xFF
  // becomes 0xBF in byte 8.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  char text[kIdentifierLength + 1];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

bool writeAtomically(const std::string& path, const std::string& content) {
  std::string temporary = path + ".XXXXXX";
  // mkstemp replaces the X's in the string itself, so temporary then names the real file. Being in
  // the same directory, it can be renamed without crossing file systems.
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  const std::string line = content + "\n";
  // The data is synced before the rename, so the final name is not given to content still waiting
  // to reach the disk.
  bool ok = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && fsync(fd) == 0;
  // close stands first in the condition so that the descriptor is closed even when the write
  // failed.
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace

std::string DeviceIdentifierStore::identifierFor(const std::string& domain, const std::string& key) {
  if (!isSafeName(domain) || !isSafeName(key)) {
    std::fprintf(stderr, "device-identifier store: domain and key must be plain file names\n");
    return {};
  }
  const std::string storeDir = documentsDirectory() + kStoreDirectory;
  const std::string domainDir = storeDir + "/" + domain;
  const std::string path = domainDir + "/" + key;
  std::string identifier = readIdentifier(path);
  if (!identifier.empty()) return identifier;
  if (!makeDirectory(storeDir) || !makeDirectory(domainDir)) {
    std::fprintf(stderr, "device-identifier store: cannot make %s: %s\n", domainDir.c_str(), std::strerror(errno));
    return {};
  }
  identifier = newIdentifier();
  if (identifier.empty()) {
    std::fprintf(stderr, "device-identifier store: no random bytes from /dev/urandom\n");
    return {};
  }
  if (!writeAtomically(path, identifier)) {
    std::fprintf(stderr, "device-identifier store: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return {};
  }
  // Another process may have renamed its own identifier into place just after ours; the file
  // is what every later call gives, so give that.
  const std::string kept = readIdentifier(path);
  // If the file cannot be read back, the identifier just written is still given.
  return kept.empty() ? identifier : kept;
}

}  // namespace ios
