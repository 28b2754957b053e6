// ZcWebSecurity.cpp: token, header and path checks, kept free of the server so they can be tested alone.
#include "host/web/ZcWebSecurity.h"

#include <sys/random.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace {

// Decodes exactly once, so "%2541" becomes "%41" and stays so; "+" is kept as it is. When it
// returns false, `out` may hold the part decoded so far.
bool decodePercent(std::string_view in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    if (i + 2 >= in.size()) return false;
    // Both digits are checked first because std::stoi would accept a sign or a space and throws
    // when it finds no digits.
    if (!std::isxdigit(static_cast<unsigned char>(in[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(in[i + 2])))
      return false;
    out += static_cast<char>(std::stoi(std::string(in.substr(i + 1, 2)), nullptr, 16));
    i += 2;
  }
  return true;
}

bool plainSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  for (char c : segment) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned value matters: with a signed char, UTF-8 bytes from 0x80 up would be negative
    // and count as control characters.
    if (u < 0x20 || u == 0x7F || c == '\\' || c == ':') return false;
  }
  return true;
}

// The value of `name` in "a=1&b=2" or "a=1; b=2" lists.
std::string valueIn(std::string_view list, std::string_view name, char separator) {
  while (!list.empty()) {
    size_t end = list.find(separator);
    std::string_view item = list.substr(0, end);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    // The "=" must follow the name directly, so "tokens=1" does not match "token"; the size test
    // keeps that index in range.
    if (item.size() > name.size() && item.substr(0, name.size()) == name && item[name.size()] == '=')
      return std::string(item.substr(name.size() + 1));
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace

std::string zcwebNewToken() {
  unsigned char bytes[16];
  size_t got = 0;
  while (got < sizeof bytes) {
    // getrandom may deliver fewer bytes than asked or fail with -1, so the loop goes on until all
    // 16 are filled.
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) got += static_cast<size_t>(n);
  }
  std::string token;
  char hex[3];
  for (unsigned char b : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    token += hex;
  }
  return token;
}

bool zcwebTokenMatches(std::string_view expected, std::string_view given) {
  // An empty expected token matches nothing, not even an empty given one.
  if (expected.empty() || given.size() != expected.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < expected.size(); ++i) diff |= static_cast<unsigned char>(expected[i] ^ given[i]);
  return diff == 0;
}

std::string zcwebRequestToken(std::string_view query, std::string_view cookieHeader) {
  std::string token = valueIn(query, "token", '&');
  // An empty "token=" falls through to the cookie, but a wrong token in the query does not.
  return token.empty() ? valueIn(cookieHeader, "kroja_token", ';') : token;
}

bool zcwebHostAllowed(std::string_view host, int port) {
  const std::string suffix = ":" + std::to_string(port);
  // With port 8080, "localhost:8080" is cut to "localhost", while "localhost:9090" keeps its colon
  // and is refused.
  if (host.ends_with(suffix))
    host.remove_suffix(suffix.size());
  else if (host.find(':') != std::string_view::npos)
    return false;  // another port
  return host == "127.0.0.1" || host == "localhost";
}

bool zcwebOriginAllowed(const char* origin, int port, bool required) {
  if (!origin) return !required;
  const std::string_view o(origin);
  const std::string suffix = ":" + std::to_string(port);
  return o == "http://127.0.0.1" + suffix || o == "http://localhost" + suffix;
}

std::string zcwebStaticFile(const std::string& root, std::string_view urlPath) {
  std::string path;
  // Decoding comes before the split into segments, so "a%2F..%2Fb" is judged as "a/../b" and
  // refused.
  if (urlPath.empty() || urlPath.front() != '/' || !decodePercent(urlPath.substr(1), path)) return {};
  if (path.empty()) path = "index.html";
  std::string_view rest(path);
  while (true) {
    const size_t slash = rest.find('/');
    // "//x" leaves an empty first segment and is refused; otherwise `base / path` would drop the
    // base for an absolute path.
    if (!plainSegment(rest.substr(0, slash))) return {};
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(fs::path(root), ec);
  if (ec) return {};
  const fs::path file = fs::weakly_canonical(base / path, ec);
  if (ec || !fs::is_regular_file(file, ec)) return {};
  // The added slash keeps root "/srv/page" from accepting "/srv/page2/x".
  const std::string b = base.string() + "/", f = file.string();
  if (f.compare(0, b.size(), b) != 0) return {};  // a link that leads out of the folder
  return f;
}
