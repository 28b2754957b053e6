// ZcEdSelFilter.cpp: the filter as a tree of tests; an entity's values come from its data list (codes 0
// type and 8 layer are read directly, being asked most).
#include "host/ed/ZcEdSelFilter.h"

#include <cmath>
#include <cwctype>

#include "host/db/ZcDbEntity.h"
#include "host/db/ZcDbEntityNames.h"
#include "host/ed/ZcEdWcMatch.h"

// Builds a tree of tests from a filter list and runs entities through it. The constructor nests
// groups by a stack of open nodes under a root that is an AND, and clears ok_ when the list is
// malformed. For each entity, accepts creates an EntityValues and evaluate walks the tree with it,
// stopping as soon as an AND or OR is decided. The nodes own copies of the strings they test, so
// the caller's list is not needed after construction.
struct ZcEdSelFilter::Node {
  enum Kind { kTest, kAnd, kOr, kNot, kXor } kind = kAnd;
  resbuf item{};  // kTest: code and value (a string is owned by `text`)
  std::wstring text;
  std::vector<std::unique_ptr<Node>> children;
  // Code 0 tests the class's record name: answered once per class, as a whole drawing is filtered.
  mutable std::vector<std::pair<const ZcRxClass*, bool>> byClass;
};

namespace {

using Node = ZcEdSelFilter::Node;

std::wstring upper(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

bool isString(short code) { return zcutRbStorage(code) == ZcRbStorage::kString; }

// Compares one data-list item with the test item of the same code.
bool itemMatches(const resbuf& test, const std::wstring& testText, const resbuf* have) {
  switch (zcutRbStorage(test.restype)) {
    // The test's text is the wildcard pattern and the entity's string the subject, so "WALL*"
    // accepts "WALL1".
    case ZcRbStorage::kString: return have->resval.rstring && zcedWcMatch(have->resval.rstring, testText);
    // Reals are compared with a tolerance, as computed values rarely agree to the last bit.
    case ZcRbStorage::kReal: return std::fabs(have->resval.rreal - test.resval.rreal) < 1e-10;
    case ZcRbStorage::kShort: return have->resval.rint == test.resval.rint;
    case ZcRbStorage::kLong: return have->resval.rlong == test.resval.rlong;
    case ZcRbStorage::kPoint:
      for (int i = 0; i < 3; ++i)
        if (std::fabs(have->resval.rpoint[i] - test.resval.rpoint[i]) > 1e-10) return false;
      return true;
    default: return false;
  }
}

bool typeMatches(const Node& n, const ZcRxClass* cls) {
  for (const auto& [known, matches] : n.byClass)
    if (known == cls) return matches;
  const bool matches = zcedWcMatch(cls->dxfName(), n.text);
  // byClass is mutable so that this answer can be remembered while the tree is const.
  n.byClass.emplace_back(cls, matches);
  return matches;
}

// The entity's values, gathered once per entity and test run.
class EntityValues {
 public:
  // Borrows the entity, which must outlive this object; the data list, once fetched, is owned and
  // released by the destructor.
  explicit EntityValues(const ZcDbEntity* ent) : ent_(ent) {}
  ~EntityValues() {
    if (list_) zcutRelRb(list_);
  }
  bool test(const Node& n) {
    short code = n.item.restype;
    if (code == 0) return typeMatches(n, ent_->isA());
    if (code == 8) return zcedWcMatch(ent_->layer(), n.text);
    // Colour is asked of the entity because DXF data may leave out group 62 for a colour by layer,
    // and a search of the list would then find nothing.
    if (code == 62) return ent_->colorIndex() == static_cast<uint16_t>(n.item.resval.rint);
    // A code may occur several times in the list; one matching item is enough.
    for (const resbuf* rb = dataList(); rb; rb = rb->rbnext)
      if (rb->restype == code && itemMatches(n.item, n.text, rb)) return true;
    return false;
  }

 private:
  const resbuf* dataList() {
    if (!fetched_) {
      // Set before the attempt, so a failed fetch is not repeated for later tests. Entities
      // decided by type, layer or colour never cause a fetch.
      fetched_ = true;
      ads_name name;
      if (zcdbGetAdsName(name, ent_->objectId()) == Zcad::eOk) list_ = zcdbEntGet(name);
    }
    return list_;
  }
  const ZcDbEntity* ent_;
  resbuf* list_ = nullptr;
  bool fetched_ = false;
};

// An empty AND is true, which makes an empty filter accept everything, while an empty OR and an
// empty NOT are false.
bool evaluate(const Node& n, EntityValues& v) {
  switch (n.kind) {
    case Node::kTest: return v.test(n);
    case Node::kAnd:
      for (const auto& c : n.children)
        if (!evaluate(*c, v)) return false;
      return true;
    case Node::kOr:
      for (const auto& c : n.children)
        if (evaluate(*c, v)) return true;
      return false;
    case Node::kNot: return !n.children.empty() && !evaluate(*n.children[0], v);
    case Node::kXor: {
      int hits = 0;
      // XOR cannot stop early: it needs exactly one hit, so two hits among three children give
      // false.
      for (const auto& c : n.children) hits += evaluate(*c, v) ? 1 : 0;
      return hits == 1;
    }
  }
  return false;
}

}  // namespace

ZcEdSelFilter::ZcEdSelFilter(const resbuf* list) : root_(std::make_unique<Node>()) {
  // The innermost open group is last. The raw pointers stay valid while children vectors grow,
  // because the nodes themselves live on the heap. "<OR", LINE, ARC, "OR>" takes the depth from 1
  // to 2 and back, leaving the root with one OR child that holds two tests.
  std::vector<Node*> open{root_.get()};
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == -4) {
      std::wstring op = upper(rb->resval.rstring ? rb->resval.rstring : L"");
      static const struct {
        const wchar_t *begin, *end;
        Node::Kind kind;
      } kOps[] = {{L"<AND", L"AND>", Node::kAnd}, {L"<OR", L"OR>", Node::kOr}, {L"<NOT", L"NOT>", Node::kNot},
                  {L"<XOR", L"XOR>", Node::kXor}};
      bool known = false;
      for (const auto& o : kOps) {
        if (op == o.begin) {
          auto child = std::make_unique<Node>();
          child->kind = o.kind;
          Node* raw = child.get();
          open.back()->children.push_back(std::move(child));
          open.push_back(raw);
          known = true;
        } else if (op == o.end) {
          // An end must close the innermost group of its own kind, and the root at the bottom is
          // never popped.
          if (open.size() < 2 || open.back()->kind != o.kind) ok_ = false;
          else open.pop_back();
          known = true;
        }
      }
      if (!known) ok_ = false;  // relational operators are not supported
      continue;
    }
    auto test = std::make_unique<Node>();
    test->kind = Node::kTest;
    test->item = *rb;
    // The copied item must not point into the caller's list, so its link is cut here and its
    // string pointer cleared below once text holds the copy.
    test->item.rbnext = nullptr;
    if (isString(rb->restype)) {
      test->text = rb->resval.rstring ? rb->resval.rstring : L"";
      test->item.resval.rstring = nullptr;
    }
    open.back()->children.push_back(std::move(test));
  }
  // Anything above the root at the end is a group that was never closed.
  if (open.size() != 1) ok_ = false;
}

// Defined here because destroying root_ needs the complete Node type.
ZcEdSelFilter::~ZcEdSelFilter() = default;

bool ZcEdSelFilter::acceptsAll() const { return ok_ && root_->children.empty(); }

bool ZcEdSelFilter::accepts(const ZcDbEntity* ent) const {
  if (!ent) return false;
  EntityValues values(ent);
  return evaluate(*root_, values);
}
