#pragma once
// Small pieces of the fund-portfolio alert files: element children only
// (layout text and comments are not part of a file's pairs), the empty
// documents the files start from, and the local day.
#include <vector>

#include "core/ado/ComError.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "platform/base/CString.h"

namespace Qn::Business::FundWarnXml {

// The element children of a node, in order; none for an empty wrapper.
std::vector<Data::IXMLDOMNodePtr> Elements(Data::CXmlNodeWrapper& node);
// The root of a new document "<?xml ...?><name></name>"; null when it does not parse.
Data::IXMLDOMNodePtr NewRoot(const char16_t* name);
// The local date as yyyymmdd, and as "%Y-%m-%d".
int Today();
CString TodayText();
// yyyymmdd as "yyyy-mm-dd".
CString DayText(int day);
// The day before yyyymmdd, as yyyymmdd.
int DayBefore(int day);
// The path of a result file: "" is today's; otherwise "yyyymmdd.xml" with or
// without a leading backslash. Empty for any other name.
CString ResultPath(const CString& name);
// The message box of an XML failure while the alert files are worked on.
void ShowXmlError(const _com_error& error);

}  // namespace Qn::Business::FundWarnXml
