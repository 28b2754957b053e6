// ZcDbText.cpp: texts, multiline texts, attributes and attribute definitions — properties, placement,
// approximate extents and file fields.
#include "host/db/ZcDbText.h"

#include <cmath>
#include <numbers>

#include "host/db/ZcDbAttribute.h"
#include "host/db/ZcDbAttributeDefinition.h"
#include "host/db/ZcDbDatabase.h"
#include "host/db/ZcDbMText.h"
#include "host/db/ZcDbTextStyleTableRecord.h"
#include "host/db/dxf/ZcDbDxfFiler.h"

// Stores single-line texts, multiline texts, attributes and attribute definitions, estimates their
// extents, moves them under transforms and maps them to numbered file fields. Attributes and
// definitions build on the single-line text: their readers and writers run the shared text fields
// first, then their own subclass data. Both may also carry an optional block of multiline data,
// which is turned into an entity on request and stored after an embedded object marker. Text
// styles are held by name and resolved to an id on demand. Angles are radians in memory; files
// hold degrees or a direction vector.
ZCRX_DEFINE_MEMBERS(ZcDbText, ZcDbEntity, L"TEXT")
ZCRX_DEFINE_MEMBERS(ZcDbMText, ZcDbEntity, L"MTEXT")
ZCRX_DEFINE_MEMBERS(ZcDbAttribute, ZcDbText, L"ATTRIB")
ZCRX_DEFINE_MEMBERS(ZcDbAttributeDefinition, ZcDbText, L"ATTDEF")

namespace {
// Degrees per radian: writers multiply by it and readers divide, so a rotation of pi/2 is stored
// as 90.
constexpr double kDeg = 180.0 / std::numbers::pi;

// Alignment values a file may hold beyond the known ones fall back to the defaults.
ZcDb::TextVertMode readVertMode(ZcDbDxfFiler* f, const ZcDbDxfItem& it) {
  return static_cast<ZcDb::TextVertMode>(f->asInt16In(it, ZcDb::kTextBase, ZcDb::kTextTop, ZcDb::kTextBase));
}
ZcDb::TextHorzMode readHorzMode(ZcDbDxfFiler* f, const ZcDbDxfItem& it) {
  return static_cast<ZcDb::TextHorzMode>(f->asInt16In(it, ZcDb::kTextLeft, ZcDb::kTextFit, ZcDb::kTextLeft));
}

// Turns a style id into the name that entities keep. An invalid id, or one that resolves to
// something other than a text style record, gives an empty name, which callers take as no usable
// style.
std::wstring styleNameOf(const ZcDbObjectId& style) {
  if (!style.isValid()) return L"";
  auto* rec = ZcDbTextStyleTableRecord::cast(ZcDbDatabase::objectOf(style));
  return rec ? rec->getName() : L"";
}

// The box of a text run of `chars` characters at `origin` along `angle`; character width about 0.6 height.
ZcDbExtents textBox(const ZcGePoint3d& origin, double height, double width, double angle) {
  // Unit vectors along the baseline and at a right angle to it. All four corners are added because
  // a rotated run's box is not spanned by two opposite corners: at 45 degrees the other two stick
  // out.
  ZcGeVector3d along(std::cos(angle), std::sin(angle), 0), up(-std::sin(angle), std::cos(angle), 0);
  ZcDbExtents e;
  e.addPoint(origin);
  e.addPoint(origin + along * width);
  e.addPoint(origin + up * height);
  e.addPoint(origin + along * width + up * height);
  return e;
}

// Angle of the x axis after the transform (texts keep their size under rigid motions).
double turnedAngle(double angle, const ZcGeMatrix3d& m) {
  // Turns the baseline direction itself and measures it again, so angle 0 under a quarter turn
  // gives (0, 1) and pi/2. The result lies between -pi and pi, so 350 degrees comes back as -10
  // even when nothing turns.
  ZcGeVector3d d = m.apply(ZcGeVector3d(std::cos(angle), std::sin(angle), 0));
  return std::atan2(d.y, d.x);
}
}  // namespace

// ---- text

ZcDbText::ZcDbText(const ZcGePoint3d& position, const wchar_t* text, const ZcDbObjectId& style, double height,
                   double rotation)
    : m_position(position), m_alignment(position), m_text(text ? text : L""), m_rotation(rotation) {
  // A height of zero, the declared default argument, or a negative one keeps the member's 2.5;
  // likewise a style that yields no name keeps the default style name.
  if (height > 0) m_height = height;
  std::wstring s = styleNameOf(style);
  if (!s.empty()) m_style = s;
}

// Generates the plain setters that take a value unchecked. The write check comes before the
// assignment, as in the handwritten setters.
#define ZCDB_TEXT_SETTER(NAME, TYPE, MEMBER)  \
  Zcad::ErrorStatus ZcDbText::NAME(TYPE v) {  \
    assertWriteEnabled();                      \
    MEMBER = v;                                \
    return Zcad::eOk;                          \
  }
ZCDB_TEXT_SETTER(setPosition, const ZcGePoint3d&, m_position)
ZCDB_TEXT_SETTER(setAlignmentPoint, const ZcGePoint3d&, m_alignment)
ZCDB_TEXT_SETTER(setRotation, double, m_rotation)
ZCDB_TEXT_SETTER(setHorizontalMode, ZcDb::TextHorzMode, m_horz)
ZCDB_TEXT_SETTER(setVerticalMode, ZcDb::TextVertMode, m_vert)
#undef ZCDB_TEXT_SETTER

Zcad::ErrorStatus ZcDbText::setTextString(const wchar_t* text) {
  assertWriteEnabled();
  m_text = text ? text : L"";
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbText::setHeight(double h) {
  // Written as a negated comparison so that NaN is refused along with zero and negatives. The test
  // precedes the write check, so a refused value leaves the text untouched.
  if (!(h > 0)) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_height = h;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbText::setWidthFactor(double f) {
  if (!(f > 0)) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_widthFactor = f;
  return Zcad::eOk;
}

ZcDbObjectId ZcDbText::textStyle() const {
  // The name is looked up afresh in the text's own database on each call; a text that is in no
  // database gets a null id.
  return database() ? database()->textStyleId(m_style.c_str()) : ZcDbObjectId();
}

Zcad::ErrorStatus ZcDbText::setTextStyle(const ZcDbObjectId& style) {
  // Only the name is taken from the record, so the id itself is not kept. An id without a usable
  // name is refused and the old style stays.
  std::wstring s = styleNameOf(style);
  if (s.empty()) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_style = s;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbText::getGeomExtents(ZcDbExtents& e) const {
  // An estimate that uses no font data: 10 characters at height 2.5 and width factor 1 give 0.6 *
  // 2.5 * 10 = 15 wide. The box starts at the position and ignores the alignment modes and the
  // oblique angle.
  e = textBox(m_position, m_height, 0.6 * m_height * m_widthFactor * double(m_text.size()), m_rotation);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbText::transformBy(const ZcGeMatrix3d& m) {
  assertWriteEnabled();
  // Angle, both points and height must change together, or the text would drift from its alignment
  // point. The width factor is a ratio to the height and so needs no scaling.
  m_rotation = turnedAngle(m_rotation, m);
  m_position.transformBy(m);
  m_alignment.transformBy(m);
  m_height *= m.scale();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbText::getGripPoints(ZcGePoint3dArray& points) const {
  points.append(m_position);
  return Zcad::eOk;
}

void ZcDbText::getHardReferences(std::vector<ZcDbObjectId>& ids) const {
  // The style is stored as a name, so it is resolved here to report an id; a name that gives a
  // null id adds nothing.
  ZcDbObjectId s = textStyle();
  if (!s.isNull()) ids.push_back(s);
}

// Writes the part shared by texts, attributes and definitions. The vertical mode is left out
// because its place differs: plain texts put it in a second AcDbText section as 73, the other two
// in their own subclass as 74. Rotation, width factor, oblique angle and horizontal mode are
// skipped at their defaults.
void ZcDbText::writeTextFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbText");
  f->writePoint3d(10, m_position);
  f->writeDouble(40, m_height);
  f->writeString(1, m_text);
  if (m_rotation != 0.0) f->writeDouble(50, m_rotation * kDeg);
  if (m_widthFactor != 1.0) f->writeDouble(41, m_widthFactor);
  if (m_oblique != 0.0) f->writeDouble(51, m_oblique * kDeg);
  f->writeString(7, m_style);
  if (m_horz != ZcDb::kTextLeft) f->writeInt16(72, m_horz);
  // The alignment point is written as soon as either mode leaves its default, so a left-aligned
  // text with a top vertical mode still gets one.
  if (m_horz != ZcDb::kTextLeft || m_vert != ZcDb::kTextBase) f->writePoint3d(11, m_alignment);
}

void ZcDbText::readTextFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbText");
  ZcDbDxfItem it;
  bool haveAlignment = false;
  // Stops at the end of this subclass, leaving the following section for the caller, which reads
  // its own fields from there.
  while (f->nextInSubclass(it)) {
    switch (it.code) {
      case 10: m_position = f->asPoint3d<ZcGePoint3d>(it); break;
      case 40: m_height = f->asDouble(it); break;
      case 1: m_text = f->asString(it); break;
      case 50: m_rotation = f->asDouble(it) / kDeg; break;
      case 41: m_widthFactor = f->asDouble(it); break;
      case 51: m_oblique = f->asDouble(it) / kDeg; break;
      case 7: m_style = f->asString(it); break;
      case 72: m_horz = readHorzMode(f, it); break;
      case 73: m_vert = readVertMode(f, it); break;
      case 11: m_alignment = f->asPoint3d<ZcGePoint3d>(it); haveAlignment = true; break;
      default: break;
    }
  }
  // Left-aligned baseline texts are written without field 11, so the alignment point falls back to
  // the position, as in the constructor. This waits until the loop ends because 10 may come after
  // other fields.
  if (!haveAlignment) m_alignment = m_position;
}

Zcad::ErrorStatus ZcDbText::dxfOutFields(ZcDbDxfFiler* f) const {
  writeTextFields(f);
  // The second marker is written even when no 73 follows, so the section layout is the same for
  // every plain text.
  f->writeString(100, L"AcDbText");
  if (m_vert != ZcDb::kTextBase) f->writeInt16(73, m_vert);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbText::dxfInFields(ZcDbDxfFiler* f) {
  readTextFields(f);
  // Enters the second AcDbText section, where the writer puts the vertical mode. A 73 met in the
  // first section has already been taken by readTextFields and stands unless this one replaces it.
  f->atSubclassData("AcDbText");
  ZcDbDxfItem it;
  while (f->next(it))
    if (it.code == 73) m_vert = readVertMode(f, it);
  return f->status();
}

// Copies the members of the text class alone. Colour and other entity properties stay as they are,
// which is why setAttributeFromBlock sets the colour itself.
void ZcDbText::copyTextPropertiesFrom(const ZcDbText& o) {
  assertWriteEnabled();
  m_position = o.m_position;
  m_alignment = o.m_alignment;
  m_text = o.m_text;
  m_height = o.m_height;
  m_rotation = o.m_rotation;
  m_widthFactor = o.m_widthFactor;
  m_oblique = o.m_oblique;
  m_horz = o.m_horz;
  m_vert = o.m_vert;
  m_style = o.m_style;
}

// ---- attributes

Zcad::ErrorStatus ZcDbAttribute::setTag(const wchar_t* tag) {
  if (!tag || !*tag) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_tag = tag;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbAttribute::setInvisible(bool v) {
  assertWriteEnabled();
  m_invisible = v;
  return Zcad::eOk;
}

// A multiline text made of a single-line text's fields.
static ZcDbMTextData mtextOf(const ZcDbText& t) {
  // Width and attachment are not set here and keep the defaults of the data struct, since a
  // single-line text has no counterpart for them.
  ZcDbMTextData d;
  d.location = t.position();
  d.contents = t.textString();
  d.height = t.height();
  d.rotation = t.rotation();
  d.style = t.textStyleName();
  return d;
}

// Builds a new entity from the stored data, or returns null when there is none. The entity is a
// separate copy: edits to it reach the attribute only when it is passed back through the setter
// that takes a ZcDbMText.
static ZcDbMText* newMText(const std::optional<ZcDbMTextData>& d) {
  if (!d) return nullptr;
  auto* m = new ZcDbMText;
  m->setData(*d);
  return m;
}

Zcad::ErrorStatus ZcDbAttribute::setMTextAttribute(bool v) {
  assertWriteEnabled();
  // Switching off discards the multiline data. Switching on when data exists keeps it, so
  // repeating the call does not overwrite edited contents with the single-line text.
  if (!v) m_mtext.reset();
  else if (!m_mtext) m_mtext = mtextOf(*this);
  return Zcad::eOk;
}

ZcDbMText* ZcDbAttribute::getMTextAttribute() const { return newMText(m_mtext); }

Zcad::ErrorStatus ZcDbAttribute::setMTextAttribute(const ZcDbMText* mtext) {
  if (!mtext) return Zcad::eNullObjectPointer;
  assertWriteEnabled();
  // The data is copied out, so the attribute keeps no pointer to the entity passed in.
  m_mtext = mtext->data();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbAttribute::setAttributeFromBlock(const ZcDbAttributeDefinition* def, const ZcGeMatrix3d& xform) {
  if (!def) return Zcad::eNullObjectPointer;
  assertWriteEnabled();
  // The copy must come before transformBy, which moves the values just copied from block space to
  // where the reference stands. A definition at (1, 0) with height 2 under a plain scale of 3 ends
  // at (3, 0) with height 6. The definition's default text is copied too.
  copyTextPropertiesFrom(*def);
  setColor(def->color(), /*doSubents=*/false);
  transformBy(xform);
  m_tag = def->tag();
  m_invisible = def->isInvisible();
  m_constant = def->isConstant();
  m_mtext = def->mtextData();
  // The multiline data arrives after transformBy has run and is still in block coordinates, so it
  // gets the same move, turn and scaling here; otherwise it would part from the single-line text.
  if (m_mtext) {
    m_mtext->location.transformBy(xform);
    m_mtext->rotation = turnedAngle(m_mtext->rotation, xform);
    m_mtext->height *= xform.scale();
    m_mtext->width *= xform.scale();
  }
  return Zcad::eOk;
}

// The final piece goes out as field 1 even when empty, and readers rely on that to close the
// contents. 600 characters become two 3 fields of 250 and a 1 of 100; exactly 250 fit in a single
// 1.
static void writeContents(ZcDbDxfFiler* f, std::wstring_view rest) {
  // Contents longer than 250 characters go in 3 chunks, the last in 1.
  while (rest.size() > 250) {
    f->writeString(3, rest.substr(0, 250));
    rest.remove_prefix(250);
  }
  f->writeString(1, rest);
}

static void writeAttributeFlags(ZcDbDxfFiler* f, bool invisible, bool constant, int vert,
                                const std::optional<ZcDbMTextData>& mtext) {
  // Bit 1 is invisible and bit 2 is constant, so an attribute that is both stores 3.
  f->writeInt16(70, (invisible ? 1 : 0) | (constant ? 2 : 0));
  if (vert != 0) f->writeInt16(74, vert);
  if (!mtext) return;
  // The multiline fields reuse codes such as 10, 40, 7 and 1 that mean other things earlier in the
  // entity. They must therefore stay behind this marker and come last, because the reader takes
  // everything after it as multiline data.
  f->writeString(101, L"Embedded Object");
  f->writePoint3d(10, mtext->location);
  f->writeDouble(40, mtext->height);
  f->writeDouble(41, mtext->width);
  f->writeDouble(46, 0.0);
  f->writeInt16(71, mtext->attachment);
  f->writeInt16(72, 5);
  writeContents(f, mtext->contents);
  f->writeString(7, mtext->style);
  // Rotation is stored as a direction: 0 gives (1, 0, 0). Reading it back with atan2 yields an
  // angle between -pi and pi, so 270 degrees returns as -90.
  f->writePoint(11, std::cos(mtext->rotation), std::sin(mtext->rotation), 0.0);
}

// Reads one item of the embedded multiline text (after 101).
static void readEmbeddedItem(ZcDbDxfFiler* f, const ZcDbDxfItem& it, ZcDbMTextData& d, std::wstring& chunks) {
  switch (it.code) {
    case 10: d.location = f->asPoint3d<ZcGePoint3d>(it); break;
    case 40: d.height = f->asDouble(it); break;
    case 41: d.width = f->asDouble(it); break;
    // Stored as read, without a range check; ZcDbMText::setData replaces a value outside 1 to 9
    // when an entity is made from it.
    case 71: d.attachment = f->asInt16(it); break;
    case 3: chunks += f->asString(it); break;
    // Joins the chunks gathered so far, so the 3 fields must precede the 1, which is the order
    // writeContents uses.
    case 1: d.contents = chunks + f->asString(it); break;
    case 7: d.style = f->asString(it); break;
    case 11: {
      ZcGeVector3d v = f->asPoint3d<ZcGeVector3d>(it);
      d.rotation = std::atan2(v.y, v.x);
      break;
    }
    default: break;
  }
}

// Where the fields that attributes and attribute definitions share are read into; a definition also has a prompt.
struct AttributeFieldsIn {
  // These point straight at the members of the entity being read. All but the prompt must be set,
  // as the reader writes through them without a check.
  std::wstring* tag;
  std::wstring* prompt;  // null for an attribute
  bool* invisible;
  bool* constant;
  ZcDb::TextVertMode* vert;
  std::optional<ZcDbMTextData>* mtext;
};

// Reads the attribute subclass data; an embedded multiline text (after 101) takes every item that follows.
static void readAttributeFields(ZcDbDxfFiler* f, const AttributeFieldsIn& a) {
  ZcDbDxfItem it;
  // Dropped first, so an entity that is read again from fields without an embedded object does not
  // keep its earlier multiline data.
  a.mtext->reset();
  std::wstring chunks;
  while (f->next(it)) {
    if (it.code == 101) {
      a.mtext->emplace();
      continue;
    }
    // Must be tested before the switch: code 3 is the prompt before the marker but a contents
    // chunk after it, and the text fields 70 and 74 no longer apply.
    if (*a.mtext) {
      readEmbeddedItem(f, it, **a.mtext, chunks);
      continue;
    }
    switch (it.code) {
      case 2: *a.tag = f->asString(it); break;
      case 3:
        if (a.prompt) *a.prompt = f->asString(it);
        break;
      case 70: {
        // Only these two bits are kept; others are dropped and will not be written back.
        int flags = f->asInt16(it);
        *a.invisible = (flags & 1) != 0;
        *a.constant = (flags & 2) != 0;
        break;
      }
      case 74: *a.vert = readVertMode(f, it); break;
      default: break;
    }
  }
}

Zcad::ErrorStatus ZcDbAttribute::dxfOutFields(ZcDbDxfFiler* f) const {
  // Calls the shared writer rather than ZcDbText::dxfOutFields, which would add the second
  // AcDbText section meant for plain texts.
  writeTextFields(f);
  f->writeString(100, L"AcDbAttribute");
  f->writeInt16(280, 0);
  f->writeString(2, m_tag);
  writeAttributeFlags(f, m_invisible, m_constant, m_vert, m_mtext);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbAttribute::dxfInFields(ZcDbDxfFiler* f) {
  readTextFields(f);
  f->atSubclassData("AcDbAttribute");
  // The values follow the member order of AttributeFieldsIn. The null prompt makes the reader skip
  // a 3 that comes before the embedded object.
  readAttributeFields(f, {&m_tag, nullptr, &m_invisible, &m_constant, &m_vert, &m_mtext});
  return f->status();
}

// ---- attribute definitions

ZcDbAttributeDefinition::ZcDbAttributeDefinition(const ZcGePoint3d& position, const wchar_t* defaultText,
                                                 const wchar_t* tag, const wchar_t* prompt, const ZcDbObjectId& style)
    : ZcDbText(position, defaultText, style), m_tag(tag ? tag : L""), m_prompt(prompt ? prompt : L"") {}

Zcad::ErrorStatus ZcDbAttributeDefinition::setTag(const wchar_t* tag) {
  if (!tag || !*tag) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_tag = tag;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbAttributeDefinition::setPrompt(const wchar_t* prompt) {
  assertWriteEnabled();
  m_prompt = prompt ? prompt : L"";
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbAttributeDefinition::setInvisible(bool v) {
  assertWriteEnabled();
  m_invisible = v;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbAttributeDefinition::setConstant(bool v) {
  assertWriteEnabled();
  m_constant = v;
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbAttributeDefinition::setMTextAttributeDefinition(bool v) {
  assertWriteEnabled();
  // Same rule as for attributes: existing multiline data survives being switched on again.
  // Attributes made later by setAttributeFromBlock receive a copy of it.
  if (!v) m_mtext.reset();
  else if (!m_mtext) m_mtext = mtextOf(*this);
  return Zcad::eOk;
}

ZcDbMText* ZcDbAttributeDefinition::getMTextAttributeDefinition() const { return newMText(m_mtext); }

Zcad::ErrorStatus ZcDbAttributeDefinition::setMTextAttributeDefinition(const ZcDbMText* mtext) {
  if (!mtext) return Zcad::eNullObjectPointer;
  assertWriteEnabled();
  m_mtext = mtext->data();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbAttributeDefinition::dxfOutFields(ZcDbDxfFiler* f) const {
  writeTextFields(f);
  f->writeString(100, L"AcDbAttributeDefinition");
  f->writeInt16(280, 0);
  // Field 3 holds the prompt here, ahead of the embedded object, in which 3 is used again for
  // contents chunks.
  f->writeString(3, m_prompt);
  f->writeString(2, m_tag);
  writeAttributeFlags(f, m_invisible, m_constant, m_vert, m_mtext);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbAttributeDefinition::dxfInFields(ZcDbDxfFiler* f) {
  readTextFields(f);
  f->atSubclassData("AcDbAttributeDefinition");
  readAttributeFields(f, {&m_tag, &m_prompt, &m_invisible, &m_constant, &m_vert, &m_mtext});
  return f->status();
}

// ---- multiline text

Zcad::ErrorStatus ZcDbMText::setLocation(const ZcGePoint3d& p) {
  assertWriteEnabled();
  m_location = p;
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setContents(const wchar_t* text) {
  assertWriteEnabled();
  m_contents = text ? text : L"";
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setTextHeight(double h) {
  if (!(h > 0)) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_height = h;
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setWidth(double w) {
  // Zero is accepted and means no set width; getGeomExtents then measures the longest line
  // instead.
  if (w < 0) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_width = w;
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setRotation(double a) {
  assertWriteEnabled();
  m_rotation = a;
  return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbMText::setAttachment(AttachmentPoint a) {
  assertWriteEnabled();
  m_attachment = a;
  return Zcad::eOk;
}
ZcDbObjectId ZcDbMText::textStyle() const {
  return database() ? database()->textStyleId(m_style.c_str()) : ZcDbObjectId();
}
Zcad::ErrorStatus ZcDbMText::setTextStyle(const ZcDbObjectId& style) {
  std::wstring s = styleNameOf(style);
  if (s.empty()) return Zcad::eInvalidInput;
  assertWriteEnabled();
  m_style = s;
  return Zcad::eOk;
}

ZcDbMTextData ZcDbMText::data() const {
  // Filled by position, so the order must match the members of ZcDbMTextData; setData is the
  // reverse step.
  return {m_location, m_contents, m_height, m_width, m_rotation, int(m_attachment), m_style};
}

void ZcDbMText::setData(const ZcDbMTextData& d) {
  assertWriteEnabled();
  m_location = d.location;
  m_contents = d.contents;
  m_height = d.height;
  m_width = d.width;
  m_rotation = d.rotation;
  m_attachment = d.attachment >= 1 && d.attachment <= 9 ? AttachmentPoint(d.attachment) : kTopLeft;
  m_style = d.style;
}

Zcad::ErrorStatus ZcDbMText::getGeomExtents(ZcDbExtents& e) const {
  // Counts explicit newlines only, so lines wrapped by the width are not included, and formatting
  // codes count as characters. There is at least one line, even for empty contents.
  size_t longest = 0, lines = 1, run = 0;
  for (wchar_t c : m_contents) {
    if (c == L'\n') {
      ++lines;
      run = 0;
    } else {
      longest = std::max(longest, ++run);
    }
  }
  double w = m_width > 0 ? m_width : 0.6 * m_height * double(longest);
  double h = m_height * 1.5 * double(lines);
  // textBox grows upward from its origin, so the origin is moved down by the full height to make
  // the box hang below the location, whatever the attachment. "AB\nCDE" at height 2 without a set
  // width is 0.6 * 2 * 3 = 3.6 wide and 2 * 1.5 * 2 = 6 high; unrotated at (0, 0) it spans y from
  // -6 to 0.
  e = textBox(m_location - ZcGeVector3d(-std::sin(m_rotation), std::cos(m_rotation), 0) * h, h, w, m_rotation);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbMText::transformBy(const ZcGeMatrix3d& m) {
  assertWriteEnabled();
  m_rotation = turnedAngle(m_rotation, m);
  m_location.transformBy(m);
  m_height *= m.scale();
  // The width is a length, unlike a text's width factor, so it scales with the height; a width of
  // zero stays zero.
  m_width *= m.scale();
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbMText::dxfOutFields(ZcDbDxfFiler* f) const {
  ZcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbMText");
  f->writePoint3d(10, m_location);
  f->writeDouble(40, m_height);
  f->writeDouble(41, m_width);
  f->writeInt16(71, m_attachment);
  f->writeInt16(72, 1);
  writeContents(f, m_contents);
  f->writeString(7, m_style);
  f->writePoint(11, std::cos(m_rotation), std::sin(m_rotation), 0.0);
  return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbMText::dxfInFields(ZcDbDxfFiler* f) {
  ZcDbEntity::dxfInFields(f);
  f->atSubclassData("AcDbMText");
  ZcDbDxfItem it;
  std::wstring chunks, last;
  while (f->next(it)) {
    switch (it.code) {
      case 10: m_location = f->asPoint3d<ZcGePoint3d>(it); break;
      case 40: m_height = f->asDouble(it); break;
      case 41: m_width = f->asDouble(it); break;
      case 71: {
        int a = f->asInt16(it);
        // Only 1 to 9 are attachment points; anything else, such as 0 or 12, becomes top left
        // before the cast.
        m_attachment = a >= 1 && a <= 9 ? static_cast<AttachmentPoint>(a) : kTopLeft;
        break;
      }
      case 3: chunks += f->asString(it); break;
      case 1: last = f->asString(it); break;
      case 7: m_style = f->asString(it); break;
      case 11: {
        ZcGeVector3d d = f->asPoint3d<ZcGeVector3d>(it);
        m_rotation = std::atan2(d.y, d.x);
        break;
      }
      // Rotation may come as a direction in 11 or as degrees in 50; if both occur, the later one
      // in the file wins.
      case 50: m_rotation = f->asDouble(it) / kDeg; break;
      default: break;
    }
  }
  // Joined after the loop, so the chunks and the final piece combine correctly whichever comes
  // first. The old contents are replaced even when neither field was present.
  m_contents = chunks + last;
  return f->status();
}
