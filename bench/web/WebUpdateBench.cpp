// WebUpdateBench.cpp: a drawing of 100,000 mixed entities (written by the outside DXF library) sent to a
// page's socket — the first full load, and the change one command makes (a line moved), each timed until a
// WebSocket client over the loopback has received the whole message; the bytes each one costs.
#include <benchmark/benchmark.h>
#include <civetweb.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "bench/BigDrawing.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLine.h"
#include "host/db/dxf/ZcDbDxfDatabase.h"
#include "host/web/ZcWebScene.h"
#include "host/web/ZcWebSecurity.h"
#include "host/web/ZcWebServer.h"

namespace {

// A page's socket: counts the messages that arrived whole.
struct Receiver {
  std::mutex mutex;
  std::condition_variable arrived;
  int messages = 0;
  size_t bytes = 0;

  // The low four bits of the frame's first byte are its opcode, so 0x81 (final text frame) gives 1
  // and counts, while other opcodes are ignored. Returning 1 keeps the connection open; 0 would
  // make civetweb close it.
  static int onData(mg_connection*, int bits, char*, size_t length, void* self) {
    auto* r = static_cast<Receiver*>(self);
    if ((bits & 0x0F) == MG_WEBSOCKET_OPCODE_TEXT) {
      std::lock_guard<std::mutex> lock(r->mutex);
      ++r->messages;
      // Overwritten, not added up: it holds the size of the latest message, which OneChange
      // reports.
      r->bytes = length;
      r->arrived.notify_all();
    }
    return 1;
  }
  // The count is a running total since the socket opened, so a message that lands before the wait
  // starts is still seen and the wait returns at once.
  void waitFor(int count) {
    std::unique_lock<std::mutex> lock(mutex);
    arrived.wait(lock, [&] { return messages >= count; });
  }
};

struct Fixture {
  // Declared before the scene, which follows it by raw pointer: members are destroyed in reverse
  // order, so the database outlives the scene.
  std::unique_ptr<ZcDbDatabase> db;
  ZcWebScene scene;
  ZcWebServer server;
  Receiver receiver;
  mg_connection* socket = nullptr;
  int client = 0;

  bool open(benchmark::State& state, int entities) {
    const std::string drawing = kroja_bench::mixedDrawing(entities);
    if (drawing.empty()) return state.SkipWithError("the drawing could not be made (python3-ezdxf?)"), false;
    std::wstring error;
    if (zcdbDxfReadFile(std::wstring(drawing.begin(), drawing.end()).c_str(), db, error) != Zcad::eOk)
      return state.SkipWithError("the drawing could not be read"), false;
    scene.follow(db.get());
    // The result is dropped so that changes pending from the start do not go into the first timed
    // message.
    scene.takeChangesMessage();
    ZcWebServer::Handlers handlers;
    handlers.opened = [this](int id) { client = id; };
    const std::string token = zcwebNewToken();
    std::string failure;
    if (!server.start({0, std::filesystem::temp_directory_path().string(), token}, handlers, failure))
      return state.SkipWithError(failure.c_str()), false;
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    char text[256] = {};
    socket = mg_connect_websocket_client("127.0.0.1", server.port(), 0, text, sizeof text,
                                         ("/socket?token=" + token).c_str(), origin.c_str(), Receiver::onData,
                                         nullptr, &receiver);
    // Waits up to 500 times 2 ms, about a second, until the server counts the client, because a
    // message sent earlier would have no receiver.
    for (int i = 0; i < 500 && server.clientCount() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!socket || server.clientCount() == 0) return state.SkipWithError("no socket"), false;
    return true;
  }
  // The client closes first, while the receiver its callback writes to still exists; the server
  // stops before the scene and database go.
  ~Fixture() {
    if (socket) mg_close_connection(socket);
    server.stop();
  }
  // A null id when model space holds no line.
  ZcDbObjectId firstLine() {
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
    for (const ZcDbObjectId& id : space->entityIds())
      if (ZcDbLine::cast(ZcDbDatabase::objectOf(id))) return id;
    return {};
  }
};

void FullLoad(benchmark::State& state) {
  Fixture f;
  if (!f.open(state, static_cast<int>(state.range(0)))) return;
  // Never reset between passes, because the receiver's count is not either: with 3 messages a
  // pass, the second pass waits for 6.
  int expected = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    f.scene.drawingMessages([&](const std::string& message) {
      f.server.send(f.client, message);
      bytes += message.size();
      ++expected;
    });
    f.receiver.waitFor(expected);
  }
  state.counters["MB"] = bytes / 1e6;
}

void OneChange(benchmark::State& state) {
  Fixture f;
  if (!f.open(state, static_cast<int>(state.range(0)))) return;
  const ZcDbObjectId line = f.firstLine();
  int expected = 0;
  double y = 0;
  for (auto _ : state) {
    {
      // The inner block closes the line before the changes are taken. The end point's y grows by 1
      // each pass, so every pass is a real change.
      ZcDbObjectPointer<ZcDbLine> l(line, ZcDb::kForWrite);
      l->setEndPoint(ZcGePoint3d(5, y += 1, 0));
    }
    f.server.broadcast(f.scene.takeChangesMessage());
    f.receiver.waitFor(++expected);
  }
  state.counters["bytes"] = static_cast<double>(f.receiver.bytes);
}

// Real time, because sending and receiving involve other threads, whose work the benchmark
// thread's CPU time would miss.
BENCHMARK(FullLoad)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OneChange)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
