// KrojaCadE2ETest.cpp: krojacad as a user runs it — a script that draws, saves and renders — with a
// temporary registry and user folder; the saved drawing must open and audit clean in an outside reader.
#include "KrojaCadRun.h"
#include "PictureColours.h"

namespace {

TEST_F(KrojaCadRun, ScriptDrawsSavesAndRenders) {
  std::string out;
  fs::path dxf = dir_ / "front.dxf", png = dir_ / "front.png", svg = dir_ / "front.svg";
  std::string script = (source_ / "examples" / "front-piece.scr").string();
  ASSERT_EQ(run("--script '" + script + "' --save '" + dxf.string() + "' --render '" + png.string() + "'", out), 0)
      << out;
  EXPECT_NE(out.find("Kroja Module: Kroja Version: 2017.0.3 released: Jan 31 2017 ."), std::string::npos) << out;
  EXPECT_NE(out.find("Command: PLINE"), std::string::npos) << out;
  std::string check = outsideCheck(dxf);
  EXPECT_NE(check.find("errors 0"), std::string::npos) << check;
  for (const char* kind : {"LWPOLYLINE", "LINE", "CIRCLE", "TEXT"}) EXPECT_NE(check.find(kind), std::string::npos) << check;
  EXPECT_NE(readAll(dxf).find("THUMBNAILIMAGE"), std::string::npos) << "the saved drawing has no preview";
  // The picture shows the piece: drawn in its layer's blue on white paper, the piece taller than wide.
  PictureColours picture = pictureColours(png);
  ASSERT_TRUE(picture.read);
  EXPECT_GT(picture.blue, 5000) << "blue pixels";
  EXPECT_LT(picture.red + picture.green + picture.other, picture.blue / 10) << "pixels neither white nor blue";
  EXPECT_GT(picture.white, 20 * picture.blue);
  EXPECT_GT(picture.bottom - picture.top, picture.right - picture.left);

  // The saved drawing opens again; a second run adds to it, makes the outline a piece, and writes SVG.
  fs::path more = dir_ / "more.scr";
  std::ofstream(more) << "ERASE\n110,200\n\nU\nPOINT\n5,5\nKroja:Form\n0,100\n\nFront\n_Single\n";
  ASSERT_EQ(run("'" + dxf.string() + "' --script '" + more.string() + "' --save '" + dxf.string() + "' --render '" +
                    svg.string() + "' --lang en",
                out),
            0)
      << out;
  check = outsideCheck(dxf);
  EXPECT_NE(check.find("errors 0"), std::string::npos) << check;
  EXPECT_NE(check.find("POINT"), std::string::npos) << check;
  EXPECT_NE(check.find("LWPOLYLINE LINE CIRCLE"), std::string::npos) << check;  // the erased grain line came back
  const std::string groups = runShell("/usr/bin/python3 -c \"import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
                                      "print(' '.join(n for n, g in d.groups)); print('Front' in d.rootdict['Kroja'])\" '" +
                                      dxf.string() + "' 2>&1");
  EXPECT_NE(groups.find("Front|0"), std::string::npos) << groups << out;  // the piece made by the module
  EXPECT_NE(groups.find("True"), std::string::npos) << groups;           // and its record
  EXPECT_NE(readAll(svg).find("<svg"), std::string::npos);
}

// A mixed drawing written by the outside library, opened and saved untouched: every entity comes back with
// its handle, kind, layer and geometry (splines read with fit points only stay so).
TEST_F(KrojaCadRun, OpenAndSaveKeepEveryEntity) {
  const fs::path opened = dir_ / "mixed.dxf", saved = dir_ / "saved.dxf", empty = dir_ / "empty.scr";
  std::string made = runShell("/usr/bin/python3 '" + (source_ / "bench" / "db" / "mixed_drawing.py").string() + "' '" +
                              opened.string() + "' 1200 2>&1");
  ASSERT_TRUE(fs::exists(opened)) << made;
  std::ofstream(empty) << "";
  std::string out;
  ASSERT_EQ(run("'" + opened.string() + "' --script '" + empty.string() + "' --save '" + saved.string() + "'", out), 0)
      << out;
  EXPECT_EQ(runShell("/usr/bin/python3 '" + (source_ / "tests" / "e2e" / "same_entities.py").string() + "' '" +
                     opened.string() + "' '" + saved.string() + "' 2>&1"),
            "compared 1200\n");
}

// At a terminal (a pseudo-terminal here): Tab completes a command name; the end of input (Ctrl-D) asks about
// the changed drawing, Cancel goes back to the command line, and No ends the program.
constexpr const char* kTerminal = R"(
import os, pty, select, sys, time
pid, fd = pty.fork()
if pid == 0:
    # A terminal that names its kind, as a user's does (runners often set none, and the line editor then
    # edits as on a dumb one).
    os.execve(sys.argv[1], [sys.argv[1], '--lang', 'en'], dict(os.environ, TERM='xterm'))
seen = b''
# Waits for the text to appear after `start` (what was seen before the last keys does not count, or keys
# would run ahead of the program's answers to the earlier ones).
def until(text, start, seconds=20):
    global seen
    end = time.time() + seconds
    while text not in seen[start:] and time.time() < end:
        if select.select([fd], [], [], 0.2)[0]:
            try:
                seen += os.read(fd, 4096)
            except OSError:
                return
for typed, awaited in [(b'', b'Command: '), (b'POI\t5,5\r', b'Command: '), (b'\x04', b'<Yes>: '),
                       (b'C\r', b'Command: '), (b'\x04', b'<Yes>: '), (b'N\r', b'\xff')]:
    start = len(seen)
    os.write(fd, typed)
    until(awaited, start)
# Whatever happened, what was seen is printed: a program still running after its answers is ended.
end = time.time() + 10
done, status = os.waitpid(pid, os.WNOHANG)
while done == 0 and time.time() < end:
    time.sleep(0.1)
    done, status = os.waitpid(pid, os.WNOHANG)
if done == 0:
    os.kill(pid, 9)
    status = os.waitpid(pid, 0)[1]
sys.stdout.write(seen.decode(errors='replace'))
print('\nexit', os.waitstatus_to_exitcode(status), flush=True)
)";

TEST_F(KrojaCadRun, TerminalCompletesNamesAndAsksBeforeClosing) {
  const fs::path script = dir_ / "terminal.py";
  std::ofstream(script) << kTerminal;
  const std::string out =
      runShell("KROJA_REGISTRY='" + (dir_ / "registry.txt").string() + "' KROJA_APPDATA='" + (dir_ / "appdata").string() +
               "' timeout 60 /usr/bin/python3 '" + script.string() + "' '" + (build_ / "bin" / "krojacad").string() +
               "' 2>&1");
  EXPECT_NE(out.find("Specify a point: 5,5"), std::string::npos) << out;  // "POI" completed to POINT
  const size_t first = out.find("Save changes to Drawing1.dxf? [Yes/No/Cancel] <Yes>:");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find("Command:", first), std::string::npos) << out;  // Cancel: the command line again
  EXPECT_NE(out.find("Save changes to", first + 1), std::string::npos) << out;
  EXPECT_NE(out.find("exit 0"), std::string::npos) << out;
}

TEST_F(KrojaCadRun, FailuresAreReportedAndAnswered) {
  std::string out;
  EXPECT_EQ(run("--bogus", out), 2);
  EXPECT_NE(out.find("usage: krojacad"), std::string::npos);
  EXPECT_EQ(run("'" + (dir_ / "missing.dxf").string() + "'", out), 1);
  EXPECT_NE(out.find("Cannot open"), std::string::npos) << out;
  fs::path script = dir_ / "s.scr";
  std::ofstream(script) << "NOSUCHCOMMAND\n";
  EXPECT_EQ(run("--script '" + script.string() + "' --render '" + (dir_ / "x.bmp").string() + "'", out), 1);
  EXPECT_NE(out.find("Unknown command \"NOSUCHCOMMAND\"."), std::string::npos) << out;
}

}  // namespace
