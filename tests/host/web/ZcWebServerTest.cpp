// ZcWebServerTest.cpp: the server over real sockets — the page's files only with the token, from this
// machine's page, inside their folder; sockets only with the token and this page's Origin; every refusal
// logged.
#include <arpa/inet.h>
#include <civetweb.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/web/ZcWebServer.h"

namespace fs = std::filesystem;

// Starts a real ZcWebServer for each test over a small temporary page folder and talks to it as a
// client, with hand-written HTTP or civetweb's WebSocket client. The server's handlers append to
// log_ and messages_ from its own thread while the test reads them, so both are used under mutex_.
// A file beside the page folder stands for what must never be served.
class ZcWebServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kroja-web-server-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "page");
    std::ofstream(dir_ / "page" / "index.html") << "<p>page</p>";
    std::ofstream(dir_ / "secret.txt") << "secret";
    ZcWebServer::Handlers handlers;
    // Called from the server's side while a test may be reading the log, hence the lock. It
    // captures this, so the server must be stopped before the fixture goes away.
    handlers.log = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex_);
      log_ += line + "\n";
    };
    handlers.message = [this](int, const std::string& text) {
      std::lock_guard<std::mutex> lock(mutex_);
      messages_.push_back(text);
    };
    std::string error;
    // Port 0 lets the system pick a free one, so tests do not collide. The real number is known
    // only after start, which is why host_ is filled in afterwards.
    ASSERT_TRUE(
        server_.start({0, (dir_ / "page").string(), "0123456789abcdef0123456789abcdef"}, handlers, error))
        << error;
    host_ = "127.0.0.1:" + std::to_string(server_.port());
  }
  void TearDown() override {
    // The server stops before its folder is deleted, and while log_ and messages_, which its
    // handlers write to, still exist.
    server_.stop();
    fs::remove_all(dir_);
  }

  // One request as written, the whole answer as read.
  std::string request(const std::string& text) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(server_.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return "no connection";
    ::send(fd, text.data(), text.size(), 0);
    std::string answer;
    char buffer[4096];
    // An answer can arrive in several pieces, so reading goes on until the server closes the
    // connection. Requests therefore have to ask for "Connection: close", or this loop would wait
    // on a connection kept open.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
      answer.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return answer;
  }
  // Anything in extra must be whole header lines, each with its own \r\n, because the next header
  // follows it directly.
  std::string get(const std::string& target, const std::string& host, const std::string& extra = "") {
    return request("GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n" + extra +
                   "Connection: close\r\n\r\n");
  }
  // In "HTTP/1.1 200 OK" the code is the three characters from index 9. An answer too short to
  // hold one, such as an empty one, counts as 0.
  static int status(const std::string& answer) {
    return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0;
  }
  // Hands out a copy made under the lock, so the caller can search it while the server goes on
  // logging.
  std::string log() {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }

  fs::path dir_;
  ZcWebServer server_;
  std::string host_;
  // Guards log_ and messages_. Do not hold it while waiting for the server, whose handlers need it
  // to go on.
  std::mutex mutex_;
  std::string log_;
  std::vector<std::string> messages_;
  // Must stay equal to the token given to the server in SetUp.
  const std::string token_ = "0123456789abcdef0123456789abcdef";
};

TEST_F(ZcWebServerTest, ThePageNeedsTheTokenAndThisMachinesAddress) {
  const std::string page = get("/?token=" + token_, host_);
  EXPECT_EQ(status(page), 200);
  EXPECT_NE(page.find("<p>page</p>"), std::string::npos);
  // The first answer hands the token over as a cookie, so the next request can leave it out of its
  // address. HttpOnly hides it from the page's scripts, and SameSite=Strict keeps browsers from
  // sending it with requests begun by other sites.
  EXPECT_NE(page.find("kroja_token=" + token_ + "; HttpOnly; SameSite=Strict"), std::string::npos);
  EXPECT_EQ(status(get("/index.html", host_, "Cookie: kroja_token=" + token_ + "\r\n")), 200);

  // The last two rows carry the right token and still fail: token, Host and Origin must all be
  // right. The answer is a plain 403 in each case; the reason is looked for in the log.
  struct Case {
    std::string target, host, extra, logged;
  } refused[] = {
      {"/", host_, "", "no token"},
      {"/?token=0123", host_, "", "wrong token"},
      {"/", host_, "Cookie: kroja_token=ffff\r\n", "wrong token"},
      {"/?token=" + token_, "evil.example:" + std::to_string(server_.port()), "", "Host \"evil.example"},
      {"/?token=" + token_, host_, "Origin: http://evil.example\r\n", "Origin \"http://evil.example\""},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(status(get(c.target, c.host, c.extra)), 403) << c.target << " " << c.extra;
    EXPECT_NE(log().find(c.logged), std::string::npos) << c.logged;
  }
}

TEST_F(ZcWebServerTest, NothingOutsideThePageFolderIsServed) {
  for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/%252e%252e/secret.txt",
                           "/index.html%00.txt", "/missing.js"}) {
    // The token is right in each request, so only the path can be the cause of failure. The exact
    // code is left open, but the answer may not hold the word "secret", neither as the file's
    // content nor as an echo of its name.
    const std::string answer = get(std::string(path) + "?token=" + token_, host_);
    EXPECT_NE(status(answer), 200) << path;
    EXPECT_EQ(answer.find("secret"), std::string::npos) << path;
  }
  // Token and Host are right here as well, so 405 is about the method alone.
  EXPECT_EQ(status(request("POST /?token=" + token_ + " HTTP/1.1\r\nHost: " + host_ +
                           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")),
            405);
}

namespace {

// In civetweb, returning 1 from a data handler keeps the connection open. What the server sends
// does not matter to these tests.
int ignoreData(mg_connection*, int, char*, size_t, void*) { return 1; }

// Gives null when the handshake is refused, which is how the tests see a rejected socket. A
// connection that is returned belongs to the caller and has to be closed with mg_close_connection.
mg_connection* openSocket(int port, const std::string& path, const char* origin) {
  char error[256] = {};
  return mg_connect_websocket_client("127.0.0.1", port, 0, error, sizeof error, path.c_str(), origin,
                                     ignoreData, nullptr, nullptr);
}

}  // namespace

TEST_F(ZcWebServerTest, SocketsNeedTheTokenAndThisPagesOrigin) {
  const std::string origin = "http://" + host_;
  // Each of the three refused tries lacks one thing: the token, the right Origin, or any Origin.
  // The fourth differs only in having them all.
  EXPECT_EQ(openSocket(server_.port(), "/socket", origin.c_str()), nullptr);
  EXPECT_EQ(openSocket(server_.port(), "/socket?token=" + token_, "http://evil.example"), nullptr);
  EXPECT_EQ(openSocket(server_.port(), "/socket?token=" + token_, nullptr), nullptr);
  mg_connection* socket = openSocket(server_.port(), "/socket?token=" + token_, origin.c_str());
  ASSERT_NE(socket, nullptr) << log();
  const std::string hello = "{\"type\":\"hello\"}";
  mg_websocket_client_write(socket, MG_WEBSOCKET_OPCODE_TEXT, hello.data(), hello.size());
  // Sleep with the lock released: the server's thread takes it to record the message.
  for (int i = 0; i < 1000; ++i) {  // up to ten seconds on a busy machine
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!messages_.empty()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stops the test when no message came in time, so that the next line does not read from an
    // empty list.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], hello);
  }
  // Exactly one: the refused tries must not be counted as clients.
  EXPECT_EQ(server_.clientCount(), 1);
  mg_close_connection(socket);
  EXPECT_NE(log().find("no token"), std::string::npos);
}

TEST_F(ZcWebServerTest, RefusalsCannotForgeLogLines) {
  // An escaped line end or terminal escape in the path is logged as it was sent, on one line; headers with raw
  // control bytes are refused by the server before any handler sees them.
  EXPECT_EQ(status(get("/x%0aforged%1b[31m", host_)), 403);
  EXPECT_EQ(status(get("/", "evil\x1b[31m\rforged")), 400);
  const std::string logged = log();
  // The text checked runs to the end of the line, so nothing sent by the client can stand after
  // the reason.
  EXPECT_NE(logged.find("refused GET /x%0aforged%1b[31m: no token\n"), std::string::npos) << logged;
  // A line beginning with "forged" would mean that the sent line end had been decoded on its way
  // into the log.
  EXPECT_EQ(logged.find("\nforged"), std::string::npos) << logged;
  EXPECT_EQ(logged.find('\x1b'), std::string::npos) << logged;
}
