// ZcWebSession.h: the page as one more input source of the editor, and its live view — every line the
// editor reads is answered by what the page sent, and before each read the page hears what changed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "host/ed/ZcEdConsole.h"
#include "host/web/ZcWebMessage.h"
#include "host/web/ZcWebScene.h"

class ZcWebServer;

// The editor's side runs on its thread (readLine, write); the page's messages arrive on the server's
// threads (take), checked there, and wait in a queue that readLine empties. All pages share the session.
class ZcWebSession : public ZcEdInputSource, public ZcEdOutputSink {
 public:
  // `echo` is where the command line's text goes besides the pages (null: nowhere else).
  ZcWebSession(ZcWebServer& server, ZcEdOutputSink* echo);
  ~ZcWebSession() override;

  // A page's message, from any thread: refused (and logged) unless it is well formed.
  void take(int client, const std::string& text);
  // A page connected: it gets the whole state at the editor's next chance.
  void greet(int client);
  // Ends the wait of readLine (the program is stopping); readLine then answers false.
  void stop();

  bool readLine(std::wstring_view prompt, std::wstring& line) override;
  void write(std::wstring_view text) override;

  // Sends what changed and the request in force now (readLine does it before it waits).
  void publish();

 private:
  struct Queued {
    int client = 0;
    ZcWebEvent event;
  };
  bool nextEvent(Queued& queued);
  void sendWhole(int client);
  void flushOutput();
  std::string stateMessage();
  std::string viewText() const;
  void applyView(const ZcWebEvent& e);
  void answerHover(int client, const ZcWebEvent& e, ZcEdInputKind kind);
  void answerCompletion(int client, const std::wstring& typed);
  void log(const std::string& line);

  ZcWebServer& server_;
  ZcEdOutputSink* echo_;
  ZcWebScene scene_;

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Queued> queue_;
  std::atomic<bool> stopped_{false};

  // The editor's thread only.
  std::deque<std::wstring> lines_;  // the rest of the answers one event gave
  std::wstring unechoed_;           // a pointer move's line: not repeated in the transcript
  std::string output_;              // text not yet sent
  std::string transcript_;          // the last of the command line's text, for a page that comes later
  std::string prompt_;
  std::string lastState_, lastView_;
  std::wstring menuSignature_;
};
