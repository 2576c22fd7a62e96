#pragma once
// The indicator dictionary: every indicator of indicator.xml by id, and the
// category tree of type.xml that the indicator picker shows, both in the
// Fund configuration folder, read once and never reloaded.
//
// indicator.xml: each child element of the root is an indicator, its id the
// `value` attribute, its fields the `value` of its first child element of
// each field name; numbers are read as leading integers. The first
// indicator of an id stays. type.xml: the root "Data" holds the top
// categories as elements "T"; a category of TLevel n names itself in
// `name`, holds its first ICount children named "I"n as indicator
// references (`id`) and its other children named "T"n as sub-categories.
// A file that does not load is told once in a message box; the dictionary
// (for indicator.xml) or the tree (for type.xml) then stays empty.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "formula/indicator/IndNode.h"
#include "formula/indicator/IndicatorInfo.h"
#include "platform/base/CString.h"
#include "platform/gui/controls/TreeView.h"

class CTreeCtrl;
namespace Qn::Data {
class CXmlNodeWrapper;
}

class IndInfoManager {
 public:
  using Indicators = std::map<uint32_t, std::unique_ptr<IndicatorInfo>>;

  // Loaded from the Fund configuration folder on the first call.
  static IndInfoManager* GetInstance();
  IndInfoManager(const IndInfoManager&) = delete;
  IndInfoManager& operator=(const IndInfoManager&) = delete;
  virtual ~IndInfoManager();

  // Null for an id the dictionary lacks.
  IndicatorInfo* GetIndicatorInfo(int id) const;
  int GetIndCount() const { return static_cast<int>(m_indicators.size()); }
  // Every indicator, in ascending id order.
  const Indicators& GetIndicators() const { return m_indicators; }

  // Empties `items`, then inserts the top categories at the tree's top
  // level with everything below them (IndNode::ToTreeCtrl); the root itself
  // is not shown. `items` maps each indicator id to its first item.
  void ToTreeCtrl(CTreeCtrl* tree, std::map<uint32_t, HTREEITEM>& items) const;
  // Clears `node` and fills it from a type.xml element: "Data" as the root,
  // any other element as a category; references to ids the dictionary
  // lacks are skipped, a sub-category slot without its element stays an
  // empty node. A negative ICount counts as 0. A node that is no element
  // leaves `node` empty.
  void LoadIndicatorTree(Qn::Data::CXmlNodeWrapper& element, IndNode* node);
  // Nothing is ever saved.
  bool Save() { return true; }

 protected:
  // Reads indicator.xml, then, when it has a root, type.xml.
  IndInfoManager(const CString& indicatorXml, const CString& typeXml);

  Indicators m_indicators;
  IndNode m_root;  // after the indicators it points at, so it goes first
  CString m_indicatorXml;
  CString m_typeXml;

 private:
  void ReadIndicator(Qn::Data::CXmlNodeWrapper& element);
  // Fills `node` from one element; the sub-category nodes it adds come back
  // with their elements (an invalid wrapper for a slot without one) in `pending`.
  void ReadCategory(Qn::Data::CXmlNodeWrapper& element, IndNode& node,
                    std::vector<std::pair<Qn::Data::CXmlNodeWrapper, IndNode*>>& pending) const;
};
