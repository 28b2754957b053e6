// StyleOfDrawing.cpp: reading each group of a piece and resampling its lines alike in every size.
#include "kroja_plot/StyleOfDrawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "construction/Kroja_Form.h"
#include "construction/Kroja_Parts.h"
#include "grading/GradePointBlock.h"
#include "grading/Kroja_Sizes_ZW.h"
#include "host/db/ZcDbBlockReference.h"
#include "host/db/ZcDbBlockTableRecord.h"
#include "host/db/ZcDbLeader.h"
#include "kroja_plot/CurveSampling.h"
#include "toolkit/OpenedObject.h"

namespace {

constexpr double kJoin = 0.1;       // curve ends this close meet (the piece model's own merge distance)
constexpr double kOnLine = 1.0;     // a grade point this close to the outline is one of its points
constexpr double kCornerTurn = 0.5; // radians: a sharper turn is a corner of a cut line

using Curves = std::vector<std::pair<int, std::vector<GarmentPoint>>>;

struct GroupContents {
  Curves outlineCurves, cutCurves;
  std::map<int, GarmentPoint> gradePoints;
  std::vector<GarmentNotch> notches;
  std::vector<GarmentPoint> holes;
  bool hasGrain = false;
  GarmentPoint grainStart, grainEnd;
};

CString BlockNameOf(const ZcDbBlockReference& ref) {
  OpenedObject<ZcDbBlockTableRecord> block(ref.blockTableRecord(), ZcDb::kForRead);
  return block ? CString(block->getName()) : CString();
}

GroupContents ReadGroup(const CString& piece, const CString& size, const StyleReading& reading,
                        const GradePointSettings& gradePoint, double fine) {
  GroupContents g;
  ZcDbObjectIdArray ids;
  Kroja_Form(piece, size).Members(ids);
  for (int i = 0; i < ids.length(); ++i) {
    const ZcDbObjectId& id = ids[i];
    if (OpenedObject<ZcDbBlockReference> ref(id, ZcDb::kForRead); ref) {
      const CString name = BlockNameOf(*ref.get());
      const GarmentPoint at{ref->position().x, ref->position().y};
      const double rotation = ref->rotation();
      ref.close();
      if (name.CompareNoCase(gradePoint.blockName) == 0) g.gradePoints[GetNumber(id, gradePoint.numberTag)] = at;
      // The notch's own y axis points across the curve it marks.
      else if (name.CompareNoCase(reading.notchBlock) == 0) g.notches.push_back({at, rotation * 180.0 / M_PI + 90.0});
      else if (name.CompareNoCase(reading.holeBlock) == 0) g.holes.push_back(at);
      continue;
    }
    if (OpenedObject<ZcDbLeader> leader(id, ZcDb::kForRead); leader) {
      if (leader->numVertices() >= 2 && !g.hasGrain) {
        g.hasGrain = true;
        g.grainStart = {leader->firstVertex().x, leader->firstVertex().y};
        g.grainEnd = {leader->lastVertex().x, leader->lastVertex().y};
      }
      continue;
    }
    std::vector<GarmentPoint> points;
    if (!SampleCurve(id, fine, points)) continue;
    bool cut = false;
    if (OpenedObject<ZcDbEntity> e(id, ZcDb::kForRead); e) cut = Kroja_Sizes_ZW::IsCutLayerName(e->layer().c_str());
    (cut ? g.cutCurves : g.outlineCurves).push_back({i, std::move(points)});
  }
  return g;
}

// A fine line with the length along it at every point.
struct Dense {
  std::vector<GarmentPoint> points;
  std::vector<double> stations;  // closed: one more, the whole length
  bool closed = false;
  double length = 0;

  explicit Dense(const SampledChain& chain) : points(chain.points), closed(chain.closed) {
    stations.push_back(0);
    const size_t n = points.size(), segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
      const GarmentPoint& a = points[i];
      const GarmentPoint& b = points[(i + 1) % n];
      stations.push_back(stations.back() + std::hypot(b.x - a.x, b.y - a.y));
    }
    length = stations.back();
  }
  double Wrap(double s) const {
    if (!closed || length <= 0) return std::clamp(s, 0.0, length);
    s = std::fmod(s, length);
    return s < 0 ? s + length : s;
  }
  GarmentPoint At(double s) const {
    s = Wrap(s);
    const size_t k = std::min<size_t>(
        static_cast<size_t>(std::upper_bound(stations.begin(), stations.end(), s) - stations.begin()), stations.size() - 1);
    const size_t i = k == 0 ? 0 : k - 1;
    const GarmentPoint& a = points[i];
    const GarmentPoint& b = points[(i + 1) % points.size()];
    const double len = stations[i + 1] - stations[i];
    const double t = len > 0 ? (s - stations[i]) / len : 0;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // The station of the line's point nearest to p, and how far it is.
  double Project(const GarmentPoint& p, double& distance) const {
    distance = 1e300;
    double best = 0;
    const size_t n = points.size(), segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
      const GarmentPoint& a = points[i];
      const GarmentPoint& b = points[(i + 1) % n];
      const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
      const double d = std::hypot(p.x - (a.x + dx * t), p.y - (a.y + dy * t));
      if (d < distance) distance = d, best = stations[i] + t * (stations[i + 1] - stations[i]);
    }
    return best;
  }
  // How far the fine points strictly between two stations (s0 < s1, unwrapped) stray from their chord.
  double Straying(double s0, double s1) const {
    const GarmentPoint a = At(s0), b = At(s1);
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    double worst = 0;
    const int laps = closed ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap) {
      for (size_t i = 0; i < points.size(); ++i) {
        const double s = stations[i] + lap * length;
        if (s <= s0 || s >= s1) continue;
        const GarmentPoint& p = points[i];
        const double off = len > 1e-12 ? std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / len : std::hypot(p.x - a.x, p.y - a.y);
        worst = std::max(worst, off);
      }
    }
    return worst;
  }
};

// One line in every size: the anchors' stations in each (the same count, in order along the line), the
// points put at the same shares of each span in every size, spans halved until every size's chords hold.
std::vector<GarmentLine> Resample(const std::vector<Dense>& sizes, const std::vector<std::vector<double>>& anchors,
                                  double tol, bool anchorsAreTurns) {
  const size_t spans = sizes[0].closed ? anchors[0].size() : 1;
  std::vector<GarmentLine> lines(sizes.size());
  auto spanEnds = [&](size_t size, size_t span, double& s0, double& s1) {
    const Dense& d = sizes[size];
    if (!d.closed) {
      s0 = 0, s1 = d.length;
      return;
    }
    s0 = anchors[size][span];
    s1 = span + 1 < anchors[size].size() ? anchors[size][span + 1] : anchors[size][0] + d.length;
  };
  for (size_t span = 0; span < spans; ++span) {
    std::vector<double> shares{0.0};
    std::function<void(double, double, int)> split = [&](double f0, double f1, int depth) {
      bool holds = true;
      for (size_t s = 0; s < sizes.size() && holds; ++s) {
        double s0, s1;
        spanEnds(s, span, s0, s1);
        holds = sizes[s].Straying(s0 + f0 * (s1 - s0), s0 + f1 * (s1 - s0)) <= tol;
      }
      if (holds || depth > 20) {
        shares.push_back(f1);
        return;
      }
      split(f0, (f0 + f1) / 2, depth + 1);
      split((f0 + f1) / 2, f1, depth + 1);
    };
    split(0.0, 1.0, 0);
    if (sizes[0].closed) shares.pop_back();  // the next span's start
    for (size_t s = 0; s < sizes.size(); ++s) {
      double s0, s1;
      spanEnds(s, span, s0, s1);
      if (anchorsAreTurns) lines[s].turns.push_back(static_cast<int>(lines[s].points.size()));
      for (double f : shares) lines[s].points.push_back(sizes[s].At(s0 + f * (s1 - s0)));
    }
  }
  for (auto& l : lines) l.closed = sizes[0].closed;
  return lines;
}

// Stations in every size of the same points, in order along the line from the first; false when a size
// has them in another order.
bool Unwrap(std::vector<double>& stations, double length) {
  for (size_t i = 1; i < stations.size(); ++i) {
    while (stations[i] < stations[i - 1]) stations[i] += length;
  }
  return stations.empty() || stations.back() < stations.front() + length;
}

// Where in every size the first point of the sample lies: the start of a line without anchors.
std::vector<std::vector<double>> StartAnchors(const std::vector<Dense>& sizes) {
  std::vector<std::vector<double>> a;
  for (const Dense& d : sizes) {
    double distance = 0;
    a.push_back({d.closed ? d.Project(sizes[0].points[0], distance) : 0.0});
  }
  return a;
}

// The grade points on the outline, as stations in every size; none unless every size has all of them.
std::vector<std::vector<double>> GradeAnchors(const std::vector<Dense>& sizes, const std::vector<GroupContents>& groups) {
  std::vector<std::pair<double, int>> order;  // sample station, number
  for (const auto& [number, at] : groups[0].gradePoints) {
    double distance = 0;
    const double s = sizes[0].Project(at, distance);
    bool everywhere = distance <= kOnLine;
    for (size_t k = 1; k < groups.size() && everywhere; ++k) everywhere = groups[k].gradePoints.count(number) > 0;
    if (everywhere) order.push_back({s, number});
  }
  std::sort(order.begin(), order.end());
  if (order.empty()) return StartAnchors(sizes);
  std::vector<std::vector<double>> anchors(sizes.size());
  for (size_t k = 0; k < sizes.size(); ++k) {
    for (const auto& [station, number] : order) {
      double distance = 0;
      anchors[k].push_back(sizes[k].Project(groups[k].gradePoints.at(number), distance));
    }
    if (!Unwrap(anchors[k], sizes[k].length)) return StartAnchors(sizes);
  }
  return anchors;
}

// A cut line's corners as anchors, when every size has as many; the sample's first corner found in each.
std::vector<std::vector<double>> CornerAnchors(const std::vector<Dense>& sizes) {
  std::vector<std::vector<double>> anchors(sizes.size());
  for (size_t k = 0; k < sizes.size(); ++k) {
    const auto& p = sizes[k].points;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
      const GarmentPoint& a = p[(i + n - 1) % n];
      const GarmentPoint& b = p[i];
      const GarmentPoint& c = p[(i + 1) % n];
      const double turn = std::fabs(std::remainder(std::atan2(c.y - b.y, c.x - b.x) - std::atan2(b.y - a.y, b.x - a.x), 2 * M_PI));
      if (turn > kCornerTurn) anchors[k].push_back(sizes[k].stations[i]);
    }
    if (anchors[k].size() != anchors[0].size() || anchors[k].empty()) return StartAnchors(sizes);
  }
  // Every size starts at its corner nearest to the sample's first.
  const GarmentPoint first = sizes[0].At(anchors[0][0]);
  for (size_t k = 1; k < sizes.size(); ++k) {
    auto& a = anchors[k];
    size_t best = 0;
    double bestDistance = 1e300;
    for (size_t i = 0; i < a.size(); ++i) {
      const GarmentPoint q = sizes[k].At(a[i]);
      const double d = std::hypot(q.x - first.x, q.y - first.y);
      if (d < bestDistance) bestDistance = d, best = i;
    }
    std::rotate(a.begin(), a.begin() + static_cast<long>(best), a.end());
    if (!Unwrap(a, sizes[k].length)) return StartAnchors(sizes);
  }
  return anchors;
}

// The closed chain of largest area among the chains (-1 for none).
int Largest(const std::vector<SampledChain>& chains) {
  int best = -1;
  double area = 0;
  for (size_t i = 0; i < chains.size(); ++i) {
    if (!chains[i].closed) continue;
    const double a = std::fabs(SignedArea(chains[i].points));
    if (best < 0 || a > area) best = static_cast<int>(i), area = a;
  }
  return best;
}

struct SizeChains {
  int outline = -1, cut = -1;
  std::vector<SampledChain> chains, cutChains;
  std::vector<const SampledChain*> internal, cutouts;
};

SizeChains Chains(const GroupContents& g) {
  SizeChains c;
  c.chains = ChainCurves(g.outlineCurves, kJoin);
  c.cutChains = ChainCurves(g.cutCurves, kJoin);
  c.outline = Largest(c.chains);
  c.cut = Largest(c.cutChains);
  for (size_t i = 0; i < c.chains.size(); ++i) {
    if (static_cast<int>(i) == c.outline) continue;
    (c.chains[i].closed ? c.cutouts : c.internal).push_back(&c.chains[i]);
  }
  auto byMember = [](const SampledChain* a, const SampledChain* b) { return a->firstMember < b->firstMember; };
  std::sort(c.internal.begin(), c.internal.end(), byMember);
  std::sort(c.cutouts.begin(), c.cutouts.end(), byMember);
  return c;
}

// The same kind of line in every size; a size that lacks it takes the sample's.
std::vector<GarmentLine> SameLine(const std::vector<const SampledChain*>& perSize, double tol,
                                  const std::vector<GroupContents>* gradePoints, bool corners) {
  std::vector<Dense> sizes;
  for (const SampledChain* c : perSize) sizes.emplace_back(c ? *c : *perSize[0]);
  // An open line is taken the way round that the sample runs.
  for (Dense& d : sizes) {
    const GarmentPoint& s0 = sizes[0].points.front();
    if (!d.closed && std::hypot(d.points.back().x - s0.x, d.points.back().y - s0.y) <
                         std::hypot(d.points.front().x - s0.x, d.points.front().y - s0.y)) {
      SampledChain reversed{std::vector<GarmentPoint>(d.points.rbegin(), d.points.rend()), false, 0};
      d = Dense(reversed);
    }
  }
  std::vector<std::vector<double>> anchors;
  if (!sizes[0].closed) anchors.assign(sizes.size(), {0.0});
  else if (gradePoints) anchors = GradeAnchors(sizes, *gradePoints);
  else if (corners) anchors = CornerAnchors(sizes);
  else anchors = StartAnchors(sizes);
  const bool turns = sizes[0].closed && (gradePoints || corners) && anchors[0].size() > 1;
  return Resample(sizes, anchors, tol, turns);
}

template <class T>
const T& Pick(const std::vector<T>& list, const std::vector<T>& sample, size_t i) {
  return list.size() == sample.size() ? list[i] : sample[i];
}

bool PieceOf(const CString& name, const std::vector<CString>& sizeNames, const StyleReading& reading,
             const GradePointSettings& gradePoint, GarmentPiece& piece) {
  std::vector<GroupContents> groups;
  for (const CString& size : sizeNames) groups.push_back(ReadGroup(name, size, reading, gradePoint, reading.chordTolerance / 8));
  std::vector<SizeChains> chains;
  for (const auto& g : groups) chains.push_back(Chains(g));
  if (chains[0].outline < 0) return false;
  const size_t n = groups.size();
  piece.sizes.assign(n, GarmentShape());
  // The cut line where the piece has one is the boundary, its outline the sew line.
  const bool cut = chains[0].cut >= 0;
  std::vector<const SampledChain*> outline, cutLine;
  for (const auto& c : chains) {
    outline.push_back(c.outline >= 0 ? &c.chains[static_cast<size_t>(c.outline)] : nullptr);
    cutLine.push_back(c.cut >= 0 ? &c.cutChains[static_cast<size_t>(c.cut)] : nullptr);
  }
  const double tol = reading.chordTolerance;
  const std::vector<GarmentLine> outlines = SameLine(outline, tol, &groups, false);
  std::vector<GarmentLine> cuts;
  if (cut) cuts = SameLine(cutLine, tol, nullptr, true);
  for (size_t k = 0; k < n; ++k) {
    GarmentShape& s = piece.sizes[k];
    if (cut) {
      s.boundary = cuts[k];
      s.hasSewLine = true;
      s.sewLine = outlines[k];
    } else {
      s.boundary = outlines[k];
    }
  }
  auto lines = [&](auto member, auto store) {
    for (size_t i = 0; i < (chains[0].*member).size(); ++i) {
      std::vector<const SampledChain*> perSize;
      for (const auto& c : chains) perSize.push_back((c.*member).size() == (chains[0].*member).size() ? (c.*member)[i] : nullptr);
      const std::vector<GarmentLine> same = SameLine(perSize, tol, nullptr, false);
      for (size_t k = 0; k < n; ++k) (piece.sizes[k].*store).push_back(same[k]);
    }
  };
  lines(&SizeChains::internal, &GarmentShape::internalLines);
  lines(&SizeChains::cutouts, &GarmentShape::cutouts);
  for (size_t k = 0; k < n; ++k) {
    GarmentShape& s = piece.sizes[k];
    for (size_t i = 0; i < groups[0].holes.size(); ++i) s.drillHoles.push_back(Pick(groups[k].holes, groups[0].holes, i));
    for (size_t i = 0; i < groups[0].notches.size(); ++i) s.notches.push_back(Pick(groups[k].notches, groups[0].notches, i));
    const GroupContents& grain = groups[k].hasGrain ? groups[k] : groups[0];
    s.hasGrainLine = groups[0].hasGrain;
    s.grainStart = grain.grainStart;
    s.grainEnd = grain.grainEnd;
  }
  piece.name = Utf8(name);
  piece.category = Utf8(Kroja_Form(name, Kroja_Sizes_ZW::BaseSizeName()).GetMaterial());
  return true;
}

}  // namespace

std::string Utf8(const CString& text) { return zcwinToUtf8(text.str()); }
CString FromUtf8(const std::string& text) { return CString(zcwinFromUtf8(text).c_str()); }

int StyleOfDrawing(const std::vector<CString>& pieces, const StyleReading& reading, GarmentStyle& style) {
  // The records are only read: a piece without one counts once.
  Kroja_Parts parts;
  parts.Load();
  std::vector<CString> names = pieces;
  if (names.empty()) {
    for (const auto& p : parts.parts) names.push_back(p.name);
  }
  Kroja_Sizes_ZW table;
  table.Load();
  table.Sort();
  style = GarmentStyle();
  std::vector<CString> sizeNames;
  for (const Kroja_Size& s : table.sizes) {
    if (s.base) style.sample = static_cast<int>(sizeNames.size());
    sizeNames.push_back(s.name);
    style.sizes.push_back(Utf8(s.name));
  }
  if (sizeNames.empty()) {
    sizeNames.push_back(Kroja_Form::kBaseSizeName);
    style.sizes.push_back("0");
  }
  // The sample first, so that every other size is matched to it.
  std::vector<CString> order{sizeNames[static_cast<size_t>(style.sample)]};
  for (size_t i = 0; i < sizeNames.size(); ++i) if (static_cast<int>(i) != style.sample) order.push_back(sizeNames[i]);
  const GradePointSettings gradePoint = GradePointSettings::Read();
  for (const CString& name : names) {
    GarmentPiece piece;
    if (!PieceOf(name, order, reading, gradePoint, piece)) continue;
    for (const auto& p : parts.parts) {
      if (p.name == name) piece.quantity = std::max(1, p.count);
    }
    // Back into the table's order.
    std::vector<GarmentShape> shapes(sizeNames.size());
    shapes[static_cast<size_t>(style.sample)] = piece.sizes[0];
    for (size_t i = 1, k = 0; i < order.size(); ++i, ++k) {
      if (static_cast<int>(k) == style.sample) ++k;
      shapes[k] = piece.sizes[i];
    }
    piece.sizes = std::move(shapes);
    style.pieces.push_back(std::move(piece));
  }
  return style.pieces.empty() ? 374 : 0;
}
