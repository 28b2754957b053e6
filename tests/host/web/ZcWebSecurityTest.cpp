// ZcWebSecurityTest.cpp: the token, the Host and Origin headers, and static paths kept inside their folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/web/ZcWebSecurity.h"

namespace fs = std::filesystem;

// Checks the functions that decide who is let in and what may be read: making, comparing and
// finding the token, judging the Host and Origin headers, and turning a request path into a file
// name. Each is called directly, without a server, and answers from its arguments, except the
// last, which also looks at the disk. Refusal is false or an empty string, never an exception.
TEST(ZcWebSecurity, TokensAreRandomAndComparedWhole) {
  const std::string a = zcwebNewToken(), b = zcwebNewToken();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);
  EXPECT_TRUE(zcwebTokenMatches(a, a));
  EXPECT_FALSE(zcwebTokenMatches(a, b));
  // The first 31 of 32 characters are not enough: a token that is merely a beginning of the right
  // one must fail.
  EXPECT_FALSE(zcwebTokenMatches(a, a.substr(0, 31)));
  EXPECT_FALSE(zcwebTokenMatches(a, ""));
  EXPECT_FALSE(zcwebTokenMatches("", ""));  // a server without a token admits nobody
}

TEST(ZcWebSecurity, TokenComesFromTheQueryOrTheCookie) {
  EXPECT_EQ(zcwebRequestToken("token=abc", ""), "abc");
  EXPECT_EQ(zcwebRequestToken("x=1&token=abc&y=2", ""), "abc");
  EXPECT_EQ(zcwebRequestToken("", "a=1; kroja_token=def"), "def");
  // Names are compared whole. Both of these end in the right name but have letters before it, so
  // neither counts as a token.
  EXPECT_EQ(zcwebRequestToken("mytoken=abc", "xkroja_token=def"), "");
  EXPECT_EQ(zcwebRequestToken("", ""), "");
}

// Host and Origin are judged apart, so a row can pass one and fail the other. The port is part of
// the comparison, and a host that only begins with the right address fails. The text "null", which
// browsers send for a page without an origin of its own, is not the same as a missing header,
// given here as a null pointer.
TEST(ZcWebSecurity, OnlyThisMachinesPageAtThisPortIsAdmitted) {
  struct Case {
    const char* host;
    const char* origin;
    bool socket, hostOk, originOk;
  } cases[] = {
      {"127.0.0.1:8080", "http://127.0.0.1:8080", true, true, true},
      {"localhost:8080", "http://localhost:8080", true, true, true},
      {"127.0.0.1:8080", nullptr, false, true, true},  // a typed address sends no Origin
      {"127.0.0.1:8080", nullptr, true, true, false},  // a socket always has one from a browser
      {"evil.example:8080", "http://evil.example:8080", true, false, false},  // DNS rebinding
      {"127.0.0.1:9090", "http://127.0.0.1:9090", true, false, false},        // another port
      {"127.0.0.1", "https://127.0.0.1:8080", true, true, false},
      {"127.0.0.1.evil.example:8080", "http://127.0.0.1:8080", true, false, true},
      {"127.0.0.1:8080", "http://127.0.0.1:8080.evil.example", true, true, false},
      {"127.0.0.1:8080", "null", true, true, false},
  };
  for (const Case& c : cases) {
    // The missing Origin is replaced by words here, because a std::string cannot be built from a
    // null pointer.
    SCOPED_TRACE(std::string(c.host) + " / " + (c.origin ? c.origin : "(no origin)"));
    EXPECT_EQ(zcwebHostAllowed(c.host, 8080), c.hostOk);
    EXPECT_EQ(zcwebOriginAllowed(c.origin, 8080, c.socket), c.originOk);
  }
}

TEST(ZcWebSecurity, StaticFilesStayInsideTheirFolder) {
  // The process id keeps test runs at the same time apart, and the folder is cleared first in case
  // an earlier run left it behind.
  const fs::path dir = fs::temp_directory_path() / ("kroja-web-static-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "page" / "sub");
  std::ofstream(dir / "page" / "index.html") << "index";
  std::ofstream(dir / "page" / "sub" / "a.js") << "a";
  std::ofstream(dir / "secret.txt") << "secret";
  // The link's own name lies inside the page folder but its target does not, so checking the text
  // of the path is not enough; the link has to be followed before the folder is compared.
  fs::create_symlink(dir / "secret.txt", dir / "page" / "leak.txt");
  const std::string root = (dir / "page").string();
  EXPECT_EQ(zcwebStaticFile(root, "/"), (dir / "page" / "index.html").string());
  EXPECT_EQ(zcwebStaticFile(root, "/sub/a.js"), (dir / "page" / "sub" / "a.js").string());
  EXPECT_EQ(zcwebStaticFile(root, "/sub%2Fa.js"), (dir / "page" / "sub" / "a.js").string());
  // Climbs written plainly, percent-encoded and with backslashes, then a link leading out, a
  // missing file, a folder, an encoded zero byte, broken escapes and paths without a leading
  // slash. All give the same empty result, so a caller cannot tell a forbidden file from a missing
  // one.
  for (const char* bad : {"/../secret.txt", "/sub/../../secret.txt", "/%2e%2e/secret.txt",
                          "/%2E%2E%2Fsecret.txt", "/sub/..%5c..%5csecret.txt", "//etc/passwd", "/leak.txt",
                          "/missing.js", "/sub", "/a%00.js", "/%zz", "/sub/%", "relative.js", ""}) {
    EXPECT_EQ(zcwebStaticFile(root, bad), "") << bad;
  }
  fs::remove_all(dir);
}
