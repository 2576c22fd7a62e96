/*
 * Builds menu items and moves their archived fields to and from a CArchive.
 */
#include "core/menu/MenuItem.h"

namespace Qn::Core {

IMPLEMENT_DYNAMIC(MenuItem, CObject)

MenuItem::MenuItem(UINT id, const CString& text, const CString& fullText, int32_t number, int32_t mode)
    : m_nID(id), m_strText(text), m_strFullText(fullText.IsEmpty() ? text : fullText), m_nNumber(number),
      m_nMode(mode) {}

// The fields carry no tags, so both operators must keep the same order and types. m_pNode is left
// as it was.
CArchive& operator>>(CArchive& ar, MenuItem& item) {
  return ar >> item.m_nID >> item.m_strText >> item.m_strFullText >> item.m_nNumber >> item.m_nMode >>
         item.m_nExtra;
}

CArchive& operator<<(CArchive& ar, const MenuItem& item) {
  return ar << item.m_nID << item.m_strText << item.m_strFullText << item.m_nNumber << item.m_nMode
            << item.m_nExtra;
}

}  // namespace Qn::Core
