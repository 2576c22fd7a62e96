#pragma once
// Enumerated parameter values: each enumeration maps integer codes to
// display texts, and the registry keys the enumerations by a 16-bit id. Ids
// 1 to 4 are built in (yes/no, statement kinds, report periods, quarters);
// more can be registered at run time.
#include <map>
#include <memory>

#include "platform/base/CObject.h"
#include "platform/base/CString.h"

// An enumeration without items; derived classes answer the lookups.
class EnumerationDataType : public CObject {
  DECLARE_DYNCREATE(EnumerationDataType)

 public:
  virtual int GetItemCount() const { return 0; }
  // False, leaving the output, when the code has no text.
  virtual bool GetEnumValue(int code, CString& text) const { return false; }
  virtual bool GetEnumValue(int code, int& value) const { return false; }
};

// Texts by code, ordered by code.
class EnumerationDataTypeString : public EnumerationDataType {
  DECLARE_DYNCREATE(EnumerationDataTypeString)

 public:
  EnumerationDataTypeString() = default;
  explicit EnumerationDataTypeString(const std::map<int, CString>& items) : m_items(items) {}

  int GetItemCount() const override { return static_cast<int>(m_items.size()); }
  bool GetEnumValue(int code, CString& text) const override;
  // The texts have no numbers: 0 and false.
  bool GetEnumValue(int code, int& value) const override;

 private:
  std::map<int, CString> m_items;
};

// The process-wide registry, built on first use.
class EnumerationManager {
 public:
  static EnumerationManager* GetInstance();
  EnumerationManager(const EnumerationManager&) = delete;
  EnumerationManager& operator=(const EnumerationManager&) = delete;

  // -1 for an id that is not registered.
  int GetItemCount(unsigned short id) const;
  // False for an id that is not registered; else the enumeration's answer.
  bool GetEnumValue(unsigned short id, int code, CString& text) const;
  bool GetEnumValue(unsigned short id, int code, int& value) const;
  // Takes the enumeration and true; false, leaving the enumeration with the
  // caller, when the id is taken.
  bool RegEnumerationDataType(unsigned short id, EnumerationDataType* enumeration);
  // Deletes the enumeration registered under the id, if any; the pointer
  // plays no part. Always true.
  bool UnRegEnumerationDataType(unsigned short id, EnumerationDataType* enumeration);

 private:
  EnumerationManager();
  const EnumerationDataType* Find(unsigned short id) const;

  std::map<unsigned short, std::unique_ptr<EnumerationDataType>> m_enumerations;
};
