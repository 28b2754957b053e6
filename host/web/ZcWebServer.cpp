// ZcWebServer.cpp: civetweb's request and WebSocket callbacks, each behind the same admission checks.
#include "host/web/ZcWebServer.h"

#include <civetweb.h>

#include <cstring>
#include <vector>

#include "host/web/ZcWebSecurity.h"

namespace {

const char* header(const mg_connection* conn, const char* name) {
  return mg_get_header(const_cast<mg_connection*>(conn), name);
}

std::string describe(const mg_connection* conn) {
  const mg_request_info* info = mg_get_request_info(conn);
  std::string what = info && info->request_method ? info->request_method : "?";
  what += " ";
  what += info && info->local_uri ? info->local_uri : "?";
  return what;
}

// The reason goes in as an argument, so a percent sign in it is not read as a format.
void refuse(mg_connection* conn, int status, const char* reason) {
  mg_send_http_error(conn, status, "%s", reason);
}

}  // namespace

ZcWebServer::~ZcWebServer() { stop(); }

bool ZcWebServer::start(const Options& options, Handlers handlers, std::string& error) {
  options_ = options;
  handlers_ = std::move(handlers);
  mg_init_library(0);
  const std::string ports = "127.0.0.1:" + std::to_string(options.port);
  // Name and value pairs, closed by nullptr; `ports` must stay alive until mg_start has read them.
  const char* config[] = {"listening_ports",
                          ports.c_str(),
                          "num_threads",
                          "6",
                          "enable_directory_listing",
                          "no",
                          // The path arrives as sent: it is decoded once, by the page-file check, which
                          // refuses escapes such as %00 that a decoded C string would silently cut at.
                          "decode_url",
                          "no",
                          "websocket_timeout_ms",
                          "3600000",
                          "static_file_cache_control",
                          "no-store",
                          "tcp_nodelay",
                          "1",
                          "enable_websocket_ping_pong",
                          "yes",
                          nullptr};
  mg_callbacks callbacks{};
  context_ = mg_start(&callbacks, this, config);
  if (!context_) {
    error = "cannot listen on " + ports;
    return false;
  }
  mg_server_port bound[4]{};
  // With port 0 the system picks the port, so the bound one is read back. It must be set before
  // the handlers below are registered, because admitted() compares Host and Origin with it.
  port_ = mg_get_server_ports(context_, 4, bound) > 0 ? bound[0].port : options.port;
  mg_set_request_handler(context_, "/", onRequest, this);
  mg_set_websocket_handler(context_, "/socket", onSocketConnect, onSocketReady, onSocketData, onSocketClose,
                           this);
  return true;
}

void ZcWebServer::stop() {
  if (!context_) return;
  // mg_stop waits for the server's threads, and their onSocketClose takes mutex_. Locking before
  // this call would deadlock, so the lock comes after it, when only the maps are left to clear.
  mg_stop(context_);
  context_ = nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  clients_.clear();
  clientIds_.clear();
}

// Gives a usable address only after start() has stored the token and the bound port.
std::string ZcWebServer::address() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + options_.token;
}

// Refusals quote what the request carried, before any token check: control characters are written as
// \xNN so that no request can forge a log line or send escapes to the terminal.
void ZcWebServer::log(const std::string& line) const {
  if (!handlers_.log) return;
  std::string safe;
  safe.reserve(line.size());
  for (const char c : line) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) {
      safe += c;
      continue;
    }
    static const char digits[] = "0123456789abcdef";
    // A line feed, 0x0A, has the high half 0 and the low half 10, and so is written as \x0a. Bytes
    // from 0x80 up pass unchanged, which keeps UTF-8 text readable.
    safe += "\\x";
    safe += digits[u >> 4];
    safe += digits[u & 15];
  }
  handlers_.log(safe);
}

// Checks Host, then Origin, then the token, and stops at the first that fails, so one refusal
// gives one log line. It reads only the request, options_ and port_, and takes no lock.
bool ZcWebServer::admitted(const mg_connection* conn, bool socket) const {
  const mg_request_info* info = mg_get_request_info(conn);
  const char* host = header(conn, "Host");
  if (!host || !zcwebHostAllowed(host, port_)) {
    log("refused " + describe(conn) + ": Host \"" + (host ? host : "") + "\"");
    return false;
  }
  const char* origin = header(conn, "Origin");
  // Browsers send Origin with every WebSocket handshake but not with a plain navigation, so only
  // sockets must have it.
  if (!zcwebOriginAllowed(origin, port_, /*required=*/socket)) {
    log("refused " + describe(conn) + ": Origin \"" + (origin ? origin : "") + "\"");
    return false;
  }
  const char* cookie = header(conn, "Cookie");
  const std::string token =
      zcwebRequestToken(info && info->query_string ? info->query_string : "", cookie ? cookie : "");
  if (!zcwebTokenMatches(options_.token, token)) {
    log("refused " + describe(conn) + ": " + (token.empty() ? "no token" : "wrong token"));
    return false;
  }
  return true;
}

int ZcWebServer::onRequest(mg_connection* conn, void* self) {
  auto* server = static_cast<ZcWebServer*>(self);
  if (!server->admitted(conn, /*socket=*/false)) {
    refuse(conn, 403, "Forbidden");
    // A status other than 0 tells civetweb that the request is dealt with; 0 would pass it on to
    // civetweb's own file handling.
    return 403;
  }
  const mg_request_info* info = mg_get_request_info(conn);
  if (std::strcmp(info->request_method, "GET") != 0 && std::strcmp(info->request_method, "HEAD") != 0) {
    server->log("refused " + describe(conn) + ": method");
    refuse(conn, 405, "Method Not Allowed");
    return 405;
  }
  // The raw path (decode_url is off), so that escapes are judged here and not decoded away before.
  std::string path = info->request_uri ? info->request_uri : "/";
  // "/app.js?x=1" becomes "/app.js"; without a "?" find gives npos and substr keeps the whole
  // path.
  path = path.substr(0, path.find('?'));
  const std::string file = zcwebStaticFile(server->options_.root, path);
  if (file.empty()) {
    server->log("refused " + describe(conn) + ": no such page file");
    refuse(conn, 404, "Not Found");
    return 404;
  }
  // The page's own requests carry the token in a cookie that only this origin's pages send.
  const std::string headers =
      "Set-Cookie: kroja_token=" + server->options_.token +
      "; HttpOnly; SameSite=Strict; Path=/\r\n"
      "X-Content-Type-Options: nosniff\r\n"
      "X-Frame-Options: DENY\r\n"
      "Content-Security-Policy: default-src 'self'; img-src 'self' data:; connect-src 'self' "
      "ws://127.0.0.1:" +
      std::to_string(server->port_) + " ws://localhost:" + std::to_string(server->port_) + "\r\n";
  // The null type lets civetweb choose the MIME type from the file's extension.
  mg_send_mime_file2(conn, file.c_str(), nullptr, headers.c_str());
  return 200;
}

int ZcWebServer::onSocketConnect(const mg_connection* conn, void* self) {
  // civetweb's sense is the reverse of admitted(): 0 accepts the handshake, anything else refuses
  // it.
  return static_cast<ZcWebServer*>(self)->admitted(conn, /*socket=*/true) ? 0 : 1;
}

void ZcWebServer::onSocketReady(mg_connection* conn, void* self) {
  auto* server = static_cast<ZcWebServer*>(self);
  int id = 0;
  {
    std::lock_guard<std::mutex> lock(server->mutex_);
    // Ids only count up, even across stop() and a new start(), so a late send to a closed page
    // finds nothing and cannot reach a newer one.
    id = server->nextClient_++;
    server->clients_[id] = conn;
    server->clientIds_[conn] = id;
  }
  // Called after the lock is released, since a handler that calls send() would otherwise wait on
  // the mutex its own thread holds. The client is already in both maps, so such a send finds it.
  if (server->handlers_.opened) server->handlers_.opened(id);
}

int ZcWebServer::onSocketData(mg_connection* conn, int bits, char* data, size_t length, void* self) {
  auto* server = static_cast<ZcWebServer*>(self);
  // The low four bits hold the frame's opcode: 0x81, a final text frame, gives 1.
  const int opcode = bits & 0x0F;
  // Returning 0 makes civetweb close the connection; 1 keeps it open.
  if (opcode == MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE) return 0;
  if (opcode != MG_WEBSOCKET_OPCODE_TEXT) return 1;  // pings are answered by civetweb; binary is not ours
  int id = 0;
  {
    std::lock_guard<std::mutex> lock(server->mutex_);
    auto it = server->clientIds_.find(conn);
    if (it == server->clientIds_.end()) return 0;
    id = it->second;
  }
  // Exactly 65536 bytes still pass. A longer message is dropped and logged, but the socket stays
  // open.
  if (length > kMaxMessage) {
    server->log("refused a message of " + std::to_string(length) + " bytes from page " + std::to_string(id));
    return 1;
  }
  // The data carries no closing zero, so the string is built from the length.
  if (server->handlers_.message) server->handlers_.message(id, std::string(data, length));
  return 1;
}

void ZcWebServer::onSocketClose(const mg_connection* conn, void* self) {
  auto* server = static_cast<ZcWebServer*>(self);
  int id = 0;
  {
    std::lock_guard<std::mutex> lock(server->mutex_);
    auto it = server->clientIds_.find(conn);
    // A connection that onSocketReady did not register has no id, so `closed` is not reported for
    // it.
    if (it == server->clientIds_.end()) return;
    id = it->second;
    server->clientIds_.erase(it);
    server->clients_.erase(id);
  }
  // Both entries are gone by now, so a handler that calls clientCount() no longer counts this
  // page, and its send() to this id does nothing.
  if (server->handlers_.closed) server->handlers_.closed(id);
}

void ZcWebServer::send(int client, const std::string& text) {
  // Held through the write: onSocketClose needs the same mutex to remove the entry, so the
  // connection pointer stays registered until the frame is out.
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = clients_.find(client);
  if (it == clients_.end()) return;
  // Keeps other threads' writes on this connection, such as civetweb's own pongs, from mixing into
  // the frame.
  mg_lock_connection(it->second);
  mg_websocket_write(it->second, MG_WEBSOCKET_OPCODE_TEXT, text.data(), text.size());
  mg_unlock_connection(it->second);
}

void ZcWebServer::broadcast(const std::string& text) {
  // One lock spans the whole round, so clients can neither join nor leave while the map is walked.
  // Calling send() in this loop would lock mutex_ twice, hence the repeated write.
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [id, conn] : clients_) {
    mg_lock_connection(conn);
    mg_websocket_write(conn, MG_WEBSOCKET_OPCODE_TEXT, text.data(), text.size());
    mg_unlock_connection(conn);
  }
}

int ZcWebServer::clientCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(clients_.size());
}
