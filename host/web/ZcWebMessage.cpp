// ZcWebMessage.cpp: the page's messages checked, and turned into answer lines by what the editor asks for.
#include "host/web/ZcWebMessage.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "host/web/ZcWebJson.h"
#include "host/win/CString.h"

namespace {

using json = nlohmann::json;

// Checks a JSON message from the page and turns the resulting event into the text lines that the
// editor's current request expects. zcwebParseMessage reads the type first, then only the fields
// that type needs, through a Checker that stops at the first bad one and leaves the reason in the
// error text. zcwebAnswerLines then combines the event with the kind of input asked for, so the
// same click or key can give different lines, or none. No state is kept between the two steps.
constexpr size_t kMaxText = 2000;        // characters of one typed line or dialog action
constexpr double kMaxCoordinate = 1e12;  // drawing units
const char* const kDialogVerbs[] = {"click", "dblclick", "edit", "cell",  "key",
                                    "check", "select",   "prop", "close", "show"};
const char* const kKeys[] = {"enter", "escape", "space", "backspace"};

// Each check returns true or goes through fail, which sets the reason and returns false. Chained
// with &&, the first failure ends the checking and its reason is the one reported.
struct Checker {
  const json& message;
  std::string& error;

  bool fail(const std::string& why) {
    error = why;
    return false;
  }

  bool number(const char* name, double& value) {
    auto it = message.find(name);
    if (it == message.end() || !it->is_number())
      return fail(std::string("\"") + name + "\" must be a number");
    // Whole numbers are converted to double here. The value is stored before the range test, so
    // the event is to be used only when parsing returned true.
    value = it->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > kMaxCoordinate)
      return fail(std::string("\"") + name + "\" is out of range");
    return true;
  }

  bool text(const char* name, std::wstring& value) {
    auto it = message.find(name);
    if (it == message.end() || !it->is_string()) return fail(std::string("\"") + name + "\" must be a text");
    const std::string& utf8 = it->get_ref<const std::string&>();
    for (char c : utf8) {
      // The bytes of a non-ASCII character are 0x80 and above and would be negative in a signed
      // char, hence below 0x20; as unsigned they pass. Refusing line breaks here keeps a text to
      // one answer line.
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x20 || u == 0x7F) return fail(std::string("\"") + name + "\" holds a control character");
    }
    value = zcwinFromUtf8(utf8);
    // Counted after the conversion, in wide characters rather than UTF-8 bytes: 2000 pass, 2001 do
    // not.
    if (value.size() > kMaxText) return fail(std::string("\"") + name + "\" is too long");
    return true;
  }

  // A field that may be left out; when given, true or false.
  bool optionalFlag(const char* name, bool& value) {
    auto it = message.find(name);
    if (it == message.end()) return true;
    if (!it->is_boolean()) return fail(std::string("\"") + name + "\" must be true or false");
    value = it->get<bool>();
    return true;
  }

  bool oneOf(const std::wstring& word, const char* const* list, size_t n, const char* what) {
    const std::string w = zcwinToUtf8(word);
    for (size_t i = 0; i < n; ++i)
      if (w == list[i]) return true;
    return fail(std::string("unknown ") + what + " \"" + w + "\"");
  }
};

// Uses the exact number form, not the four-decimal screen form, so the editor gets the very point
// that was clicked or snapped: 12.5 and 3 give "12.5,3".
std::wstring pointText(double x, double y) {
  std::string out;
  zcwebAppendNumber(out, x);
  out += ",";
  zcwebAppendNumber(out, y);
  return zcwinFromUtf8(out);
}

std::vector<std::wstring> keyLines(const std::wstring& key, ZcEdInputKind kind) {
  // A drag takes keys by name, with "esc" as the short form; the other kinds of input get them as
  // line input below.
  if (kind == ZcEdInputKind::kTracking) return {key == L"escape" ? L"esc" : key};
  if (key == L"escape") return {L"^C"};
  // One empty line is an Enter, whereas an empty list means that the key gives no answer. A dialog
  // gets no line for Enter or space, and backspace counts only in a drag.
  if (key == L"enter" || key == L"space")
    return kind == ZcEdInputKind::kDialog ? std::vector<std::wstring>{} : std::vector<std::wstring>{L""};
  return {};
}

std::vector<std::wstring> clickLines(const ZcWebEvent& e, ZcEdInputKind kind, const ZcWebSnap& snap) {
  // Copies, because snap moves the point in place and the event is const.
  double x = e.x1, y = e.y1;
  switch (kind) {
    case ZcEdInputKind::kPoint:
      // Calling an empty std::function throws, so a missing snap leaves the point as clicked.
      if (snap) snap(x, y);
      return {pointText(x, y)};
    case ZcEdInputKind::kEntity:
      return {pointText(x, y)};
    case ZcEdInputKind::kSelection:  // shift takes what the pick finds out of the set
      return {pointText(x, y) + (e.shift ? L" R" : L"")};
    case ZcEdInputKind::kTracking:
      return {L"pick " + pointText(x, y)};
    case ZcEdInputKind::kCommand:  // into the pick-first set; shift takes the entity out of it
      return {pointText(x, y) + (e.shift ? L" R" : L"")};
    default:
      return {};
  }
}

}  // namespace

bool zcwebParseMessage(std::string_view text, ZcWebEvent& event, std::string& error) {
  // With exceptions switched off, bad input comes back as a discarded value, tested on the next
  // line.
  json message = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded()) return error = "not JSON", false;
  if (!message.is_object()) return error = "not a JSON object", false;
  Checker check{message, error};
  std::wstring type;
  if (!check.text("type", type)) return false;
  // Resets the event so that no field of an earlier message shows through. A message that fails
  // before this point leaves the caller's event untouched.
  event = ZcWebEvent();
  if (type == L"hello") return event.kind = ZcWebEvent::Kind::kHello, true;
  // The comma sets the kind first and then returns the result of the field check; the lines around
  // it work the same way.
  if (type == L"line") return event.kind = ZcWebEvent::Kind::kLine, check.text("text", event.text);
  if (type == L"complete") return event.kind = ZcWebEvent::Kind::kComplete, check.text("text", event.text);
  if (type == L"point" || type == L"move" || type == L"hover") {
    event.kind = type == L"point"  ? ZcWebEvent::Kind::kPoint
                 : type == L"move" ? ZcWebEvent::Kind::kMove
                                   : ZcWebEvent::Kind::kHover;
    return check.number("x", event.x1) && check.number("y", event.y1) &&
           (event.kind != ZcWebEvent::Kind::kPoint || check.optionalFlag("shift", event.shift));
  }
  if (type == L"box") {
    event.kind = ZcWebEvent::Kind::kBox;
    return check.number("x1", event.x1) && check.number("y1", event.y1) && check.number("x2", event.x2) &&
           check.number("y2", event.y2) && check.optionalFlag("shift", event.shift);
  }
  if (type == L"view") {
    event.kind = ZcWebEvent::Kind::kView;
    if (!check.number("x", event.x1) || !check.number("y", event.y1) || !check.number("height", event.x2))
      return false;
    // The height travels in x2. The range check in number lets 0 and negative values through, so
    // they are refused here.
    return event.x2 > 0 || check.fail("\"height\" must be positive");
  }
  if (type == L"key") {
    event.kind = ZcWebEvent::Kind::kKey;
    return check.text("key", event.text) && check.oneOf(event.text, kKeys, std::size(kKeys), "key");
  }
  if (type == L"dialog") {
    event.kind = ZcWebEvent::Kind::kDialog;
    if (!check.text("action", event.text)) return false;
    // Only the verb, up to the first space, is compared: "click 1" is tested as "click". Without a
    // space the whole text is the verb, so an empty action is refused.
    return check.oneOf(event.text.substr(0, event.text.find(L' ')), kDialogVerbs, std::size(kDialogVerbs),
                       "dialog action");
  }
  if (type == L"menu") {
    event.kind = ZcWebEvent::Kind::kMenu;
    if (!check.text("id", event.text)) return false;
    // From 1 to 100 ASCII letters, digits or underscores; anything else is refused before it is
    // looked up in a menu.
    const bool plain =
        !event.text.empty() && event.text.size() <= 100 &&
        event.text.find_first_not_of(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
            std::wstring::npos;
    return plain || check.fail("\"id\" is not a menu item's id");
  }
  return check.fail("unknown message type \"" + zcwinToUtf8(type) + "\"");
}

std::vector<std::wstring> zcwebAnswerLines(const ZcWebEvent& e, ZcEdInputKind kind, const ZcWebSnap& snap) {
  using K = ZcWebEvent::Kind;
  switch (e.kind) {
    case K::kLine:
      // Outside a drag the typed text goes on unchanged, even when it is empty.
      if (kind != ZcEdInputKind::kTracking) return {e.text};
      if (e.text.empty()) return {L"enter"};
      return {L"type " + e.text, L"enter"};  // a length typed during a drag, then its Enter
    case K::kPoint:
      return clickLines(e, kind, snap);
    case K::kBox:
    {
      // At the Command: prompt the box goes into the pick-first set, its direction saying window or crossing;
      // with shift held, what it finds leaves the set.
      const std::wstring corners = pointText(e.x1, e.y1) + L" " + pointText(e.x2, e.y2), out = e.shift ? L" R" : L"";
      if (kind == ZcEdInputKind::kCommand) return {corners + out};
      if (kind != ZcEdInputKind::kSelection) return {};
      // From (0,0) to (5,5) gives "W 0,0 5,5"; dragged the other way it gives "C 5,5 0,0". Equal x
      // values count as a window.
      return {(e.x2 >= e.x1 ? L"W " : L"C ") + corners + out};
    }
    case K::kMove:
      if (kind != ZcEdInputKind::kTracking) return {};
      return {L"move " + pointText(e.x1, e.y1)};
    case K::kKey:
      return keyLines(e.text, kind);
    case K::kDialog:
      if (kind != ZcEdInputKind::kDialog) return {};
      return {e.text};
    // Hover, view, menu, hello and complete events answer no prompt, so they give no lines here.
    default:
      return {};
  }
}
