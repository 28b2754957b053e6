// SiblingProbe.cpp: the smallest module the host loads, standing in for a sibling module file.
#include "host/rx/ZcRxDynamicLinker.h"

extern "C" __attribute__((visibility("default"))) int zcrxEntryPoint(int message, void* appId) {
  if (message == kInitAppMsg) zcrxDynamicLinker()->unlockApplication(appId);
  return kRetOK;
}

extern "C" __attribute__((visibility("default"))) int zcrxGetApiVersion() { return ZCRX_API_VERSION; }
