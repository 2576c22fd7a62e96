/*
 * These helpers sit on top of the XML wrappers and the local clock. A day travels as one int,
 * yyyymmdd, which is split by division and remainder wherever a date or a text is built from it,
 * and DayOf joins it again. ResultPath builds a path only from a name that passes its check.
 */
#include "business/alerts/FundWarnXml.h"

#include "data/xml/CXmlDocumentWrapper.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/Clock.h"
#include "platform/mfc/AfxMessageBox.h"
#include "profile/SystemPath.h"

namespace Qn::Business::FundWarnXml {

std::vector<Data::IXMLDOMNodePtr> Elements(Data::CXmlNodeWrapper& node) {
  std::vector<Data::IXMLDOMNodePtr> elements;
  const LONG count = node.NumNodes();
  for (LONG i = 0; i < count; ++i) {
    Data::IXMLDOMNodePtr child = node.GetNode(i);
    if (child && Data::CXmlNodeWrapper(child).NodeType() == u"element")
      elements.push_back(child);
  }
  return elements;
}

Data::IXMLDOMNodePtr NewRoot(const char16_t* name) {
  Data::CXmlDocumentWrapper document;
  // The name goes into both tags as it is, so it has to be a valid element name.
  const CString text = FormatString(u"<?xml version=\"1.0\" encoding=\"utf-8\"?><%s></%s>", name, name);
  if (!document.LoadXML(text))
    return nullptr;
  return document.AsNode();
}

namespace {

COleDateTime Now() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return COleDateTime(now.wYear, now.wMonth, now.wDay, 0, 0, 0);
}

int DayOf(const COleDateTime& date) { return date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay(); }

}  // namespace

int Today() { return DayOf(Now()); }

CString TodayText() { return Now().Format(u"%Y-%m-%d"); }

// For 20240305 the parts are 2024, 3 and 5, which gives "2024-03-05".
CString DayText(int day) { return FormatString(u"%04d-%02d-%02d", day / 10000, day / 100 % 100, day % 100); }

int DayBefore(int day) {
  const COleDateTime date(day / 10000, day / 100 % 100, day % 100, 0, 0, 0);
  // m_dt counts in days, so subtracting 1 also crosses month and year ends: 20240301 gives
  // 20240229.
  return DayOf(COleDateTime(date.m_dt - 1));
}

CString ResultPath(const CString& name) {
  CString file = name.IsEmpty() ? FormatString(u"%d.xml", Today()) : name;
  if (!file.IsEmpty() && file[0] == u'\\')
    file = file.Mid(1);
  // The history dialog passes a chosen day's name: nothing else may reach the path.
  bool dayName = file.GetLength() == 12 && file.Right(4) == u".xml";
  // Having dayName in the condition ends the scan at the first non-digit and keeps file[i] unread
  // when the length is not 12.
  for (int i = 0; dayName && i < 8; ++i)
    dayName = file[i] >= u'0' && file[i] <= u'9';
  if (!dayName)
    return CString();
  return Core::SystemPath::GetInstance()->GetWarningPath() + u"\\" + file;
}

void ShowXmlError(const _com_error& error) { AfxMessageBox(FormatComErrorReport(u"Excel", error), MB_OK); }

}  // namespace Qn::Business::FundWarnXml
