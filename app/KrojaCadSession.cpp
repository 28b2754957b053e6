// KrojaCadSession.cpp: the steps of a run, each reporting its failure on the command line.
#include "app/KrojaCadSession.h"

#include <unistd.h>

#include <memory>

#include "app/KrojaCadServe.h"
#include "app/LineInputs.h"
#include "host/db/ZcDbDatabase.h"
#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdDocManager.h"
#include "host/ed/ZcEdEnv.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/ed/ZcEdTracking.h"
#include "host/render/ZcRender.h"
#include "host/rx/ZcRxDynamicLinker.h"
#include "host/win/WinFiles.h"
#include "host/win/WinRegistry.h"
#include "host/win/WinResources.h"

namespace {

// Runs one session in order: language, environment file and host commands, then the drawing, the
// module, the command line, and last the save and the picture. Only a drawing that cannot be
// opened ends the run early. Later failures are printed and gathered in one flag that becomes the
// exit code, so a module that does not load still leaves a usable command line. The steps reach
// the current drawing through the host's document manager and do not pass it to each other.
constexpr const wchar_t* kInstallKey = L"SOFTWARE\\KALVORY\\Kroja\\2017\\Kroja";
constexpr const wchar_t* kModuleFile = L"Module_KrojaPL.zrx";

std::wstring modulePath(const std::wstring& folder) { return folder + L"/" + kModuleFile; }

bool openOrCreate(const KrojaCadOptions& o) {
  if (o.drawing.empty()) {
    zcDocManagerPtr()->newDocument();
    return true;
  }
  std::wstring path = zcwinFromUtf8(o.drawing), error;
  // The message from openDocument is preferred when it gives one; the text of the status code
  // stands in when error stays empty.
  Zcad::ErrorStatus es = zcDocManagerPtr()->openDocument(path.c_str(), &error);
  if (es == Zcad::eOk) return true;
  zcutPrintf(L"\nCannot open \"%ls\": %ls\n", path.c_str(), error.empty() ? zcadErrorStatusText(es) : error.c_str());
  return false;
}

bool loadModule() {
  ZcRxDynamicLinker* linker = zcrxDynamicLinker();
  // Set before loadModule so that what the linker reports during the load already reaches the
  // command line.
  linker->setPrinter([](const std::wstring& text) { zcutPrintf(L"\n%ls", text.c_str()); });
  std::wstring path = modulePath(krojaInstallFolder());
  if (linker->loadModule(path.c_str(), /*printit=*/true)) return true;
  zcutPrintf(L"\nThe module \"%ls\" could not be loaded.", path.c_str());
  return false;
}

// ok is only ever lowered here, so an earlier module failure still gives exit code 1 after a
// command line that went well. --serve brings its own input and loop and returns early; otherwise
// a script is preferred to standard input, and isatty decides between line editing and plain
// reading.
void runCommandLine(const KrojaCadOptions& o, bool& ok) {
  if (o.serve) {
    ok = runServedCommandLine(o) && ok;
    return;
  }
  std::unique_ptr<ZcEdInputSource> source;
  if (!o.script.empty()) {
    auto script = std::make_unique<ScriptInput>();
    if (!script->load(zcwinFromUtf8(o.script))) {
      zcutPrintf(L"\nCannot read the script \"%ls\".\n", zcwinFromUtf8(o.script).c_str());
      ok = false;
      return;
    }
    source = std::move(script);
  } else if (isatty(STDIN_FILENO)) {
    source = std::make_unique<TerminalInput>();
  } else {
    source = std::make_unique<StreamInput>();
  }
  // The scope is given a plain pointer, so source is declared first: it is destroyed after the
  // scope that refers to it.
  ZcEdInputScope scope(source.get());
  // The terminal's input ending (Ctrl-D, the session closed) is a QUIT: a changed drawing is asked about,
  // and Cancel goes back to the command line. A script or pipe that ends asks nothing: its drawing is kept
  // only through --save.
  do {
    // The condition is tested from left to right: after a QUIT, or with a source that is not
    // interactive, the question about saving is not asked and the loop ends. With the terminal, a
    // false answer runs the command loop again.
    zcedCommandLoop();
  } while (!zcedQuitRequested() && source->isInteractive() && !zcedAskToSaveChanges());
  zcedWrite(L"\n");
}

bool saveDrawing(const std::string& target) {
  std::wstring path = zcwinFromUtf8(target);
  Zcad::ErrorStatus es = zcDocManagerPtr()->saveDocument(path.c_str());
  if (es == Zcad::eOk) return true;
  zcutPrintf(L"Cannot save \"%ls\": %ls\n", path.c_str(), zcadErrorStatusText(es));
  return false;
}

// Draws the drawing that is current at the moment of the call, which lets it serve both --render
// at the end and the snapshots taken while a command is running.
bool renderDrawing(const std::string& target) {
  std::wstring path = zcwinFromUtf8(target);
  Zcad::ErrorStatus es = zcrenderDrawing(zcedCurDwg(), path.c_str());
  if (es == Zcad::eOk) return true;
  zcutPrintf(L"Cannot render \"%ls\": %ls\n", path.c_str(), zcadErrorStatusText(es));
  return false;
}

// "render FILE" in tracking input: the drawing as shown mid-drag.
bool renderSnapshot(const wchar_t* path) { return renderDrawing(zcwinToUtf8(path)); }

}  // namespace

std::wstring krojaInstallFolder() {
  std::wstring folder = zcwinRegGetString(HKEY_LOCAL_MACHINE, kInstallKey, L"Path");
  if (!folder.empty() && zcwinFileExists(modulePath(folder).c_str())) return folder;
  folder = zcwinFromUtf8(KROJA_BUILD_INSTALL_DIR);
  zcwinRegSetString(HKEY_LOCAL_MACHINE, kInstallKey, L"Path", folder);
  return folder;
}

int runKrojaCad(const KrojaCadOptions& o) {
  if (!o.lang.empty()) zcrxSetLanguage(zcwinFromUtf8(o.lang).c_str());
  std::wstring registry = zcwinRegistryPath();
  // The environment file goes beside the registry file: "/home/u/registry.txt" gives
  // "/home/u/environment.txt", and a path without a slash gives "./environment.txt".
  size_t slash = registry.find_last_of(L"/\\");
  zcedSetEnvFile((slash == std::wstring::npos ? std::wstring(L".") : registry.substr(0, slash)) + L"/environment.txt");
  zcedRegisterHostCommands();
  // Every saved drawing carries a fresh preview of itself.
  zcDocManagerPtr()->setBeforeSave([](ZcDbDatabase* db) { zcrenderUpdateThumbnail(db); });
  zcedSetTrackingSnapshotWriter(renderSnapshot);
  if (!openOrCreate(o)) return 1;
  bool ok = loadModule();
  runCommandLine(o, ok);
  // The call stands before "&& ok" so that the save is tried even after an earlier failure; with
  // ok first, a module that did not load would skip it. The picture below follows the same rule.
  if (!o.save.empty()) ok = saveDrawing(o.save) && ok;
  if (!o.render.empty()) ok = renderDrawing(o.render) && ok;
  zcrxDynamicLinker()->unloadAll();
  zcDocManagerPtr()->leaveDocumentForExit();
  return ok ? 0 : 1;
}
