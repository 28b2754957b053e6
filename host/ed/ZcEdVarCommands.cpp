// ZcEdVarCommands.cpp: SETVAR — a system variable read and given a new value on the command line, as
// typed (an integer, a real, a text or a point by the variable's type); Enter keeps the value.
#include <cwchar>
#include <string>

#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/ed/ZcEdInput.h"
#include "host/ed/ZcEdInputParse.h"
#include "host/ed/ZcEdVars.h"
#include "host/rx/ZcEdCommandStack.h"

namespace {

std::wstring shown(const resbuf& value) {
  switch (value.restype) {
    case RTSHORT:
      return std::to_wstring(value.resval.rint);
    case RTREAL: {
      wchar_t text[64];
      std::swprintf(text, 64, L"%.6g", value.resval.rreal);
      return text;
    }
    case RTSTR:
      return value.resval.rstring ? value.resval.rstring : L"";
    default: {
      wchar_t text[128];
      std::swprintf(text, 128, L"%.6g,%.6g,%.6g", value.resval.rpoint[0], value.resval.rpoint[1],
                    value.resval.rpoint[2]);
      return text;
    }
  }
}

// The typed answer as a value of the variable's type; false when it does not read as one.
bool typed(const std::wstring& answer, short type, resbuf& value) {
  value.restype = type;
  switch (type) {
    case RTSHORT: {
      int n = 0;
      if (!zcedParseInt(answer, n) || n < -32768 || n > 32767) return false;
      value.resval.rint = static_cast<short>(n);
      return true;
    }
    case RTREAL:
      return zcedParseReal(answer, value.resval.rreal);
    case RTSTR:
      value.resval.rstring = zcutNewString(answer.c_str());
      return true;
    default: {
      ads_point none{0, 0, 0};
      return zcedParsePoint(answer, none, value.resval.rpoint);
    }
  }
}

void setvarCommand() {
  std::wstring name;
  if (zcedGetString(0, L"\nEnter variable name: ", name) != RTNORM || name.empty()) return;
  resbuf current{};
  if (zcedGetVar(name.c_str(), &current) != RTNORM) {
    zcutPrintf(L"\nUnknown variable name.");
    zcedSetCommandResult(RTERROR);
    return;
  }
  const std::wstring now = shown(current);
  if (current.restype == RTSTR) delete[] current.resval.rstring;
  std::wstring answer;
  const std::wstring prompt = L"\nEnter new value for " + name + L" <" + now + L">: ";
  if (zcedGetString(1, prompt.c_str(), answer) != RTNORM || zcedTrim(answer).empty()) return;
  resbuf value{};
  const bool read = typed(std::wstring(zcedTrim(answer)), current.restype, value);
  const bool set = read && zcedSetVar(name.c_str(), &value) == RTNORM;
  if (value.restype == RTSTR) delete[] value.resval.rstring;
  if (set) return;
  zcutPrintf(read ? L"\n%ls cannot be set." : L"\nInvalid value for %ls.", name.c_str());
  zcedSetCommandResult(RTERROR);
}

}  // namespace

namespace zced_kit {

void registerVarCommands(ZcEdCommandStack* stack) {
  stack->addCommand(kZcEdHostGroup, L"SETVAR", L"SETVAR", 0, setvarCommand);
}

}  // namespace zced_kit
