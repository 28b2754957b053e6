// ZcRxObject.h: the root of the host's run-time classes and their class descriptors (ZcRxClass): name,
// parent, isKindOf, desc(), cast, and the macros that give a class its descriptor.
#pragma once

#include <string>

class ZcRxObject;

class ZcRxClass {
 public:
  ZcRxClass(const wchar_t* name, ZcRxClass* parent, const wchar_t* dxfName = L"")
      : m_name(name), m_dxfName(dxfName ? dxfName : L""), m_parent(parent) {}
  ZcRxClass(const ZcRxClass&) = delete;
  ZcRxClass& operator=(const ZcRxClass&) = delete;

  const wchar_t* name() const { return m_name.c_str(); }
  // The record name of the class in drawing files ("LINE"); empty for classes that are never written.
  const wchar_t* dxfName() const { return m_dxfName.c_str(); }
  ZcRxClass* myParent() const { return m_parent; }
  bool isDerivedFrom(const ZcRxClass* other) const {
    for (const ZcRxClass* c = this; c; c = c->m_parent)
      if (c == other) return true;
    return false;
  }

 private:
  std::wstring m_name;
  std::wstring m_dxfName;
  ZcRxClass* m_parent;
};

class ZcRxObject {
 public:
  virtual ~ZcRxObject() = default;
  static ZcRxClass* desc() {
    static ZcRxClass cls(L"ZcRxObject", nullptr);
    return &cls;
  }
  static ZcRxObject* cast(const ZcRxObject* obj) { return const_cast<ZcRxObject*>(obj); }
  virtual ZcRxClass* isA() const { return desc(); }
  bool isKindOf(const ZcRxClass* cls) const { return isA()->isDerivedFrom(cls); }
  // A copy of the object; null when the class cannot be copied.
  virtual ZcRxObject* clone() const { return nullptr; }
};

// In the class body: the descriptor, isA and a checked cast.
#define ZCRX_DECLARE_MEMBERS(CLASS)                                        \
 public:                                                                   \
  static ZcRxClass* desc();                                                \
  ZcRxClass* isA() const override { return CLASS::desc(); }                \
  static CLASS* cast(const ZcRxObject* obj) {                              \
    return obj && obj->isKindOf(CLASS::desc()) ? static_cast<CLASS*>(const_cast<ZcRxObject*>(obj)) : nullptr; \
  }

// In one source file: the descriptor with its parent and its record name in drawing files.
#define ZCRX_DEFINE_MEMBERS(CLASS, PARENT, DXFNAME)                        \
  ZcRxClass* CLASS::desc() {                                               \
    static ZcRxClass cls(L## #CLASS, PARENT::desc(), DXFNAME);             \
    return &cls;                                                           \
  }
