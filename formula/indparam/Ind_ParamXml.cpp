// The XML form of parameter sets and their template files:
//   <data><Item><IndId value=".."/><ParamValue count="n"><param_val value=".."/>..</ParamValue>
//   <Alias/><CompOp/><Limits/><CurFormat/><IsVariable/></Item>.. <Condition value=".."/></data>
// Every element but IsVariable is written only when it has something to say.
#include <memory>

#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "widgets/panes/DecimalText.h"

using Qn::Data::CXmlDocumentWrapper;
using Qn::Data::CXmlNodeWrapper;

namespace {

// A new last child of `parent` with its `value`.
CXmlNodeWrapper IndParamAppend(CXmlNodeWrapper& parent, const char16_t* name, const CString& value) {
  CXmlNodeWrapper child(parent.InsertBefore(nullptr, name));
  child.SetValue(u"value", value);
  return child;
}

CString IndParamNumber(int32_t value) { return FormatString(u"%d", value); }

// The `value` of an element; empty for an absent node or one that has no attributes.
CString IndParamValue(CXmlNodeWrapper node) {
  if (!node.IsValid() || node.NodeType() != u"element") return CString();
  return node.GetValue(u"value");
}

}  // namespace

void Ind_Param::Save(CXmlNodeWrapper& item) const {
  // Only an element takes children; the wrapper would raise on anything else.
  if (!indicator || !item.IsValid() || item.NodeType() != u"element") return;
  IndParamAppend(item, u"IndId", IndParamNumber(static_cast<int32_t>(indicator->GetId())));
  if (!paramValues.empty()) {
    CXmlNodeWrapper values(item.InsertBefore(nullptr, u"ParamValue"));
    values.SetValue(u"count", IndParamNumber(static_cast<int32_t>(paramValues.size())));
    for (const CString& value : paramValues) IndParamAppend(values, u"param_val", value);
  }
  if (!alias.IsEmpty()) IndParamAppend(item, u"Alias", alias);
  if (GetCompWord() != 0) IndParamAppend(item, u"CompOp", IndParamNumber(GetCompWord()));
  if (!limits.IsEmpty()) IndParamAppend(item, u"Limits", limits);
  if (GetFormatWord() != 0) IndParamAppend(item, u"CurFormat", IndParamNumber(GetFormatWord()));
  IndParamAppend(item, u"IsVariable", CString(isVariable ? u"1" : u"0"));
}

void Ind_Param::Load(CXmlNodeWrapper& item) { Load(item, DictionaryLookup()); }

void Ind_Param::Load(CXmlNodeWrapper& item, const IndicatorLookup& find) {
  indicator = nullptr;
  paramValues.clear();
  alias.Empty();
  limits.Empty();
  SetCompWord(0);
  SetFormatWord(0);
  const CXmlNodeWrapper id(item.FindNode(u"IndId"));
  if (!id.IsValid()) return;
  indicator = find ? find(Qn::UI::DecimalInt(IndParamValue(id))) : nullptr;
  CXmlNodeWrapper values(item.FindNode(u"ParamValue"));
  if (values.IsValid()) {
    // The count's first children by position, whatever their names; siblings
    // are walked rather than indexed so that a long list stays linear.
    const int32_t count = Qn::UI::DecimalInt(values.GetValue(u"count"));
    CXmlNodeWrapper value(values.GetNode(0));
    for (int32_t i = 0; i < count && value.IsValid(); ++i, value = value.GetNextSibling())
      paramValues.push_back(IndParamValue(value));
  }
  const CXmlNodeWrapper aliasNode(item.FindNode(u"Alias"));
  if (aliasNode.IsValid()) alias = IndParamValue(aliasNode);
  const CXmlNodeWrapper compNode(item.FindNode(u"CompOp"));
  if (compNode.IsValid()) SetCompWord(static_cast<int32_t>(Qn::UI::DecimalBits(IndParamValue(compNode))));
  const CXmlNodeWrapper limitsNode(item.FindNode(u"Limits"));
  if (limitsNode.IsValid()) limits = IndParamValue(limitsNode);
  const CXmlNodeWrapper formatNode(item.FindNode(u"CurFormat"));
  if (formatNode.IsValid()) SetFormatWord(static_cast<int32_t>(Qn::UI::DecimalBits(IndParamValue(formatNode))));
  const CXmlNodeWrapper variableNode(item.FindNode(u"IsVariable"));
  if (variableNode.IsValid()) isVariable = IndParamValue(variableNode) == u"1";
  // A set that carries a comparison is a condition column, whatever the file says.
  if (!isVariable && compOp != 0) isVariable = true;
}

bool Ind_Param::SaveIndParamArrayXML(const CString& path, const std::vector<Ind_Param*>& list,
                                     const CString& condition) {
  CXmlDocumentWrapper document;
  if (!document.IsValid() || !document.LoadXML(u"<data></data>")) return false;
  CXmlNodeWrapper root(document.AsNode());
  if (!root.IsValid()) return false;
  for (const Ind_Param* param : list) {
    if (!param) continue;
    CXmlNodeWrapper item(root.InsertBefore(nullptr, u"Item"));
    param->Save(item);
  }
  // Last, where the loader looks for it.
  if (!condition.IsEmpty()) IndParamAppend(root, u"Condition", condition);
  return document.Save(path) != 0;
}

bool Ind_Param::LoadIndParamArrayXML(const CString& path, std::vector<Ind_Param*>& list, CString& condition) {
  return LoadIndParamArrayXML(path, list, condition, DictionaryLookup());
}

bool Ind_Param::LoadIndParamArrayXML(const CString& path, std::vector<Ind_Param*>& list, CString& condition,
                                     const IndicatorLookup& find) {
  if (!list.empty()) return false;
  CXmlDocumentWrapper document;
  if (!document.Load(path)) return false;
  CXmlNodeWrapper root(document.AsNode());
  if (!root.IsValid()) return false;
  condition.Empty();
  LONG count = root.NumNodes();
  const CXmlNodeWrapper conditionNode(root.FindNode(u"Condition"));
  if (conditionNode.IsValid()) {
    condition = IndParamValue(conditionNode);
    // The writer puts the condition last, so the items are the children before it.
    --count;
  }
  CXmlNodeWrapper child(root.GetNode(0));
  for (LONG i = 0; i < count && child.IsValid(); ++i, child = child.GetNextSibling()) {
    auto param = std::make_unique<Ind_Param>();
    param->Load(child, find);
    list.push_back(param.release());
  }
  return true;
}
