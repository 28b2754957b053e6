// ZcEdSelection.cpp: the sets (by number, freed by their users), the selection modes, the interactive
// selection prompt, and the pick-first set.
#include "host/ed/ZcEdSelection.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <memory>
#include <sstream>

#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbEntityNames.h"
#include "host/db/ZcDbGroup.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdEntityIndex.h"
#include "host/ed/ZcEdInput.h"
#include "host/ed/ZcEdInputParse.h"
#include "host/ed/ZcEdInputRequest.h"
#include "host/ed/ZcEdSelFilter.h"
#include "host/ed/ZcEdSelectionSet.h"
#include "host/ed/ZcEdVars.h"
#include "host/ed/ZcGsView.h"

namespace {

constexpr int64_t kSetTag = 0x5353;  // second word of a set's name
constexpr double kViewPixels = 800.0;  // the headless window's height in pixels

using Member = ZcEdSelMember;
using Set = ZcEdSelectionSet;
using PickPoint = Set::PickPoint;

struct Sets {
  std::map<int64_t, Set> live;
  int64_t next = 1;
  // The members of the last set made, for "P": read from that set while it stays as it was made, and kept
  // aside only before it changes or goes (a set of the whole drawing is not copied for this).
  int64_t previousSet = 0;
  std::vector<ZcDbObjectId> previous;
  Set pickFirst;  // the pick-first selection
};

Sets& sets() {
  static Sets s;
  return s;
}

const std::vector<ZcDbObjectId>& previousIds() {
  const Sets& s = sets();
  return s.previousSet ? s.live.at(s.previousSet).ids() : s.previous;
}

// Set `n` is about to change or go: if it holds the previous members, they are kept aside first.
void keepPrevious(int64_t n, bool going) {
  Sets& s = sets();
  if (n != s.previousSet) return;
  Set& set = s.live.at(n);
  if (going) s.previous = set.takeIds();  // (not a ?: with ids(): that would copy in both cases)
  else s.previous = set.ids();
  s.previousSet = 0;
}

Set* setOf(const ads_name ss) {
  if (!ss || ss[1] != kSetTag) return nullptr;
  auto it = sets().live.find(ss[0]);
  return it == sets().live.end() ? nullptr : &it->second;
}

void nameNewSet(Set members, ads_name ss) {
  int64_t n = sets().next++;
  sets().live[n] = std::move(members);
  ss[0] = n;
  ss[1] = kSetTag;
}

ZcDbEntity* entityOf(const ZcDbObjectId& id) {
  if (!id.isValid() || id.isErased() || id.isTransient()) return nullptr;
  return ZcDbEntity::cast(ZcDbDatabase::objectOf(id));
}

ZcDbDatabase* drawing() { return zcdbHostApplicationServices()->workingDatabase(); }

// The selection being built: filter, group rule and the members so far.
class Builder {
 public:
  explicit Builder(const ZcEdSelFilter& filter) : filter_(filter), groups_(zcedVarShort(L"PICKSTYLE") & 1) {}
  int add(const ZcDbObjectId& id, ZcEdSelMethod method, const ads_point pick = nullptr) {
    ZcDbEntity* ent = entityOf(id);
    if (!ent || !filter_.accepts(ent)) return 0;
    int added = addOne(id, method, pick);
    if (groups_) added += addGroupsOf(ent, method);
    return added;
  }
  // What a window found that `takes` keeps. Only an entity with persistent reactors can bring a group along:
  // the others are not looked at.
  template <class Takes>
  int addFound(const std::vector<ZcEdIndexed>& found, ZcEdSelMethod method, const Takes& takes) {
    bool distinct = startDistinct(found.size());
    int n = 0;
    for (const ZcEdIndexed& f : found) {
      if (!takes(f)) continue;
      const ZcDbObjectId id = zcedIndexedId(f);
      const bool mayBring = groups_ && f.marked;
      if (distinct && !mayBring) {  // most of a big window: straight into the list
        set_.addNew(Member{id, method});
        ++n;
        continue;
      }
      n += addDistinct(id, mayBring ? entityOf(id) : nullptr, method, distinct);
    }
    return n;
  }
  // Every entity of the drawing (distinct), `marked` the places of those that may bring a group: into an
  // empty set without a copy when none can.
  int addWhole(std::vector<ZcDbObjectId>&& ids, const std::vector<size_t>& marked, ZcEdSelMethod method) {
    const int count = static_cast<int>(ids.size());
    if (set_.empty() && (!groups_ || marked.empty())) {
      set_.adoptDistinct(std::move(ids), method);
      return count;
    }
    bool distinct = startDistinct(ids.size());
    int n = 0;
    auto nextMarked = marked.begin();
    for (size_t i = 0; i < ids.size(); ++i) {
      const bool mayBring = nextMarked != marked.end() && *nextMarked == i;
      if (mayBring) ++nextMarked;
      n += addDistinct(ids[i], groups_ && mayBring ? entityOf(ids[i]) : nullptr, method, distinct);
    }
    return n;
  }
  Set& members() { return set_; }
  const ZcEdSelFilter& filter() const { return filter_; }

 private:
  int addOne(const ZcDbObjectId& id, ZcEdSelMethod method, const ads_point pick) {
    return set_.add(Member{id, method}, pick) ? 1 : 0;
  }
  int addGroupsOf(const ZcDbEntity* ent, ZcEdSelMethod method) {
    int n = 0;
    const ZcDbObjectIdArray& reactors = ent->persistentReactors();
    for (int i = 0; i < reactors.length(); ++i) {
      if (!reactors[i].isValid() || reactors[i].isErased()) continue;
      auto* group = ZcDbGroup::cast(ZcDbDatabase::objectOf(reactors[i]));
      if (!group || !group->isSelectable()) continue;
      const ZcDbObjectIdArray& ids = group->memberIds();
      for (int k = 0; k < ids.length(); ++k)
        if (ZcDbEntity* member = entityOf(ids[k]); member && filter_.accepts(member)) n += addOne(ids[k], method, nullptr);
    }
    return n;
  }
  bool startDistinct(size_t count) {
    if (!set_.empty()) return false;
    set_.reserveForNew(count);
    return true;
  }
  // `ent`: the entity when its groups may come along. `distinct` ends once a group added members.
  int addDistinct(const ZcDbObjectId& id, const ZcDbEntity* ent, ZcEdSelMethod method, bool& distinct) {
    int n = 1;
    if (distinct) set_.addNew(Member{id, method});
    else n = addOne(id, method, nullptr);
    if (groups_ && ent) {
      const int more = addGroupsOf(ent, method);
      n += more;
      distinct = distinct && more == 0;
    }
    return n;
  }
  const ZcEdSelFilter& filter_;
  bool groups_;
  Set set_;
};

// A window or crossing selection: what the index found, taken as it is read. The filter is asked before the
// geometry: what it refuses (often a large outline around everything, when the filter wants block references)
// costs no curve sampling. The index tells which boxes lie inside the window: such an entity is taken without a
// look at its geometry, and with an empty filter without a look at the entity at all.
int addBox(Builder& b, const ZcEdBox& w, bool crossingMode) {
  const std::vector<ZcEdIndexed> found = ZcEdEntityIndex::of(drawing()).boxesIn(w);
  const ZcEdSelFilter& filter = b.filter();
  const bool all = filter.acceptsAll();
  if (crossingMode)
    return b.addFound(found, kSelCrossing, [&](const ZcEdIndexed& f) {
      if (all && f.inside) return true;
      const ZcDbEntity* ent = entityOf(zcedIndexedId(f));
      return filter.accepts(ent) && (f.inside || zcedEntityCrosses(ent, w));
    });
  return b.addFound(found, kSelWindow, [&](const ZcEdIndexed& f) {
    return f.inside && (all || filter.accepts(entityOf(zcedIndexedId(f))));
  });
}

// Every entity the builder's filter passes, in drawing order.
int addWholeDrawing(Builder& b, ZcEdSelMethod method) {
  std::vector<ZcDbObjectId> ids;
  std::vector<size_t> marked;
  ZcEdEntityIndex::of(drawing()).everything(ids, marked);
  if (!b.filter().acceptsAll()) {
    size_t kept = 0;
    auto nextMarked = marked.begin(), keptMarked = marked.begin();
    for (size_t i = 0; i < ids.size(); ++i) {
      const bool isMarked = nextMarked != marked.end() && *nextMarked == i;
      if (isMarked) ++nextMarked;
      if (!b.filter().accepts(entityOf(ids[i]))) continue;
      if (isMarked) *keptMarked++ = kept;
      ids[kept++] = ids[i];
    }
    ids.resize(kept);
    marked.erase(keptMarked, marked.end());
  }
  return b.addWhole(std::move(ids), marked, method);
}

ZcEdBox boxOf(const double* a, const double* b) { return ZcEdBox::of(a[0], a[1], b[0], b[1]); }

bool entityByHandle(std::wstring_view text, ZcDbObjectId& id) {
  std::wstring handle;
  if (!zcedParseHandle(text, handle)) return false;
  ads_name name;
  if (zcdbHandEnt(handle.c_str(), name) != RTNORM) return false;
  return zcdbGetObjectId(id, name) == Zcad::eOk;
}

// "W p1 p2" or "C p1 p2" on one line, or the option alone with the corners asked for.
int windowAction(Builder& b, bool crossingMode, std::wstring_view rest) {
  ads_point p1, p2;
  ZcEdVarPoint last = zcedVarPoint(L"LASTPOINT");
  std::wistringstream in{std::wstring(rest)};
  std::wstring a, c;
  if (in >> a >> c) {
    if (!zcedParsePoint(a, last.data(), p1) || !zcedParsePoint(c, p1, p2)) return -1;
  } else {
    if (zcedGetPoint(nullptr, L"\nSpecify first corner: ", p1) != RTNORM) return -2;
    if (zcedGetCorner(p1, L"\nSpecify opposite corner: ", p2) != RTNORM) return -2;
  }
  return addBox(b, boxOf(p1, p2), crossingMode);
}

// A pick on nothing starts a window to the opposite corner: rightwards a window, leftwards crossing.
int pickAction(Builder& b, const ads_point p) {
  ZcDbObjectId id = zcedPickEntity(p[0], p[1]);
  if (!id.isNull()) return b.add(id, kSelPick, p);
  ads_point q;
  if (zcedGetCorner(p, L"\nSpecify opposite corner: ", q) != RTNORM) return -2;
  return addBox(b, boxOf(p, q), /*crossingMode=*/q[0] < p[0]);
}

std::wstring upperWord(std::wstring_view s) {
  std::wstring u(s);
  for (auto& c : u) c = static_cast<wchar_t>(std::towupper(c));
  return u;
}

// One answer at "Select objects:". Answers the number added, -1 for an answer not understood, -2 cancel.
int selectionAction(Builder& b, std::wstring_view answer) {
  std::wstring_view first = answer.substr(0, answer.find(L' '));
  std::wstring_view rest = first.size() < answer.size() ? answer.substr(first.size() + 1) : std::wstring_view();
  std::wstring word = upperWord(first);
  ZcEdEntityIndex& index = ZcEdEntityIndex::of(drawing());
  if (word == L"W" || word == L"C") return windowAction(b, word == L"C", rest);
  if (word == L"ALL") return addWholeDrawing(b, kSelNonSpecific);
  if (word == L"L") return index.last().isNull() ? 0 : b.add(index.last(), kSelNonSpecific);
  if (word == L"P") {
    int n = 0;
    for (const ZcDbObjectId& id : previousIds()) n += b.add(id, kSelNonSpecific);
    return n;
  }
  ZcDbObjectId id;
  if (entityByHandle(answer, id)) return b.add(id, kSelPick);
  ads_point p;
  ZcEdVarPoint last = zcedVarPoint(L"LASTPOINT");
  if (zcedParsePoint(answer, last.data(), p)) {
    zcedSetVarValue(L"LASTPOINT", ZcEdVarPoint{p[0], p[1], p[2]});
    return pickAction(b, p);
  }
  return -1;
}

// An answer whose last word is "R" (a shift+click in the browser) takes what it finds out of the set;
// the word is dropped from the answer.
bool endsInRemove(std::wstring_view& answer) {
  const size_t space = answer.find_last_of(L' ');
  if (space == std::wstring_view::npos) return false;
  const std::wstring last = upperWord(answer.substr(space + 1));
  if (last != L"R" && last != L"REMOVE") return false;
  answer = zcedTrim(answer.substr(0, space));
  return true;
}

// The "Select objects:" loop; `single` ends after the first action that selected something. "R" turns it to
// "Remove objects:", where what is found leaves the set, and "A" back.
int interactive(Builder& b, bool single) {
  ZcEdInputRequestScope asking(ZcEdInputKind::kSelection, [&b](std::vector<ZcDbObjectId>& ids) {
    ids.insert(ids.end(), b.members().ids().begin(), b.members().ids().end());
  });
  int total = 0;
  bool removing = false;
  for (;;) {
    std::wstring line;
    if (!zcedReadLine(removing ? L"\nRemove objects: " : L"\nSelect objects: ", line) || zcedIsCancel(line)) {
      zcedClearPendingInput();
      return RTCAN;
    }
    // A program's answer given without an echo gets no count either.
    const bool shown = zcedLastAnswerShown();
    std::wstring_view answer = zcedTrim(line);
    if (answer.empty()) return RTNORM;
    const std::wstring word = upperWord(answer);
    if (word == L"R" || word == L"REMOVE" || word == L"A" || word == L"ADD") {
      removing = word[0] == L'R';
      continue;
    }
    const bool takeOut = endsInRemove(answer) || removing;
    Builder found(b.filter());
    int n = selectionAction(takeOut ? found : b, answer);
    if (n == -2) return RTCAN;
    if (n == -1) {
      zcedWrite(L"\n*Invalid selection*");
      continue;
    }
    if (takeOut) {
      const int gone = static_cast<int>(b.members().removeAll(found.members().ids()));
      total -= gone;
      if (shown) zcutPrintf(L"\n%d found, %d removed, %d total", n, gone, total);
      continue;
    }
    total += n;
    if (shown && total > 0 && n >= 0) zcutPrintf(L"\n%d found, %d total", n, total);
    else if (shown) zcutPrintf(L"\n%d found", n);
    if (single && total > 0) return RTNORM;
  }
}

int finish(Builder& b, ads_name ss) {
  if (b.members().empty()) return RTERROR;
  nameNewSet(std::move(b.members()), ss);
  sets().previous = {};
  sets().previousSet = ss[0];
  return RTNORM;
}

int getPickFirst(Builder& b) {
  for (const Member& m : sets().pickFirst) b.add(m.id, kSelNonSpecific);
  return RTNORM;
}

}  // namespace

double zcedPickHalfSize() {
  return std::max(1e-9, zcedVarShort(L"PICKBOX") * zcedCurrentView().height() / kViewPixels);
}

ZcDbObjectId zcedPickEntity(double x, double y) {
  double h = zcedPickHalfSize();
  ZcEdBox square{x - h, y - h, x + h, y + h};
  ZcDbObjectId best;
  double bestDistance = INFINITY;
  for (const auto& id : ZcEdEntityIndex::of(drawing()).candidates(square)) {
    double d = zcedEntityDistance(entityOf(id), x, y);
    if (d <= h && d <= bestDistance) {  // on ties the newest (drawn last, on top) wins
      best = id;
      bestDistance = d;
    }
  }
  return best;
}

int zcedSSGet(const wchar_t* mode, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
  if (!ss) return RTERROR;
  ZcEdSelFilter f(filter);
  if (!f.ok()) return RTERROR;
  Builder b(f);
  std::wstring m = mode ? upperWord(mode) : L"";
  const double* a = static_cast<const double*>(pt1);
  const double* c = static_cast<const double*>(pt2);
  ZcEdEntityIndex& index = ZcEdEntityIndex::of(drawing());
  int rc = RTNORM;
  if (m.empty()) rc = interactive(b, /*single=*/false);
  else if (m == L":S") rc = interactive(b, /*single=*/true);
  else if (m == L"X") addWholeDrawing(b, kSelNonSpecific);
  else if (m == L"I") rc = getPickFirst(b);
  else if (m == L"L") {
    if (!index.last().isNull()) b.add(index.last(), kSelNonSpecific);
  } else if (m == L"P") {
    for (const ZcDbObjectId& id : previousIds()) b.add(id, kSelNonSpecific);
  } else if (m == L"C" || m == L"W") {
    if (!a || !c) return RTERROR;
    addBox(b, boxOf(a, c), /*crossingMode=*/m == L"C");
  } else {
    return RTERROR;
  }
  if (rc != RTNORM) return rc;
  return finish(b, ss);
}

int zcedSSFree(const ads_name ss) {
  if (!setOf(ss)) return RTERROR;
  keepPrevious(ss[0], /*going=*/true);
  sets().live.erase(ss[0]);
  return RTNORM;
}

int zcedSSLength(const ads_name ss, int32_t* length) {
  Set* s = setOf(ss);
  if (!s || !length) return RTERROR;
  *length = static_cast<int32_t>(s->size());
  return RTNORM;
}

int zcedSSName(const ads_name ss, int32_t i, ads_name entity) {
  Set* s = setOf(ss);
  if (!s || i < 0 || static_cast<size_t>(i) >= s->size()) return RTERROR;
  return zcdbGetAdsName(entity, (*s)[i].id) == Zcad::eOk ? RTNORM : RTERROR;
}

int zcedSSNameX(resbuf** description, const ads_name ss, int32_t i) {
  Set* s = setOf(ss);
  if (!description || !s || i < 0 || static_cast<size_t>(i) >= s->size()) return RTERROR;
  const Member& m = (*s)[i];
  ads_name name;
  zcdbGetAdsName(name, m.id);
  resbuf* head = zcutNewRb(RTLB);
  resbuf* tail = head;
  auto append = [&tail](int type) { return tail = tail->rbnext = zcutNewRb(type); };
  append(RTSHORT)->resval.rint = static_cast<short>(m.method);
  resbuf* en = append(RTENAME);
  en->resval.rlname[0] = name[0];
  en->resval.rlname[1] = name[1];
  append(RTSHORT)->resval.rint = 0;
  if (const PickPoint* pick = s->pickOf(m.id)) {
    append(RTLB);
    append(RTSHORT)->resval.rint = 0;
    resbuf* p = append(RT3DPOINT);
    std::copy(pick->begin(), pick->end(), p->resval.rpoint);
    append(RTLE);
  }
  append(RTLE);
  *description = head;
  return RTNORM;
}

int zcedSSAdd(const ads_name entity, const ads_name ss, ads_name result) {
  if (!result) return RTERROR;
  Set* existing = nullptr;
  if (ss && !(existing = setOf(ss))) return RTERROR;
  ZcDbObjectId id;
  if (entity && (zcdbGetObjectId(id, entity) != Zcad::eOk || !entityOf(id))) return RTERROR;
  if (existing) {  // adding to an existing set changes it in place, as the host does
    if (entity) {
      keepPrevious(ss[0], /*going=*/false);
      existing->add(Member{id});
    }
    result[0] = ss[0];
    result[1] = ss[1];
    return RTNORM;
  }
  Set members;
  if (entity) members.add(Member{id});
  nameNewSet(std::move(members), result);
  return RTNORM;
}

int zcedSSDel(const ads_name entity, const ads_name ss) {
  Set* s = setOf(ss);
  ZcDbObjectId id;
  if (!s || !entity || zcdbGetObjectId(id, entity) != Zcad::eOk) return RTERROR;
  if (s->contains(id)) keepPrevious(ss[0], /*going=*/false);
  return s->remove(id) ? RTNORM : RTERROR;
}

int zcedSSMemb(const ads_name entity, const ads_name ss) {
  Set* s = setOf(ss);
  ZcDbObjectId id;
  if (!s || !entity || zcdbGetObjectId(id, entity) != Zcad::eOk) return RTERROR;
  return s->contains(id) ? RTNORM : RTERROR;
}

bool zcedSSIds(const ads_name ss, std::vector<ZcDbObjectId>& ids) {
  Set* s = setOf(ss);
  if (!s) return false;
  ids = s->ids();
  return true;
}

int zcedSSGetFirst(resbuf** gripSet, resbuf** pickSet) {
  if (gripSet) *gripSet = nullptr;
  if (!pickSet) return RTERROR;
  *pickSet = nullptr;
  Set live;
  for (const Member& m : sets().pickFirst)
    if (entityOf(m.id)) live.add(m, nullptr);
  if (live.empty()) return RTNORM;
  resbuf* rb = zcutNewRb(RTPICKS);
  nameNewSet(std::move(live), rb->resval.rlname);
  *pickSet = rb;
  return RTNORM;
}

int zcedSSSetFirst(const ads_name pickSet, const ads_name) {
  if (!pickSet) {
    sets().pickFirst.clear();
    return RTNORM;
  }
  Set* s = setOf(pickSet);
  if (!s) return RTERROR;
  sets().pickFirst = *s;
  return RTNORM;
}

std::vector<ZcDbObjectId> zcedPickFirstIds() {
  std::vector<ZcDbObjectId> ids;
  for (const Member& m : sets().pickFirst)
    if (entityOf(m.id)) ids.push_back(m.id);
  return ids;
}

bool zcedPickFirstAnswer(std::wstring_view line) {
  std::vector<std::wstring> words;
  std::wistringstream in{std::wstring(line)};
  for (std::wstring w; in >> w;) words.push_back(std::move(w));
  const bool remove = words.size() > 1 && (upperWord(words.back()) == L"R" || upperWord(words.back()) == L"REMOVE");
  if (remove) words.pop_back();
  if (words.empty() || words.size() > 2) return false;
  ads_point p1, p2;
  ZcEdVarPoint last = zcedVarPoint(L"LASTPOINT");
  if (!zcedParsePoint(words[0], last.data(), p1)) return false;
  if (words.size() == 2 && !zcedParsePoint(words[1], p1, p2)) return false;
  if (zcedVarShort(L"PICKFIRST") == 0) return true;
  zcedSetVarValue(L"LASTPOINT", ZcEdVarPoint{p1[0], p1[1], p1[2]});
  const ZcEdSelFilter everything(nullptr);
  Builder b(everything);
  if (words.size() == 1 && pickAction(b, p1) == -2) return true;  // the opposite corner cancelled
  if (words.size() == 2) addBox(b, boxOf(p1, p2), /*crossingMode=*/p2[0] < p1[0]);
  Set& pickFirst = sets().pickFirst;
  if (remove) {
    pickFirst.removeAll(b.members().ids());
    return true;
  }
  for (const Member& m : b.members()) pickFirst.add(m);
  return true;
}

int zcedEntSel(const wchar_t* prompt, ads_name entity, ads_point pickPoint) {
  ZcEdInputRequestScope asking(ZcEdInputKind::kEntity);
  ZcEdInitGetState ig = zcedTakeInitGet();
  for (;;) {
    std::wstring line;
    if (!zcedReadLine(prompt ? prompt : L"\nSelect object: ", line) || zcedIsCancel(line)) {
      zcedClearPendingInput();
      return RTCAN;
    }
    std::wstring_view answer = zcedTrim(line);
    if (answer.empty()) {
      if (ig.flags & RSG_NONULL) continue;
      return RTNONE;
    }
    std::wstring keyword;
    if (ig.keywords.match(answer, keyword)) {
      zcedSetLastInput(keyword);
      return RTKWORD;
    }
    ZcDbObjectId id;
    ads_point p = {0, 0, 0};
    ZcEdVarPoint last = zcedVarPoint(L"LASTPOINT");
    if (entityByHandle(answer, id)) {
      ZcEdBox box;
      if (zcedEntityBox(entityOf(id), box)) p[0] = (box.minX + box.maxX) / 2, p[1] = (box.minY + box.maxY) / 2;
    } else if (zcedParsePoint(answer, last.data(), p)) {
      zcedSetVarValue(L"LASTPOINT", ZcEdVarPoint{p[0], p[1], p[2]});
      id = zcedPickEntity(p[0], p[1]);
    } else if (ig.flags & RSG_OTHER) {
      zcedSetLastInput(std::wstring(answer));
      return RTKWORD;
    } else {
      zcedWrite(L"\n*Invalid selection*");
      continue;
    }
    if (id.isNull() || !entityOf(id)) return RTERROR;
    if (entity && zcdbGetAdsName(entity, id) != Zcad::eOk) return RTERROR;
    if (pickPoint) std::copy(p, p + 3, pickPoint);
    return RTNORM;
  }
}
