/*
 * Turns the two XML files into a map of indicators by id and a tree of categories whose nodes
 * point into that map. The constructor does the whole job in a fixed order: ReadIndicator fills
 * the map element by element, then LoadIndicatorTree resolves the references of the categories
 * against it. The tree is read in a loop over a work stack, where ReadCategory fills one node and
 * pushes its sub-categories until nothing is left to pop. Lookups and ToTreeCtrl afterwards only
 * read the result.
 */
#include "formula/indicator/IndInfoManager.h"

#include <algorithm>
#include <iterator>

#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "formula/config/CfgManager.h"
#include "platform/mfc/AfxMessageBox.h"
#include "widgets/panes/DecimalText.h"

using Qn::Data::CXmlDocumentWrapper;
using Qn::Data::CXmlNodeWrapper;

namespace {

// The fields of an indicator element, in the order they are looked for.
enum IndField {
  // The enumerators index kIndFieldNames as well as the values and found arrays of ReadIndicator,
  // so a new field needs its name at the same position in the table.
  kIndChnName,
  kIndEngName,
  kIndFilterLogic,
  kIndUnit,
  kIndFormula,
  kIndStructId,
  kIndReturnValue,
  kIndDefaultUnit,
  kIndDefaultFiguer,
  kIndDefaultAlign,
  kIndShowUnit,
  kIndFieldCount
};

// The array size comes from kIndFieldCount: a name too many fails to compile, but one too few
// leaves a null pointer at the end.
constexpr const char16_t* kIndFieldNames[kIndFieldCount] = {
    u"F_INDICATOR_CHN_NAME", u"F_INDICATOR_ENG_NAME", u"F_FILTER_LOGIC",   u"F_UNIT",
    u"F_FORMULA",            u"F_STRUCT_ID",          u"F_RETURN_VALUE",   u"F_DEFAULT_UNIT",
    u"F_DEFAULT_FIGUER",     u"F_DEFAULT_ALIGN",      u"F_SHOW_UNIT"};

bool IsIndElement(CXmlNodeWrapper& node) { return node.IsValid() && node.NodeType() == u"element"; }

}  // namespace

IndInfoManager* IndInfoManager::GetInstance() {
  static IndInfoManager instance(CfgManager::GetInstance()->GetFundIndicatorPath() + u"indicator.xml",
                                 CfgManager::GetInstance()->GetFundIndicatorPath() + u"type.xml");
  return &instance;
}

IndInfoManager::IndInfoManager(const CString& indicatorXml, const CString& typeXml)
    : m_indicatorXml(indicatorXml), m_typeXml(typeXml) {
  CXmlDocumentWrapper indicators;
  // Returning here skips type.xml too, so a failed indicator file shows one message and leaves the
  // tree empty as well.
  if (!indicators.Load(indicatorXml)) {
    AfxMessageBox(u"指标文件初始化失败!", MB_OK);
    return;
  }
  CXmlNodeWrapper root(indicators.AsNode());
  if (!root.IsValid()) return;
  // Siblings in turn rather than children by index: a long file stays linear.
  for (CXmlNodeWrapper item(root.GetNode(0)); item.IsValid(); item = item.GetNextSibling())
    if (IsIndElement(item)) ReadIndicator(item);

  // This has to follow the indicator loop: ReadCategory drops a reference whose id is not in the
  // map yet.
  CXmlDocumentWrapper types;
  if (!types.Load(typeXml)) {
    AfxMessageBox(u"指标树文件加载失败!", MB_OK);
    return;
  }
  CXmlNodeWrapper typeRoot(types.AsNode());
  LoadIndicatorTree(typeRoot, &m_root);
}

IndInfoManager::~IndInfoManager() = default;

void IndInfoManager::ReadIndicator(CXmlNodeWrapper& element) {
  // A negative number wraps when made unsigned, -1 becoming 4294967295; GetIndicatorInfo casts the
  // same way, so looking up -1 still finds it.
  const uint32_t id = static_cast<uint32_t>(Qn::UI::DecimalInt(element.GetValue(u"value")));
  if (m_indicators.contains(id)) return;
  // One pass over the children; the first element of each field name counts.
  CString values[kIndFieldCount];
  bool found[kIndFieldCount] = {};
  for (CXmlNodeWrapper child(element.GetNode(0)); child.IsValid(); child = child.GetNextSibling()) {
    if (!IsIndElement(child)) continue;
    const CString name = child.Name();
    for (int field = 0; field < kIndFieldCount; ++field) {
      // A second element of a field already found matches no other name either, so it is ignored
      // and the first value stays.
      if (found[field] || name != kIndFieldNames[field]) continue;
      values[field] = child.GetValue(u"value");
      found[field] = true;
      break;
    }
  }
  const auto number = [&values](IndField field) { return Qn::UI::DecimalInt(values[field]); };
  // The constructor takes the struct id before the filter logic, the reverse of their order in
  // IndField; both are ints, so swapping them would compile unnoticed.
  m_indicators.emplace(id, std::make_unique<IndicatorInfo>(
                               id, values[kIndChnName], values[kIndEngName], number(kIndStructId),
                               number(kIndFilterLogic), values[kIndUnit], values[kIndFormula],
                               number(kIndReturnValue), number(kIndDefaultUnit), number(kIndDefaultFiguer),
                               number(kIndDefaultAlign), number(kIndShowUnit)));
}

IndicatorInfo* IndInfoManager::GetIndicatorInfo(int id) const {
  const auto found = m_indicators.find(static_cast<uint32_t>(id));
  return found == m_indicators.end() ? nullptr : found->second.get();
}

void IndInfoManager::ToTreeCtrl(CTreeCtrl* tree, std::map<uint32_t, HTREEITEM>& items) const {
  // IndNode::ToTreeCtrl keeps an id that is already present, so entries left from an earlier fill
  // would hide the new items.
  items.clear();
  for (const auto& category : m_root.children) category->ToTreeCtrl(tree, TVI_ROOT, items);
}

void IndInfoManager::LoadIndicatorTree(CXmlNodeWrapper& element, IndNode* node) {
  if (!node) return;
  // Categories may nest thousands deep: an explicit stack of the elements
  // still to read, each with the node it fills.
  std::vector<std::pair<CXmlNodeWrapper, IndNode*>> pending{{element, node}};
  while (!pending.empty()) {
    // The entry is moved out before the pop because ReadCategory pushes onto the same vector,
    // which may reallocate and would invalidate a reference to its last element.
    auto [category, target] = std::move(pending.back());
    pending.pop_back();
    ReadCategory(category, *target, pending);
  }
}

void IndInfoManager::ReadCategory(CXmlNodeWrapper& element, IndNode& node,
                                  std::vector<std::pair<CXmlNodeWrapper, IndNode*>>& pending) const {
  node.Clear();
  if (!IsIndElement(element)) return;
  const int childCount = static_cast<int>(element.NumNodes());
  int references = 0;
  int categories = childCount;
  CString referenceName = u"I";
  CString categoryName = u"T";
  if (element.Name() == u"Data") {
    node.name = u"根节点";
  } else {
    node.name = element.GetValue(u"name");
    // A negative count would open slots for categories the file never holds.
    references = std::max(0, Qn::UI::DecimalInt(element.GetValue(u"ICount")));
    // This caps the sub-categories and is also the number of nodes created: 5 child nodes with an
    // ICount of 2 leave 3 slots.
    categories = std::max(0, childCount - references);
    const int level = Qn::UI::DecimalInt(element.GetValue(u"TLevel"));
    // References and sub-categories carry their parent's level in their names: under a category of
    // TLevel 2 only I2 and T2 elements count.
    referenceName = FormatString(u"I%d", level);
    categoryName = FormatString(u"T%d", level);
  }

  std::vector<CXmlNodeWrapper> categoryElements;
  int referencesTaken = 0;
  for (CXmlNodeWrapper child(element.GetNode(0)); child.IsValid(); child = child.GetNextSibling()) {
    if (!IsIndElement(child)) continue;
    const CString name = child.Name();
    // Once ICount references are taken, further ones fall through to the category test, fail it by
    // name and are ignored.
    if (referencesTaken < references && name == referenceName) {
      ++referencesTaken;
      // A reference to an unknown id has already used up one of the ICount places, so no later
      // reference moves up to replace it.
      if (IndicatorInfo* indicator = GetIndicatorInfo(Qn::UI::DecimalInt(child.GetValue(u"id"))))
        node.indicators.push_back(indicator);
    } else if (static_cast<int>(categoryElements.size()) < categories && name == categoryName) {
      categoryElements.push_back(child);
    }
  }
  categoryElements.resize(static_cast<size_t>(categories));  // slots without an element stay empty nodes
  for (CXmlNodeWrapper& child : categoryElements) {
    // Nodes live on the heap, so the raw pointers in pending stay valid while children grows.
    // Sibling order is settled here too, although the stack later fills the last sibling first.
    node.children.push_back(std::make_unique<IndNode>());
    pending.emplace_back(child, node.children.back().get());
  }
}
