// URL references checked against RFC 3986's grammar, part by part.
#include "platform/ios/NSURL.h"

#include <arpa/inet.h>

#include "platform/ios/NSString.h"

namespace ios {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) {
  switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')':
    case '*': case '+': case ',': case ';': case '=':
      return true;
    default:
      return false;
  }
}

// Every character of text is in the set (extra characters allowed besides unreserved,
// pct-encoded and sub-delims).
bool allOf(std::string_view text, std::string_view extra) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size()) return false;
      if (!isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
      i += 2;
    } else if (!isUnreserved(c) && !isSubDelim(c) && extra.find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool isScheme(std::string_view text) {
  if (text.empty() || !isAlpha(text[0])) return false;
  for (char c : text) {
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// "v" 1*HEXDIG "." 1*( unreserved / sub-delims / ":" )
bool isIPvFuture(std::string_view text) {
  if (text.size() < 4 || (text[0] != 'v' && text[0] != 'V')) return false;
  size_t dot = text.find('.', 1);
  if (dot == std::string_view::npos || dot == 1 || dot + 1 == text.size()) return false;
  for (size_t i = 1; i < dot; ++i) {
    if (!isHex(text[i])) return false;
  }
  for (char c : text.substr(dot + 1)) {
    if (!isUnreserved(c) && !isSubDelim(c) && c != ':') return false;
  }
  return true;
}

bool isIPv6(std::string_view text) {
  // inet_pton reads RFC 4291's text forms, which are RFC 3986's IPv6address.
  if (text.empty() || text.size() > 45) return false;
  std::string copy(text);
  unsigned char address[16];
  return inet_pton(AF_INET6, copy.c_str(), address) == 1;
}

// [ userinfo "@" ] host [ ":" port ]
bool isAuthority(std::string_view text) {
  size_t at = text.find('@');
  if (at != std::string_view::npos) {
    if (!allOf(text.substr(0, at), ":")) return false;
    text.remove_prefix(at + 1);
  }
  std::string_view port;
  if (!text.empty() && text[0] == '[') {
    size_t close = text.find(']');
    if (close == std::string_view::npos) return false;
    std::string_view literal = text.substr(1, close - 1);
    if (!isIPv6(literal) && !isIPvFuture(literal)) return false;
    std::string_view rest = text.substr(close + 1);
    if (!rest.empty() && rest[0] != ':') return false;
    port = rest.empty() ? rest : rest.substr(1);
  } else {
    size_t colon = text.find(':');
    std::string_view host = text.substr(0, colon);
    if (!allOf(host, "")) return false;
    port = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  }
  for (char c : port) {
    if (!isDigit(c)) return false;
  }
  return true;
}

}  // namespace

bool isURIReference(std::string_view text, std::string* scheme) {
  if (scheme != nullptr) scheme->clear();
  // Fragment, then query: each runs to the end, over pchar, "/" and "?".
  size_t hash = text.find('#');
  if (hash != std::string_view::npos) {
    if (!allOf(text.substr(hash + 1), ":@/?")) return false;
    text = text.substr(0, hash);
  }
  size_t question = text.find('?');
  if (question != std::string_view::npos) {
    if (!allOf(text.substr(question + 1), ":@/?")) return false;
    text = text.substr(0, question);
  }
  // A colon before the first slash ends a scheme; a relative reference's first segment has none.
  size_t colon = text.find(':');
  size_t slash = text.find('/');
  if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) {
    if (!isScheme(text.substr(0, colon))) return false;
    if (scheme != nullptr) scheme->assign(text.substr(0, colon));
    text.remove_prefix(colon + 1);
  }
  if (text.size() >= 2 && text[0] == '/' && text[1] == '/') {
    text.remove_prefix(2);
    size_t pathStart = text.find('/');
    if (!isAuthority(text.substr(0, pathStart))) return false;
    text = pathStart == std::string_view::npos ? std::string_view() : text.substr(pathStart);
  }
  return allOf(text, ":@/");
}

}  // namespace ios

NSURL* NSURL::URLWithString(NSString* string) {
  if (string == nil || string->length() == 0) return nil;
  // Every character of a URL is ASCII, so the units narrow one to one.
  std::string text;
  text.reserve(string->length());
  for (NSUInteger i = 0; i < string->length(); ++i) {
    char16_t unit = string->characters()[i];
    if (unit >= 0x80) return nil;
    text += static_cast<char>(unit);
  }
  std::string scheme;
  if (!ios::isURIReference(text, &scheme)) return nil;
  auto* url = new NSURL(std::move(text), std::move(scheme));
  url->autorelease();
  return url;
}
