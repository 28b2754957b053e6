// ZcEdDrawCommands.cpp: LINE, PLINE (with tangent arcs), ARC (three points), CIRCLE, SPLINE (fit points),
// POINT, TEXT and -LAYER, as a pattern maker draws with them.
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/db/ZcDbArc.h"
#include "host/db/ZcDbCircle.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbLayerTableRecord.h"
#include "host/db/ZcDbLine.h"
#include "host/db/ZcDbPoint.h"
#include "host/db/ZcDbPolyline.h"
#include "host/db/ZcDbSpline.h"
#include "host/db/ZcDbSymbolTable.h"
#include "host/db/ZcDbText.h"
#include "host/ed/ZcEdCommand.h"
#include "host/ed/ZcEdCommandKit.h"
#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdEntityIndex.h"
#include "host/ed/ZcEdHostCommands.h"
#include "host/ed/ZcEdInput.h"
#include "host/ed/ZcEdVars.h"
#include "host/rx/ZcEdCommandStack.h"

namespace {

using namespace zced_kit;
constexpr double kPi = std::numbers::pi;

// An entity that cannot be opened for writing is left as it is, without a message.
void eraseEntity(const ZcDbObjectId& id) {
  ZcDbObject* obj = nullptr;
  if (zcdbOpenObject(obj, id, ZcDb::kForWrite) != Zcad::eOk) return;
  obj->erase();
  obj->close();
}

// Each segment becomes its own line in model space as soon as its end is known, so Undo has to
// erase an entity. `made` and `starts` grow and shrink together: the last start is where the pen
// returns when the last line is undone.
void lineCommand() {
  ads_point first, from, to;
  if (zcedGetPoint(nullptr, L"\nSpecify first point: ", first) != RTNORM) return;
  std::copy(first, first + 3, from);
  std::vector<ZcDbObjectId> made;
  std::vector<std::array<double, 3>> starts;
  for (;;) {
    // Close is offered from two segments on, the fewest that a third can close into a triangle.
    zcedInitGet(0, made.size() >= 2 ? L"Close Undo" : L"Undo");
    int rc = zcedGetPoint(from, made.size() >= 2 ? L"\nSpecify next point or [Close/Undo]: "
                                                 : L"\nSpecify next point or [Undo]: ", to);
    if (rc == RTCAN) return cancelled();
    if (rc == RTNONE) return;
    std::wstring option;
    if (rc == RTKWORD) zcedGetInput(option);
    if (option == L"Undo") {
      // With nothing left to undo, the prompt comes again from the first point.
      if (made.empty()) continue;
      eraseEntity(made.back());
      made.pop_back();
      // After A-B-C the starts are A and B: Undo erases the line B-C and draws on from B.
      std::copy(starts.back().begin(), starts.back().end(), from);
      starts.pop_back();
      continue;
    }
    // Close supplies the first point as the end, and the segment is then added like any other.
    if (option == L"Close") std::copy(first, first + 3, to);
    made.push_back(addToModelSpace(new ZcDbLine(toPoint(from), toPoint(to))));
    starts.push_back({from[0], from[1], from[2]});
    std::copy(to, to + 3, from);
    if (option == L"Close") return;
  }
}

// The bulge of a tangent arc leaving `from` along `tangent` and ending at `to`.
double tangentBulge(const ZcGePoint2d& from, double tangent, const ZcGePoint2d& to) {
  double chord = std::atan2(to.y - from.y, to.x - from.x);
  // The remainder brings the difference into -pi to pi, so the arc turns the short way from the
  // tangent and its sign gives the side. From (0,0) along angle 0 to (1,1) the chord is at 45
  // degrees, the included angle is 90, and the bulge is tan(22.5 degrees), about 0.414.
  double half = std::remainder(chord - tangent, 2 * kPi);  // half the included angle, signed
  return std::tan(half / 2.0);
}

// The polyline is built in memory and reaches model space only at the end, so every way out before
// that must delete it. The bulge of a segment is kept at the vertex where the segment starts.
void plineCommand() {
  ads_point start;
  if (zcedGetPoint(nullptr, L"\nSpecify start point: ", start) != RTNORM) return;
  auto* pl = new ZcDbPolyline();
  pl->addVertexAt(0, ZcGePoint2d(start[0], start[1]));
  bool arcs = false;
  double tangent = 0.0;  // direction at the last vertex
  // One direction per vertex, in step with the polyline, so that Undo can go back to an earlier
  // one. The first is 0: an arc drawn as the first segment leaves along the positive x axis.
  std::vector<double> tangents{tangent};
  for (;;) {
    unsigned n = pl->numVerts();
    zcedInitGet(0, arcs ? L"Line Close Undo" : L"Arc Close Undo");
    ZcGePoint2d last;
    pl->getPointAt(n - 1, last);
    ads_point from = {last.x, last.y, 0}, to;
    int rc = zcedGetPoint(from, arcs ? L"\nSpecify endpoint of arc or [Line/Close/Undo]: "
                                     : L"\nSpecify next point or [Arc/Close/Undo]: ", to);
    if (rc == RTCAN) {
      delete pl;
      return cancelled();
    }
    std::wstring option;
    if (rc == RTKWORD) zcedGetInput(option);
    // Enter ends the polyline open and Close ends it closed; both add it only if it has at least
    // two vertices.
    if (rc == RTNONE || option == L"Close") {
      if (option == L"Close" && n >= 2) {
        if (arcs) {
          ZcGePoint2d p0;
          pl->getPointAt(0, p0);
          // The closing segment starts at the last vertex and ends at vertex 0, so its bulge goes
          // to vertex n - 1.
          pl->setBulgeAt(n - 1, tangentBulge(last, tangent, p0));
        }
        pl->setClosed(true);
      }
      if (n >= 2) addToModelSpace(pl);
      else delete pl;
      return;
    }
    // Switching the mode adds no vertex and keeps the tangent, so an arc after a line continues in
    // the line's direction.
    if (option == L"Arc" || option == L"Line") {
      arcs = option == L"Arc";
      continue;
    }
    if (option == L"Undo") {
      // The start point is never removed, so numVerts() stays at least 1 and n - 1 is a valid
      // index.
      if (n > 1) {
        pl->removeVertexAt(n - 1);
        // The vertex that is last again still holds the bulge of the removed segment; left there,
        // it would bend a straight closing segment.
        pl->setBulgeAt(n - 2, 0.0);
        tangents.pop_back();
        tangent = tangents.back();
      }
      continue;
    }
    ZcGePoint2d next(to[0], to[1]);
    double bulge = arcs ? tangentBulge(last, tangent, next) : 0.0;
    // Set before the new vertex is added: n - 1 is the vertex this segment leaves from. A line
    // writes 0.
    pl->setBulgeAt(n - 1, bulge);
    pl->addVertexAt(n, next);
    double chord = std::atan2(next.y - last.y, next.x - last.x);
    // 2 * atan(bulge) is the half angle. In the example of a 90 degree arc from (0,0) to (1,1),
    // chord 45 plus 45 gives a tangent of 90 degrees, straight up.
    tangent = arcs ? chord + 2.0 * std::atan(bulge) : chord;  // an arc ends turned by its half angle again
    tangents.push_back(tangent);
  }
}

// The circle through three points; false when they lie on a line.
bool circleThrough(const ads_point a, const ads_point b, const ads_point c, double& cx, double& cy, double& r) {
  // d is four times the signed area of the triangle, so it nears zero as the points line up, and
  // cx and cy divide by it. For (1,0), (0,1), (-1,0) it is 4, and the centre comes out as (0,0)
  // with radius 1. Only x and y count; on false the outputs are not written.
  double d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]));
  if (std::fabs(d) < 1e-12) return false;
  double a2 = a[0] * a[0] + a[1] * a[1], b2 = b[0] * b[0] + b[1] * b[1], c2 = c[0] * c[0] + c[1] * c[1];
  cx = (a2 * (b[1] - c[1]) + b2 * (c[1] - a[1]) + c2 * (a[1] - b[1])) / d;
  cy = (a2 * (c[0] - b[0]) + b2 * (a[0] - c[0]) + c2 * (b[0] - a[0])) / d;
  r = std::hypot(a[0] - cx, a[1] - cy);
  return true;
}

// The arc is stored by centre, radius and two angles, so the order in which the points were picked
// survives only in the choice of start and end.
void arcCommand() {
  ads_point a, b, c;
  if (zcedGetPoint(nullptr, L"\nSpecify start point of arc: ", a) != RTNORM) return;
  if (zcedGetPoint(a, L"\nSpecify second point of arc: ", b) != RTNORM) return cancelled();
  if (zcedGetPoint(b, L"\nSpecify end point of arc: ", c) != RTNORM) return cancelled();
  double cx, cy, r;
  if (!circleThrough(a, b, c, cx, cy, r)) return (void)zcutPrintf(L"\nThe points lie on a line: no arc.");
  double sa = std::atan2(a[1] - cy, a[0] - cx), sb = std::atan2(b[1] - cy, b[0] - cx),
         sc = std::atan2(c[1] - cy, c[0] - cx);
  // The turn from one angle to another, counterclockwise, from 0 up to 2 pi. Two atan2 results
  // differ by at most 2 pi, so adding 4 pi keeps fmod's operand positive.
  auto ccw = [](double from, double to) { return std::fmod(to - from + 4 * kPi, 2 * kPi); };
  bool counterClockwise = ccw(sa, sb) < ccw(sa, sc);  // the second point lies on the way from a to c
  // With a at 0, b at 90 and c at 180 degrees, 90 < 180 keeps a as the start. With b at -90 the
  // turn to b is 270, more than 180, so the ends are swapped and the arc runs from 180 through 270
  // to 0, still passing b.
  double start = counterClockwise ? sa : sc, end = counterClockwise ? sc : sa;
  // The arc lies flat at the height of the start point; the z of the other two points is not used.
  addToModelSpace(new ZcDbArc(ZcGePoint3d(cx, cy, a[2]), r, start, end));
}

void circleCommand() {
  ads_point c;
  if (zcedGetPoint(nullptr, L"\nSpecify center point for circle: ", c) != RTNORM) return;
  // The flags make the next prompt refuse zero, a negative distance and an empty answer, so a
  // circle is made only with a positive radius.
  zcedInitGet(RSG_NOZERO | RSG_NONEG | RSG_NONULL, nullptr);
  ads_real r = 0;
  if (zcedGetDist(c, L"\nSpecify radius of circle: ", &r) != RTNORM) return cancelled();
  addToModelSpace(new ZcDbCircle(toPoint(c), ZcGeVector3d::kZAxis, r));
}

void splineCommand() {
  ZcGePoint3dArray fit;
  ads_point p, last;
  if (zcedGetPoint(nullptr, L"\nSpecify first point: ", p) != RTNORM) return;
  fit.append(toPoint(p));
  std::copy(p, p + 3, last);
  for (;;) {
    int rc = zcedGetPoint(last, L"\nEnter next point: ", p);
    if (rc == RTCAN) return cancelled();
    // Enter, like any other answer that is not a point, ends the list; only a cancel throws the
    // points away.
    if (rc != RTNORM) break;
    fit.append(toPoint(p));
    std::copy(p, p + 3, last);
  }
  // Nothing was allocated or added so far, so leaving here needs no cleanup.
  if (fit.length() < 2) return (void)zcutPrintf(L"\nA spline needs two points at least.");
  addToModelSpace(new ZcDbSpline(fit));
}

void pointCommand() {
  ads_point p;
  if (zcedGetPoint(nullptr, L"\nSpecify a point: ", p) != RTNORM) return;
  addToModelSpace(new ZcDbPoint(toPoint(p)));
}

// TEXTSIZE supplies the default height and takes over a height that is entered, so the next TEXT
// offers it. That happens right at the height prompt and stays even if the command is cancelled
// later.
void textCommand() {
  ads_point p;
  if (zcedGetPoint(nullptr, L"\nSpecify start point of text: ", p) != RTNORM) return;
  double height = zcedVarReal(L"TEXTSIZE");
  wchar_t prompt[80];
  swprintf(prompt, 80, L"\nSpecify height <%g>: ", height);
  // Empty input is allowed here, unlike at the radius prompt of CIRCLE, because it means the
  // height shown in the brackets.
  zcedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  int rc = zcedGetDist(p, prompt, &height);
  if (rc == RTCAN) return cancelled();
  if (rc == RTNONE) height = zcedVarReal(L"TEXTSIZE");
  else zcedSetVarValue(L"TEXTSIZE", height);
  double angle = 0.0;
  rc = zcedGetAngle(p, L"\nSpecify rotation angle of text <0>: ", &angle);
  if (rc == RTCAN) return cancelled();
  if (rc == RTNONE) angle = 0.0;
  std::wstring text;
  // The 1 lets the answer contain spaces; without it a space would end the text.
  if (zcedGetString(1, L"\nEnter text: ", text) != RTNORM) return cancelled();
  if (text.empty()) return;
  // The drawing is needed from here on, for its text style and as the place the text goes to.
  ZcDbDatabase* db = requireDrawing();
  if (!db) return;
  addToModelSpace(new ZcDbText(toPoint(p), text.c_str(), db->textstyle(), height, angle));
}

// Changes one layer; answers false when the layer does not exist.
template <class F>
bool withLayer(ZcDbDatabase* db, const std::wstring& name, F&& change) {
  ZcDbLayerTableRecord* layer = nullptr;
  // A name without a layer makes the open fail, so `change` runs only on a record that is open for
  // writing.
  if (zcdbOpenObject(layer, db->layerId(name.c_str()), ZcDb::kForWrite) != Zcad::eOk) return false;
  change(layer);
  layer->close();
  return true;
}

// A name as the command line shows it: control characters in caret notation, a long name cut short.
std::wstring shownName(const std::wstring& name) {
  std::wstring shown;
  for (wchar_t c : name) {
    // Tested before each character, so a name of exactly 40 plain characters is shown whole and
    // the dots appear only when more follows. A caret pair counts as two and may bring the text to
    // 41.
    if (shown.size() >= 40) return shown + L"...";
    // Adding 64 gives the letter of the control key: a tab, 9, is shown as ^I.
    if (c < 32) shown += {L'^', static_cast<wchar_t>(c + 64)};
    else shown += c;
  }
  return shown;
}

// Empty when the record cannot be opened.
std::wstring layerNameOf(const ZcDbObjectId& id) {
  ZcDbLayerTableRecord* layer = nullptr;
  if (zcdbOpenObject(layer, id, ZcDb::kForRead) != Zcad::eOk) return L"";
  std::wstring name = layer->getName();
  layer->close();
  return name;
}

// Make (and New): the layer unless it is there; Make also sets it current. A name the drawing cannot take
// makes nothing, and the message says why and which layer stays current.
void makeLayer(ZcDbDatabase* db, const std::wstring& name, bool makeCurrent) {
  // The name is checked before the database is asked to add it. A faulty name and a refused
  // addition both end as a null id, so one message serves both; the fault text completes the
  // sentence after "it".
  std::wstring fault = zcdbSymbolNameFault(name.c_str(), /*allowAnonymousStar=*/false);
  ZcDbObjectId id = fault.empty() ? db->getOrCreateLayer(name.c_str()) : ZcDbObjectId();
  if (id.isNull()) {
    zcutPrintf(L"\nInvalid layer name \"%ls\": it %ls. No layer was made; the current layer is still \"%ls\".",
               shownName(name).c_str(), fault.empty() ? L"cannot be added" : fault.c_str(),
               layerNameOf(db->clayer()).c_str());
    zcedSetCommandResult(RTERROR);
    return;
  }
  if (makeCurrent) db->setClayer(id);
}

// Options are asked for again and again until Enter or a cancel. Changes are made as each option
// is answered, so leaving later does not hold them back.
void layerCommand() {
  ZcDbDatabase* db = requireDrawing();
  if (!db) return;
  for (;;) {
    // The capitals are the shortest accepted form: LOck needs "LO". The comparisons below rely on
    // the exact spelling in this list.
    zcedInitGet(0, L"? Make Set New ON OFF Color Freeze Thaw LOck Unlock");
    std::wstring option;
    int rc = zcedGetKword(L"\nEnter an option [?/Make/Set/New/ON/OFF/Color/Freeze/Thaw/LOck/Unlock]: ", option);
    if (rc == RTCAN) return cancelled();
    if (rc != RTNORM) return;
    if (option == L"?") {
      ZcDbLayerTable* table = nullptr;
      if (db->getLayerTable(table, ZcDb::kForRead) != Zcad::eOk) continue;
      ZcDbSymbolTableIterator* it = nullptr;
      if (table->newIterator(it) == Zcad::eOk) {
        for (; !it->done(); it->step()) {
          ZcDbLayerTableRecord* rec = nullptr;
          // An unreadable record is skipped; the step in the loop header still moves the iterator
          // on.
          if (it->getRecord(rec, ZcDb::kForRead) != Zcad::eOk) continue;
          zcutPrintf(L"\n  %ls  %d%ls", rec->getName(), rec->color().colorIndex(), rec->isOff() ? L"  off" : L"");
          rec->close();
        }
        // newIterator hands the iterator over to the caller, while the table and its records are
        // closed rather than deleted.
        delete it;
      }
      table->close();
      continue;
    }
    short colour = 0;
    if (option == L"Color") {
      int index = 0;
      zcedInitGet(RSG_NONULL, nullptr);
      if (zcedGetInt(L"\nEnter color name or number (1-255): ", &index) != RTNORM) return cancelled();
      // 0 and 256 are refused and lead back to the option prompt, before layer names are asked
      // for.
      if (index < 1 || index > 255) {
        zcutPrintf(L"\nColor number must be between 1 and 255.");
        continue;
      }
      colour = static_cast<short>(index);
    }
    std::wstring names;
    if (zcedGetString(1, L"\nEnter name list of layer(s): ", names) != RTNORM) return cancelled();
    // Several layers may be named at once, separated by commas.
    for (size_t start = 0; start <= names.size();) {
      size_t comma = names.find(L',', start);
      std::wstring name = names.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
      // Without a further comma, start moves past size() and ends the loop. "A,,B" gives "A", an
      // empty piece that is skipped, and "B". Spaces around a comma stay part of the name.
      start = comma == std::wstring::npos ? names.size() + 1 : comma + 1;
      if (name.empty()) continue;
      if (option == L"Make" || option == L"New") {
        // Make goes through the whole list, so the last layer that could be made or found ends up
        // current.
        makeLayer(db, name, /*makeCurrent=*/option == L"Make");
        continue;
      }
      // Checked for each name on its own: an unknown layer is reported and the rest of the list is
      // still handled.
      if (db->layerId(name.c_str()).isNull()) {
        zcutPrintf(L"\nCannot find layer \"%ls\".", shownName(name).c_str());
        continue;
      }
      if (option == L"Set") db->setClayer(db->layerId(name.c_str()));
      // At most one of the tests matches, as `option` holds a single keyword. The result can be
      // ignored because the name was looked up just above.
      withLayer(db, name, [&](ZcDbLayerTableRecord* l) {
        if (option == L"ON") l->setIsOff(false);
        if (option == L"OFF") l->setIsOff(true);
        if (option == L"Freeze") l->setIsFrozen(true);
        if (option == L"Thaw") l->setIsFrozen(false);
        if (option == L"LOck") l->setIsLocked(true);
        if (option == L"Unlock") l->setIsLocked(false);
        if (option == L"Color") l->setColor(ZcCmColor::fromIndex(colour));
      });
    }
  }
}

}  // namespace

namespace zced_kit {

// Stands outside the unnamed namespace so that other sources can call it; the command functions
// stay private to this one and are reached through the pointers handed over here.
void registerDrawCommands(ZcEdCommandStack* stack) {
  stack->addCommand(kZcEdHostGroup, L"LINE", L"LINE", 0, lineCommand);
  stack->addCommand(kZcEdHostGroup, L"PLINE", L"PLINE", 0, plineCommand);
  stack->addCommand(kZcEdHostGroup, L"ARC", L"ARC", 0, arcCommand);
  stack->addCommand(kZcEdHostGroup, L"CIRCLE", L"CIRCLE", 0, circleCommand);
  stack->addCommand(kZcEdHostGroup, L"SPLINE", L"SPLINE", 0, splineCommand);
  stack->addCommand(kZcEdHostGroup, L"POINT", L"POINT", 0, pointCommand);
  stack->addCommand(kZcEdHostGroup, L"TEXT", L"TEXT", 0, textCommand);
  stack->addCommand(kZcEdHostGroup, L"-LAYER", L"-LAYER", 0, layerCommand);
}

}  // namespace zced_kit
