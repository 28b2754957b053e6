// ZcEdVars.cpp: the table of stored system variables with their defaults, and the live providers.
#include "host/ed/ZcEdVars.h"

#include "host/ed/ZcEdAssert.h"
#include "host/win/WinEnvironment.h"
#include <cwctype>
#include <map>
#include <vector>

namespace {

// Keeps the host's system variables and answers reads and writes of them by upper-cased name. A
// read asks a registered provider first, then the stored table, then the computed LOGINNAME; a
// write follows the same order without the last step. Values travel as a variant whose alternative
// is the variable's type, and a resbuf is converted to that type before it is stored. Writes
// through zcedSetVar respect the read-only flags of stored variables, while the host's own
// zcedSetVarValue passes over them.
struct VarDef {
  const wchar_t* name;
  ZcEdVarValue initial;
  bool readOnly;
};

// Stored variables; live ones (CMDNAMES, VIEWSIZE, VIEWCTR, DWGNAME ...) are registered by their owners.
// Built on first use: other files register live variables while statics are still being made.
const std::vector<VarDef>& storedVars() {
  // The alternative chosen here fixes the variable's type, because store() refuses a value of
  // another kind: hence short{1} for an integer and 1.0 for a real. Names must be written in upper
  // case, since lookups upper-case the name asked for but not these keys.
  static const std::vector<VarDef> defs = {
    {L"PICKSTYLE", short{1}, false},  {L"OSMODE", short{0}, false},     {L"CMDECHO", short{1}, false},
    {L"FILEDIA", short{1}, false},    {L"CVPORT", short{2}, false},     {L"TEXTSTYLE", std::wstring(L"Standard"), false},
    {L"TEXTSIZE", 2.5, false},        {L"DIMASZ", 2.5, false},          {L"DIMSCALE", 1.0, false},
    {L"PICKBOX", short{3}, false},    {L"APERTURE", short{10}, false},  {L"CLAYER", std::wstring(L"0"), false},
    {L"LASTPOINT", ZcEdVarPoint{0, 0, 0}, false}, {L"PICKFIRST", short{1}, false}, {L"EXPERT", short{0}, false},
    {L"AUNITS", short{0}, false},     {L"LUNITS", short{2}, false},     {L"LUPREC", short{4}, false},
    {L"ORTHOMODE", short{0}, false},  {L"SHADEMODE", short{0}, false},  {L"MENUECHO", short{0}, false},
    {L"PDMODE", short{0}, false},     {L"PDSIZE", 0.0, false},          {L"CECOLOR", std::wstring(L"BYLAYER"), false},
    {L"UCSORG", ZcEdVarPoint{0, 0, 0}, true}, {L"WORLDUCS", short{1}, true}, {L"UNDOCTL", short{5}, true},
  };
  return defs;
}

// A null name becomes an empty key instead of being dereferenced.
std::wstring upper(const wchar_t* name) {
  std::wstring s(name ? name : L"");
  for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

struct Vars {
  std::map<std::wstring, ZcEdVarValue> stored;
  std::map<std::wstring, bool> readOnly;
  std::map<std::wstring, ZcEdVarProvider> providers;
  Vars() { reset(); }
  // Providers are left alone: their owners registered them once, and live variables such as
  // VIEWCTR must still answer after a reset.
  void reset() {
    stored.clear();
    for (const auto& d : storedVars()) {
      stored[d.name] = d.initial;
      readOnly[d.name] = d.readOnly;
    }
  }
};

Vars& vars() {
  static Vars v;
  return v;
}

// A provider hides a stored variable of the same name. LOGINNAME can be read here but has no entry
// for store() to find, so it cannot be written unless a provider takes it over.
bool lookup(const std::wstring& key, ZcEdVarValue& value) {
  Vars& v = vars();
  if (auto p = v.providers.find(key); p != v.providers.end()) {
    value = p->second.get();
    return true;
  }
  if (auto s = v.stored.find(key); s != v.stored.end()) {
    value = s->second;
    return true;
  }
  if (key == L"LOGINNAME") {
    value = zcwinLoginName();
    return true;
  }
  return false;
}

// Converts a buffer to the kind of the current value; false when the kinds do not fit.
bool fromResbuf(const resbuf* rb, const ZcEdVarValue& kind, ZcEdVarValue& out) {
  if (!rb) return false;
  // The case numbers are the positions in ZcEdVarValue: 0 short, 1 double, 2 string, 3 point.
  // Reordering the variant means changing them too.
  switch (kind.index()) {
    case 0:
      // A long is taken only when it fits a short: 32767 passes, 40000 is refused rather than
      // wrapped.
      if (rb->restype == RTSHORT) out = rb->resval.rint;
      else if (rb->restype == RTLONG && rb->resval.rlong >= -32768 && rb->resval.rlong <= 32767)
        out = static_cast<short>(rb->resval.rlong);
      else return false;
      return true;
    case 1:
      if (rb->restype == RTREAL || rb->restype == RTANG) out = rb->resval.rreal;
      else if (rb->restype == RTSHORT) out = static_cast<double>(rb->resval.rint);
      else return false;
      return true;
    case 2:
      if (rb->restype != RTSTR) return false;
      out = std::wstring(rb->resval.rstring ? rb->resval.rstring : L"");
      return true;
    default:
      if (rb->restype != RTPOINT && rb->restype != RT3DPOINT) return false;
      // An RTPOINT carries two coordinates, so its z is set to 0 and rpoint[2] is not read.
      out = ZcEdVarPoint{rb->resval.rpoint[0], rb->resval.rpoint[1],
                         rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0};
      return true;
  }
}

bool store(const std::wstring& key, const ZcEdVarValue& value, bool checkReadOnly) {
  Vars& v = vars();
  if (auto p = v.providers.find(key); p != v.providers.end()) {
    // An empty setter refuses the host's own writes too, whatever checkReadOnly says.
    if (!p->second.set) return false;
    return p->second.set(value);
  }
  auto s = v.stored.find(key);
  if (s == v.stored.end()) return false;
  if (checkReadOnly && v.readOnly[key]) return false;
  // Assigning another alternative would change the variable's type for good, and the typed readers
  // would no longer find theirs.
  if (s->second.index() != value.index()) return false;
  s->second = value;
  return true;
}

}  // namespace

int zcedGetVar(const wchar_t* name, resbuf* result) {
  ZcEdVarValue value;
  if (!result || !lookup(upper(name), value)) return RTERROR;
  std::visit(
      [result](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, short>) {
          result->restype = RTSHORT;
          result->resval.rint = v;
        } else if constexpr (std::is_same_v<T, double>) {
          result->restype = RTREAL;
          result->resval.rreal = v;
        } else if constexpr (std::is_same_v<T, std::wstring>) {
          result->restype = RTSTR;
          result->resval.rstring = zcutNewString(v.c_str());
        } else {
          result->restype = RT3DPOINT;
          for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = v[i];
        }
      },
      value);
  return RTNORM;
}

int zcedSetVar(const wchar_t* name, const resbuf* value) {
  std::wstring key = upper(name);
  ZcEdVarValue current, converted;
  // The current value is read just for its kind, which decides how the buffer is converted. A null
  // buffer fails in fromResbuf.
  if (!lookup(key, current) || !fromResbuf(value, current, converted)) return RTERROR;
  return store(key, converted, /*checkReadOnly=*/true) ? RTNORM : RTERROR;
}

void zcedRegisterVarProvider(const std::wstring& name, ZcEdVarProvider provider) {
  // Registering a name again replaces the earlier provider.
  vars().providers[upper(name.c_str())] = std::move(provider);
}

template <typename T>
static T typedVar(const wchar_t* name) {
  ZcEdVarValue value;
  bool found = lookup(upper(name), value);
  ZC_ED_ASSERT(found && std::holds_alternative<T>(value));
  // If execution goes on after the assert, the caller gets 0, 0.0, an empty string or the origin.
  if (!found || !std::holds_alternative<T>(value)) return T{};
  return std::get<T>(value);
}

short zcedVarShort(const wchar_t* name) { return typedVar<short>(name); }
double zcedVarReal(const wchar_t* name) { return typedVar<double>(name); }
std::wstring zcedVarString(const wchar_t* name) { return typedVar<std::wstring>(name); }
ZcEdVarPoint zcedVarPoint(const wchar_t* name) { return typedVar<ZcEdVarPoint>(name); }

void zcedSetVarValue(const wchar_t* name, const ZcEdVarValue& value) {
  bool ok = store(upper(name), value, /*checkReadOnly=*/false);
  ZC_ED_ASSERT(ok);
  (void)ok;
}

void zcedResetSysVars() { vars().reset(); }
