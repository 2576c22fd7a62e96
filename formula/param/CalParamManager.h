#pragma once
// The parameter dictionary: the business types of parameter.xml and the
// parameter structures of struct.xml in the Common configuration folder,
// read once and never reloaded. A file that does not load is reported in a
// message box and the dictionary keeps what it read before.
//
// parameter.xml: each child of the root is a business type: its `value` the
// id (ids below 1 are skipped), its child `f_business_type_name` the name,
// the second element after that the default value. struct.xml: each child
// of the root is a structure: its `value` the id, its child nodes the
// parameters in order, each naming its business type in `value`. Numbers are
// read as leading integers (0 when there are none); a repeated id keeps its
// first entry.
#include <map>
#include <memory>

#include "formula/param/CalBusinessType.h"
#include "formula/param/CalParamStruct.h"
#include "platform/base/CString.h"

namespace Qn::Data {
class CXmlDocumentWrapper;
}

class CalParamManager {
 public:
  static CalParamManager* GetInstance();
  CalParamManager(const CalParamManager&) = delete;
  CalParamManager& operator=(const CalParamManager&) = delete;
  virtual ~CalParamManager();

  // 0 for an absent structure.
  int GetParamCount(int structId) const;
  // Null for an absent structure.
  CalParamStruct* GetParamStruct(int structId) const;
  // The business-type id of parameter `index` (from 1); -1 when the
  // structure or the parameter is absent.
  int GetBusinessType(int structId, int index) const;
  // Null when the parameter or its business type is absent.
  CalBusinessType* GetBusinessTypePtr(int structId, int index) const;
  // Of the parameter's business type (whose id is always above 0): empty,
  // or -1 for the data type, when there is none.
  CString GetBusinessTypeName(int structId, int index) const;
  int GetDataType(int structId, int index) const;
  CString GetDataTypeName(int structId, int index) const;

 protected:
  // An empty dictionary, for a test that hands the readers documents of its own.
  CalParamManager() = default;
  // Reads the business types of parameter.xml, then, when they were read,
  // the structures of struct.xml.
  CalParamManager(const CString& parameterXml, const CString& structXml);

  // Read a loaded document's entries into the dictionary; false, after the
  // message, when the document has no root.
  bool ReadBusinessTypes(Qn::Data::CXmlDocumentWrapper& document);
  bool ReadStructs(Qn::Data::CXmlDocumentWrapper& document);

  std::map<int, std::unique_ptr<CalBusinessType>> m_businessTypes;  // by id
  std::map<int, std::unique_ptr<CalParamStruct>> m_structs;         // by id
};
