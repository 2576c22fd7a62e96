/*
 * Gives each class a static CRuntimeClass record, linked to that of its base, and a virtual
 * GetRuntimeClass that returns it. A class puts a DECLARE macro in its body and the IMPLEMENT
 * macro of the same kind in one source file.
 */
#pragma once
// CObject and run-time class information. A class's CRuntimeClass carries a
// test made from dynamic_cast, so IsKindOf asks the C++ type system itself.
#include "platform/base/Types.h"

class CObject;

// The macros fill this by position, so the order of the fields must not change without them.
struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                      // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)();     // null: no dynamic creation
  const CRuntimeClass* m_pBaseClass;   // null for CObject
  bool (*m_pfnIsInstance)(const CObject*);

  // Null when the class has no dynamic creation.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  // Records are compared by address, and a class counts as derived from itself.
  bool IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
      if (c == base) return true;
    return false;
  }
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* runtimeClass) const {
    return runtimeClass && runtimeClass->m_pfnIsInstance(this);
  }

  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// The cast only drops const for MFC's signatures; the records are const objects and must not be
// written through it.
#define RUNTIME_CLASS(name) (const_cast<CRuntimeClass*>(&name::class##name))

// Members that follow the macro are public until the next access label.
#define DECLARE_DYNAMIC(name)                  \
 public:                                       \
  static const CRuntimeClass class##name;      \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(name) \
  DECLARE_DYNAMIC(name)         \
  static CObject* CreateObject();

#define QN_IMPLEMENT_RUNTIMECLASS(name, base, schema, create)                                  \
  const CRuntimeClass name::class##name = {                                                    \
      #name, sizeof(name), schema, create, RUNTIME_CLASS(base),                                \
      [](const CObject* object) { return dynamic_cast<const name*>(object) != nullptr; }};     \
  CRuntimeClass* name::GetRuntimeClass() const { return RUNTIME_CLASS(name); }

#define IMPLEMENT_DYNAMIC(name, base) QN_IMPLEMENT_RUNTIMECLASS(name, base, 0xFFFF, nullptr)

// The class needs a default constructor, and whoever calls CreateObject owns the new object.
#define IMPLEMENT_DYNCREATE(name, base)                    \
  CObject* name::CreateObject() { return new name; }       \
  QN_IMPLEMENT_RUNTIMECLASS(name, base, 0xFFFF, name::CreateObject)
