// ZcWebServer.h: the page's local server on civetweb — static files from one folder and one WebSocket
// ("/socket"), both behind the token, Host and Origin checks; 127.0.0.1 only.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

struct mg_context;
struct mg_connection;

class ZcWebServer {
 public:
  struct Options {
    int port = 0;       // 0: a free port chosen by the system
    std::string root;   // the folder of the page's files
    std::string token;  // required on every request and socket
  };
  // Called on the server's threads: a socket opened (after its checks), a text message came, it closed.
  struct Handlers {
    std::function<void(int client)> opened;
    std::function<void(int client, const std::string& text)> message;
    std::function<void(int client)> closed;
    std::function<void(const std::string& line)> log;  // refusals and failures, one line each
  };

  ZcWebServer() = default;
  ~ZcWebServer();
  ZcWebServer(const ZcWebServer&) = delete;
  ZcWebServer& operator=(const ZcWebServer&) = delete;

  bool start(const Options& options, Handlers handlers, std::string& error);
  void stop();
  int port() const { return port_; }
  const std::string& token() const { return options_.token; }
  // The address to open: http://127.0.0.1:PORT/?token=TOKEN
  std::string address() const;

  // Any thread. A client that has gone is skipped.
  void send(int client, const std::string& text);
  void broadcast(const std::string& text);
  int clientCount() const;

  static constexpr size_t kMaxMessage = 64 * 1024;  // bytes of one message from the page

 private:
  static int onRequest(mg_connection* conn, void* self);
  static int onSocketConnect(const mg_connection* conn, void* self);
  static void onSocketReady(mg_connection* conn, void* self);
  static int onSocketData(mg_connection* conn, int bits, char* data, size_t length, void* self);
  static void onSocketClose(const mg_connection* conn, void* self);

  // The checks both kinds of request pass; false with the refusal logged.
  bool admitted(const mg_connection* conn, bool socket) const;
  void log(const std::string& line) const;

  mg_context* context_ = nullptr;
  Options options_;
  Handlers handlers_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<int, mg_connection*> clients_;
  std::map<const mg_connection*, int> clientIds_;
  int nextClient_ = 1;
};
