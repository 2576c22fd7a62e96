/*
 * Builds document and node handles; a null node takes no tree, so it keeps none alive.
 */
#include "data/xml/XmlDom.h"

#include "data/xml/XmlTree.h"

namespace Qn::Data {

IXMLDOMNodePtr::IXMLDOMNodePtr(std::shared_ptr<XmlTree> tree, _xmlNode* node)
    : m_tree(node ? std::move(tree) : nullptr), m_node(node) {}

XmlDomDocument::XmlDomDocument() : tree(std::make_shared<XmlTree>()) {}

}  // namespace Qn::Data
