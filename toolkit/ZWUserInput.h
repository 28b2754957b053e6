// ZWUserInput.h: one prompt on the host command line — picking an entity — with the last host result
// code kept; and the free prompts for a text and a point.
#pragma once

#include <memory>

#include "host/db/ZcDbObjectId.h"
#include "host/ge/ZcGePoint3d.h"
#include "host/rx/ZcResBuf.h"
#include "host/win/CString.h"

// A picked entity, after the host's pick was turned into an id.
constexpr int RTENTITYPICKED = 5006;
// A prompt object that has not asked yet.
constexpr int RTNOINPUTYET = 5019;

class ZWUserInput {
 public:
  explicit ZWUserInput(const CString& prompt) : prompt(prompt) {}
  // "\n" + prompt.
  virtual CString getPrompt() const { return L"\n" + prompt.str(); }
  virtual ~ZWUserInput() = default;

  // 5006 with `id` and `pickPoint` set when an entity was picked; the host's code otherwise.
  int SelectEntity();

  int result = RTNOINPUTYET;
  CString prompt;
  ZcGePoint3d pickPoint;
  ZcDbObjectId id;
  std::unique_ptr<ZcGePoint3d> basePoint;  // for distances; none when empty
  double distance = 0.0;
  double defaultDistance = 0.0;
};

// A text answer ("\n" + prompt + ": "); an empty answer is reported as 5000 (RTNONE).
int GetString(const CString& prompt, bool allowSpaces, CString& text);
// A point ("\n" + prompt + ": "), rubber-banded from `base` (world coordinates) when given: 5100, or -5001
// for any other answer, cancellation included. With toWorld the answer is in world coordinates, otherwise
// in user coordinates.
int GetPoint(const ZcGePoint3d* base, const CString& prompt, bool toWorld, ZcGePoint3d& point);
