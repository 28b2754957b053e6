// ZcEdFileCommands.cpp: NEW, OPEN, SAVE, QSAVE, SAVEAS, APPLOAD, QUIT (which asks about unsaved changes),
// and the menu commands MENULOAD, MENUUNLOAD and -TOOLBAR. File dialogs are headless: they take a path typed
// as the answer.
#include <string>

#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/ed/ZcEdInput.h"
#include "host/ed/ZcEdInputParse.h"
#include "host/ed/ZcEdKeywords.h"
#include "host/ed/ZcEdMenu.h"
#include "host/rx/ZcEdCommandStack.h"
#include "host/rx/ZcRxDynamicLinker.h"

namespace {

using namespace zced_kit;

// A path answer; false when cancelled or empty.
bool askPath(const wchar_t* prompt, std::wstring& path) {
  // Spaces are allowed, so an unquoted path with blanks arrives as one answer.
  int rc = zcedGetString(1, prompt, path);
  if (rc == RTCAN) {
    cancelled();
    return false;
  }
  // Names are often typed quoted (spaces in paths).
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') path = path.substr(1, path.size() - 2);
  // Enter comes back as RTNORM with empty text; it ends the command quietly, without the *Cancel*
  // message or an error result.
  return rc == RTNORM && !path.empty();
}

void newCommand() { zcDocManagerPtr()->newDocument(); }

void openCommand() {
  std::wstring path, error;
  if (!askPath(L"\nEnter name of drawing to open: ", path)) return;
  Zcad::ErrorStatus es = zcDocManagerPtr()->openDocument(path.c_str(), &error);
  if (es == Zcad::eOk) return;
  // The manager's own explanation is preferred; the general text of the status stands in when it
  // gave none.
  zcutPrintf(L"\nCannot open \"%ls\": %ls", path.c_str(), error.empty() ? zcadErrorStatusText(es) : error.c_str());
  zcedSetCommandResult(RTERROR);
}

// Reports a failure itself, both as a message and as the command result, so callers need only pass
// the answer on.
bool saveTo(const std::wstring& path) {
  Zcad::ErrorStatus es = zcDocManagerPtr()->saveDocument(path.c_str());
  if (es == Zcad::eOk) return true;
  zcutPrintf(L"\nCannot save \"%ls\": %ls", path.c_str(), zcadErrorStatusText(es));
  zcedSetCommandResult(RTERROR);
  return false;
}

// Does not use askPath, because here an empty answer is valid: Enter accepts the file name shown
// in the prompt. False means cancelled or not saved.
bool saveAs(ZcApDocument* doc) {
  std::wstring prompt = std::wstring(L"\nSave drawing as <") + doc->fileName() + L">: ";
  std::wstring path;
  int rc = zcedGetString(1, prompt.c_str(), path);
  if (rc == RTCAN) {
    cancelled();
    return false;
  }
  if (path.empty()) path = doc->fileName();
  return saveTo(path);
}

// To the drawing's own file; one that has none yet is asked for, as SAVEAS does.
bool quickSave(ZcApDocument* doc) { return doc->isNamed() ? saveTo(doc->fileName()) : saveAs(doc); }

void saveAsCommand() {
  ZcApDocument* doc = zcDocManagerPtr()->curDocument();
  // The cast to void lets the message and the return share one statement in a function that
  // returns nothing.
  if (!doc) return (void)zcutPrintf(L"\nNo drawing is open.");
  saveAs(doc);
}

// Serves both SAVE and QSAVE. The bool of quickSave can be dropped, since a failed or cancelled
// save has already set the command result.
void saveCommand() {
  ZcApDocument* doc = zcDocManagerPtr()->curDocument();
  if (!doc) return (void)zcutPrintf(L"\nNo drawing is open.");
  quickSave(doc);
}

void apploadCommand() {
  std::wstring path;
  if (!askPath(L"\nEnter the module file to load: ", path)) return;
  ZcRxDynamicLinker* linker = zcrxDynamicLinker();
  // No linker at all is reported in the same way as a module that would not load.
  if (!linker || !linker->loadModule(path.c_str(), /*printit=*/true)) {
    zcutPrintf(L"\nUnable to load \"%ls\".", path.c_str());
    zcedSetCommandResult(RTERROR);
  }
}

void quitCommand() {
  // The quit is requested only after the question about changes has been settled; Cancel or a
  // failed save leaves the program running with the drawing open.
  if (zcedAskToSaveChanges()) zcedRequestQuit();
}

void menuloadCommand() {
  std::wstring path, group;
  if (!askPath(L"\nEnter name of menu file to load: ", path)) return;
  Zcad::ErrorStatus es = zcedLoadMenuFile(path.c_str(), &group);
  if (es == Zcad::eOk) return (void)zcutPrintf(L"\nMenu group \"%ls\" loaded.", group.c_str());
  // A duplicate group gets its own message because the file itself may be sound; both failures
  // then share the RTERROR below.
  if (es == Zcad::eDuplicateKey) zcutPrintf(L"\nA menu group of that name is already loaded.");
  else zcutPrintf(L"\nUnable to load menu file \"%ls\".", path.c_str());
  zcedSetCommandResult(RTERROR);
}

void menuunloadCommand() {
  std::wstring group;
  // askPath serves for a group name too, so quotes around it are dropped and an empty answer ends
  // the command.
  if (!askPath(L"\nEnter the name of the MENUGROUP to unload: ", group)) return;
  if (zcedUnloadMenuGroup(group.c_str()) == Zcad::eOk) return (void)zcutPrintf(L"\nMenu group \"%ls\" unloaded.", group.c_str());
  zcutPrintf(L"\nMenu group \"%ls\" not found.", group.c_str());
  zcedSetCommandResult(RTERROR);
}

void toolbarCommand() {
  std::wstring name;
  if (!askPath(L"\nEnter toolbar name or [ALL]: ", name)) return;
  // Zero flags let Enter through as RTNONE, which the default in the prompt depends on.
  zcedInitGet(0, L"Show Hide");
  std::wstring option;
  int rc = zcedGetKword(L"\nEnter an option [Show/Hide] <Show>: ", option);
  if (rc == RTCAN) return cancelled();
  // Enter leaves `option` empty and counts as Show; only the keyword Hide makes this false.
  bool show = rc != RTNORM || option == L"Show";
  if (zcedShowToolbar(name.c_str(), show) != Zcad::eOk) {
    zcutPrintf(L"\nToolbar \"%ls\" not found.", name.c_str());
    zcedSetCommandResult(RTERROR);
  }
}

}  // namespace

// With no drawing or no changes it answers true at once. Otherwise it repeats the question until
// the line is a keyword, Enter, a cancel or the end of input.
bool zcedAskToSaveChanges() {
  ZcApDocument* doc = zcDocManagerPtr()->curDocument();
  if (!doc || !doc->isModified()) return true;
  static const ZcEdKeywordList kAnswers(L"Yes No Cancel");
  const std::wstring prompt = std::wstring(L"\nSave changes to ") + doc->fileName() + L"? [Yes/No/Cancel] <Yes>: ";
  for (;;) {
    std::wstring line, answer;
    // An input that has ended can answer nothing more: the changes are not saved, as at a script's end.
    if (!zcedReadLine(prompt, line)) return true;
    if (zcedIsCancel(line)) return false;
    std::wstring_view typed = zcedTrim(line);
    // Enter takes the default shown in the prompt. The matcher is tried only on text that is not
    // blank, and it fills `answer` with the keyword compared below.
    if (typed.empty()) answer = L"Yes";
    else if (!kAnswers.match(typed, answer)) {
      zcedWrite(L"\nInvalid option keyword.");
      continue;
    }
    if (answer == L"No") return true;
    if (answer == L"Cancel") return false;
    // The save decides: a drawing without a file of its own goes on to the SAVEAS prompt, and
    // Escape there returns false, so the drawing is not closed.
    return quickSave(doc);
  }
}

namespace zced_kit {

// Each command goes into the host's group, the same group that zcedRegisterHostCommands searches
// to see whether its commands are already there.
void registerFileCommands(ZcEdCommandStack* stack) {
  stack->addCommand(kZcEdHostGroup, L"NEW", L"NEW", 0, newCommand);
  stack->addCommand(kZcEdHostGroup, L"OPEN", L"OPEN", 0, openCommand);
  stack->addCommand(kZcEdHostGroup, L"SAVE", L"SAVE", 0, saveCommand);
  stack->addCommand(kZcEdHostGroup, L"QSAVE", L"QSAVE", 0, saveCommand);
  stack->addCommand(kZcEdHostGroup, L"SAVEAS", L"SAVEAS", 0, saveAsCommand);
  stack->addCommand(kZcEdHostGroup, L"APPLOAD", L"APPLOAD", 0, apploadCommand);
  stack->addCommand(kZcEdHostGroup, L"QUIT", L"QUIT", 0, quitCommand);
  stack->addCommand(kZcEdHostGroup, L"MENULOAD", L"MENULOAD", 0, menuloadCommand);
  stack->addCommand(kZcEdHostGroup, L"MENUUNLOAD", L"MENUUNLOAD", 0, menuunloadCommand);
  stack->addCommand(kZcEdHostGroup, L"-TOOLBAR", L"-TOOLBAR", 0, toolbarCommand);
}

}  // namespace zced_kit
