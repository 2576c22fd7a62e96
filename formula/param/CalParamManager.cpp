/*
 * Loads two XML files into maps by id and answers lookups by structure id and parameter number. A
 * lookup goes through both maps: the structure gives the business type id of the parameter, and
 * that id finds the type with its name and data type. Business types load before structures, and a
 * failure there leaves both maps empty. The maps own their entries, and no method here removes or
 * replaces one, so returned pointers last as long as the manager.
 */
#include "formula/param/CalParamManager.h"

#include <vector>

#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "formula/config/CfgManager.h"
#include "platform/mfc/AfxMessageBox.h"
#include "widgets/panes/DecimalText.h"

using Qn::Data::CXmlDocumentWrapper;
using Qn::Data::CXmlNodeWrapper;

namespace {

// The `value` attribute of an element; empty for any other node.
CString ParamXmlValue(CXmlNodeWrapper node) {
  if (!node.IsValid() || node.NodeType() != u"element") return CString();
  return node.GetValue(u"value");
}

int ParamXmlNumber(const CXmlNodeWrapper& node) { return Qn::UI::DecimalInt(ParamXmlValue(node)); }

}  // namespace

CalParamManager* CalParamManager::GetInstance() {
  // Both files are read during the first call, when the static is built; a failed load is not
  // tried again by later calls.
  static CalParamManager instance(CfgManager::GetInstance()->GetCommonIndicatorPath() + u"parameter.xml",
                                  CfgManager::GetInstance()->GetCommonIndicatorPath() + u"struct.xml");
  return &instance;
}

CalParamManager::CalParamManager(const CString& parameterXml, const CString& structXml) {
  CXmlDocumentWrapper parameters;
  if (!parameters.Load(parameterXml)) {
    AfxMessageBox(u"读取指标参数文件失败!", MB_OK);
    return;
  }
  if (!ReadBusinessTypes(parameters)) return;
  CXmlDocumentWrapper structs;
  if (!structs.Load(structXml)) {
    AfxMessageBox(u"读取参数结构文件失败!", MB_OK);
    return;
  }
  ReadStructs(structs);
}

CalParamManager::~CalParamManager() = default;

bool CalParamManager::ReadBusinessTypes(CXmlDocumentWrapper& document) {
  CXmlNodeWrapper root(document.AsNode());
  if (!root.IsValid()) {
    AfxMessageBox(u"指标参数初始化失败!", MB_OK);
    return false;
  }
  // Siblings in turn rather than children by index: a long file stays linear.
  for (CXmlNodeWrapper item(root.GetNode(0)); item.IsValid(); item = item.GetNextSibling()) {
    const int id = ParamXmlNumber(item);
    // Keeping ids above 0 matters to GetBusinessTypePtr: it looks up the -1 of an absent parameter
    // like any other id, and that must find nothing.
    if (id <= 0 || m_businessTypes.contains(id)) continue;
    // The default value sits two nodes after the name; the node between is not used.
    CXmlNodeWrapper name(item.FindNode(u"f_business_type_name"));
    CXmlNodeWrapper unused(name.GetNextSibling());
    const CXmlNodeWrapper defaultValue(unused.GetNextSibling());
    m_businessTypes.emplace(id,
                            std::make_unique<CalBusinessType>(id, ParamXmlValue(name), ParamXmlValue(defaultValue)));
  }
  return true;
}

bool CalParamManager::ReadStructs(CXmlDocumentWrapper& document) {
  CXmlNodeWrapper root(document.AsNode());
  if (!root.IsValid()) {
    AfxMessageBox(u"指标参数结构初始化失败!", MB_OK);
    return false;
  }
  for (CXmlNodeWrapper item(root.GetNode(0)); item.IsValid(); item = item.GetNextSibling()) {
    const int id = ParamXmlNumber(item);
    // Unlike business types, structures may have an id of 0 or less, so an entry without a
    // readable number is kept under 0.
    if (m_structs.contains(id)) continue;
    std::vector<int> businessTypes;
    // A child that is not an element counts as 0 and still takes a parameter number, so those
    // after it move up by one. No business type has id 0, so the type lookups find nothing for it.
    for (CXmlNodeWrapper param(item.GetNode(0)); param.IsValid(); param = param.GetNextSibling())
      businessTypes.push_back(ParamXmlNumber(param));
    // A structure without parameters is not stored, so a later entry with the same id can still
    // supply them.
    if (!businessTypes.empty()) m_structs.emplace(id, std::make_unique<CalParamStruct>(businessTypes));
  }
  return true;
}

int CalParamManager::GetParamCount(int structId) const {
  const CalParamStruct* params = GetParamStruct(structId);
  return params ? params->GetParamCount() : 0;
}

CalParamStruct* CalParamManager::GetParamStruct(int structId) const {
  const auto found = m_structs.find(structId);
  return found == m_structs.end() ? nullptr : found->second.get();
}

int CalParamManager::GetBusinessType(int structId, int index) const {
  const CalParamStruct* params = GetParamStruct(structId);
  return params ? params->GetBusinessType(index) : -1;
}

CalBusinessType* CalParamManager::GetBusinessTypePtr(int structId, int index) const {
  const auto found = m_businessTypes.find(GetBusinessType(structId, index));
  return found == m_businessTypes.end() ? nullptr : found->second.get();
}

CString CalParamManager::GetBusinessTypeName(int structId, int index) const {
  const CalBusinessType* type = GetBusinessTypePtr(structId, index);
  return type ? type->GetBusinessTypeName() : CString();
}

int CalParamManager::GetDataType(int structId, int index) const {
  const CalBusinessType* type = GetBusinessTypePtr(structId, index);
  return type ? type->GetDataTypeId() : -1;
}

CString CalParamManager::GetDataTypeName(int structId, int index) const {
  const CalBusinessType* type = GetBusinessTypePtr(structId, index);
  return type ? type->GetDataTypeName() : CString();
}
