// KrojaCadServe.cpp: the server started beside the editor, the page's files found beside the program, the
// address printed, and the command loop run with the page as its input source.
#include "app/KrojaCadServe.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdMenu.h"
#include "host/web/ZcWebSecurity.h"
#include "host/web/ZcWebServer.h"
#include "host/web/ZcWebSession.h"
#include "host/win/CString.h"

namespace {

ZcWebSession* g_session = nullptr;  // for the signal handler: it only raises the session's stop flag

void onSignal(int) {
  if (g_session) g_session->stop();
}

// The command line's text on standard output too, as UTF-8.
class StdoutEcho : public ZcEdOutputSink {
 public:
  void write(std::wstring_view text) override {
    const std::string utf8 = zcwinToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
  }
};

// The page's files: the "web" folder beside the program.
std::string pageFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(".") : self.parent_path()) / "web";
}

}  // namespace

bool runServedCommandLine(const KrojaCadOptions& o) {
  ZcWebServer server;
  StdoutEcho echo;
  ZcWebSession session(server, &echo);
  ZcWebServer::Handlers handlers;
  handlers.opened = [&](int client) { session.greet(client); };
  handlers.message = [&](int client, const std::string& text) { session.take(client, text); };
  handlers.log = [](const std::string& line) {
    std::fprintf(stderr, "krojacad --serve: %s\n", line.c_str());
  };
  ZcWebServer::Options options;
  options.port = o.port.empty() ? 0 : std::stoi(o.port);
  options.root = pageFolder();
  options.token = zcwebNewToken();
  std::string error;
  if (!server.start(options, handlers, error)) {
    std::fprintf(stderr, "krojacad --serve: %s\n", error.c_str());
    return false;
  }
  std::printf("\nOpen %s\n", server.address().c_str());
  std::fflush(stdout);
  g_session = &session;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  {
    ZcEdInputScope input(&session);
    ZcEdOutputScope output(&session);
    // The module's menu and toolbars are what the page shows above the drawing: its menu command loads them.
    if (zcedMenuGroups().empty()) zcedUnreadLine(L"Kroja");
    zcedCommandLoop();
    session.publish();  // the pages see the last of it before the server goes
  }
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  g_session = nullptr;
  server.stop();
  return true;
}
