// WebMessageFuzz.cpp: libFuzzer target for the browser page's messages: any bytes must decode into one
// event within the message rules or be refused with a reason, and an event's answer lines must come out for
// whatever the editor asks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/web/ZcWebMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  ZcWebEvent event;
  std::string error;
  if (!zcwebParseMessage(json, event, error)) {
    if (error.empty()) std::fprintf(stderr, "a refused message gives no reason\n"), std::abort();
    return 0;
  }
  for (const double v : {event.x1, event.y1, event.x2, event.y2})
    if (!std::isfinite(v)) std::fprintf(stderr, "a message gave a number that is not finite\n"), std::abort();
  for (const wchar_t ch : event.text)
    if (ch < L' ' && ch != L'\t') std::fprintf(stderr, "a message gave a control character\n"), std::abort();
  for (const ZcEdInputKind kind : {ZcEdInputKind::kText, ZcEdInputKind::kCommand, ZcEdInputKind::kPoint,
                                   ZcEdInputKind::kEntity, ZcEdInputKind::kSelection, ZcEdInputKind::kTracking,
                                   ZcEdInputKind::kDialog})
    (void)zcwebAnswerLines(event, kind);
  return 0;
}
