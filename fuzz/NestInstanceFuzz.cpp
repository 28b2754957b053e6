// NestInstanceFuzz.cpp: libFuzzer target for the nesting instance reader: any bytes must read or be refused
// with a message, and the engine's check of what reads must answer without failing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "nest/Instance.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  kroja::nest::Instance instance;
  std::string error;
  if (!kroja::nest::ParseInstance(text, instance, error)) {
    if (error.empty()) {
      std::fprintf(stderr, "a refused instance gives no message\n");
      std::abort();
    }
    return 0;
  }
  if (instance.itemIds.size() != instance.request.pieces.size()) {
    std::fprintf(stderr, "%zu ids for %zu pieces\n", instance.itemIds.size(), instance.request.pieces.size());
    std::abort();
  }
  (void)kroja::nest::ValidateRequest(instance.request);
  return 0;
}
