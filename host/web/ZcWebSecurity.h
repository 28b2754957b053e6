// ZcWebSecurity.h: the checks every request and socket of the page's server passes — the session token,
// the Host and Origin headers (only this machine's page at this port), and static paths inside one folder.
#pragma once

#include <string>
#include <string_view>

// A new random token: 32 hexadecimal digits from the system's random source.
std::string zcwebNewToken();

// Compares in time that does not depend on where the texts differ.
bool zcwebTokenMatches(std::string_view expected, std::string_view given);

// The token a request carries: the "token" argument of its query, else the "kroja_token" cookie; empty
// when it carries none.
std::string zcwebRequestToken(std::string_view query, std::string_view cookieHeader);

// "127.0.0.1" or "localhost", with this port or none (a page reached by another name, as DNS rebinding
// would reach it, is refused).
bool zcwebHostAllowed(std::string_view host, int port);
// "http://127.0.0.1:PORT" or "http://localhost:PORT"; an absent Origin (a top-level navigation or a
// non-browser client) is allowed only where `required` is false.
bool zcwebOriginAllowed(const char* origin, int port, bool required);

// The file under `root` that a URL path names, or empty when the path is not a plain relative name (empty
// segments, "." or "..", backslashes, control characters, percent escapes that decode to any of them) or
// the resolved file lies outside `root` (a link). "/" names "index.html".
std::string zcwebStaticFile(const std::string& root, std::string_view urlPath);
