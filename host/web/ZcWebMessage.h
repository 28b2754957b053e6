// ZcWebMessage.h: what the page sends — one JSON object per socket message, checked field by field — and
// the answer lines of the editor's input protocol that each message becomes for what the editor asks.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/ed/ZcEdInputRequest.h"

struct ZcWebEvent {
  enum class Kind {
    kLine,    // {"type":"line","text":T}: the command line's Enter
    kPoint,   // {"type":"point","x":X,"y":Y[,"shift":true]}: a click in the drawing (shift: held down)
    kBox,     // {"type":"box","x1":..,"y1":..,"x2":..,"y2":..}: a drag; left to right is a window
    kMove,    // {"type":"move","x":X,"y":Y}: the pointer over the drawing
    kHover,   // {"type":"hover","x":X,"y":Y}: the pointer at a point prompt, asking where a click would snap
    kKey,     // {"type":"key","key":"enter"|"escape"|"space"|"backspace"}
    kDialog,  // {"type":"dialog","action":"click 1"}: a dialog action (its verb one of the driver's)
    kView,    // {"type":"view","x":CX,"y":CY,"height":H}: the page's view, for pick boxes and ZOOM
    kMenu,    // {"type":"menu","id":"ID_TbForm"}: a menu item or toolbar button of a loaded menu group
    kHello,   // {"type":"hello"}: a page (re)connected and wants the whole state
    kComplete,  // {"type":"complete","text":T}: the command names that begin with T, for Tab
  };
  Kind kind = Kind::kHello;
  std::wstring text;  // kLine, kKey (the key's name), kDialog (the action line), kMenu (the item's id),
                      // kComplete (the name typed so far)
  bool shift = false;  // kPoint, kBox
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // kPoint, kMove, kHover, kView (x1, y1 and x2 the height), kBox
};

// False with the reason for anything that is not exactly one of the messages above: not JSON, an unknown
// type, a missing or mistyped field, a number that is not finite or too large, a text that is too long or
// holds control characters, a dialog action with an unknown verb.
bool zcwebParseMessage(std::string_view json, ZcWebEvent& event, std::string& error);

// The answer lines an event gives while the editor asks for `kind` (none: the event means nothing there,
// as a click while a dialog is open). `snap` turns a clicked point into the point a point prompt takes.
using ZcWebSnap = std::function<void(double& x, double& y)>;
std::vector<std::wstring> zcwebAnswerLines(const ZcWebEvent& event, ZcEdInputKind kind,
                                           const ZcWebSnap& snap = {});
