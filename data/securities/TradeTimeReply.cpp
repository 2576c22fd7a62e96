#include "data/securities/TradeTimeReply.h"

#include "core/datetime/TimeParse.h"
#include "data/status/ServerClock.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"

namespace Qn::Data {

namespace {

std::optional<CString> Attribute(CXmlNodeWrapper& node, const char16_t* name) {
  for (int i = 0; i < node.NumAttributes(); ++i)
    if (node.GetAttribName(i) == CString(name))
      return node.GetAttribVal(i);
  return std::nullopt;
}

// A time of day read with the format; none when the attribute is missing or empty.
std::optional<MorLib::DateTime> TimeAttribute(CXmlNodeWrapper& node, const char16_t* name, const char16_t* format) {
  const std::optional<CString> text = Attribute(node, name);
  if (!text || text->IsEmpty())
    return std::nullopt;
  return MorLib::TimeParse(format).ParseTimeString(*text);
}

std::optional<MorLib::DateTime> DateAndTime(CXmlNodeWrapper& node) {
  const std::optional<CString> dateText = Attribute(node, u"date");
  const std::optional<MorLib::Date> date = dateText ? ParseClockDate(*dateText) : std::nullopt;
  if (!date)
    return std::nullopt;
  const auto time = TimeAttribute(node, u"time", u"%H:%M:%S");
  if (!time)
    return std::nullopt;
  return MorLib::DateTime(date->GetYear(), date->GetMonth(), date->GetDay(), time->GetHour(), time->GetMinute(),
                          time->GetSecond(), 0, 0);
}

std::optional<int32_t> Minutes(CXmlNodeWrapper& node, const char16_t* name) {
  const auto time = TimeAttribute(node, name, u"%H:%M");
  return time ? std::optional(time->GetHour() * 10000 + time->GetMinute() * 100) : std::nullopt;
}

bool ReadTradeTimes(CXmlNodeWrapper& times, TradeTimeReply& reply) {
  int session = 0;
  for (int i = 0; i < times.NumNodes() && session < 2; ++i) {
    CXmlNodeWrapper child(times.GetNode(i));
    if (child.NodeType() != CString(u"element"))
      continue;
    ++session;
    if (child.Name() != CString(u"tradetime"))
      continue;
    const auto start = Minutes(child, u"start"), end = Minutes(child, u"end");
    if (!start || !end)
      return false;
    (session == 1 ? reply.open1 : reply.open2) = start;
    (session == 1 ? reply.close1 : reply.close2) = end;
  }
  return true;
}

}  // namespace

TradeTimeParse ParseTradeTimeReply(const CString& xml, TradeTimeReply& reply) {
  reply = {};
  CXmlDocumentWrapper document;
  if (!document.LoadXML(xml.GetString()))
    return TradeTimeParse::kNotXml;
  CXmlNodeWrapper root(document.AsNode());
  if (!root.IsValid() || root.Name() != CString(u"root"))
    return TradeTimeParse::kNotRoot;
  bool server = false, sysDate = false;
  int examined = 0;
  for (int i = 0; i < root.NumNodes() && examined < 3; ++i) {
    CXmlNodeWrapper child(root.GetNode(i));
    if (child.NodeType() != CString(u"element"))
      continue;
    ++examined;
    const CString name = child.Name();
    if (name == CString(u"server")) {
      const auto base = DateAndTime(child);
      const auto tradeDay = Attribute(child, u"tradeday");
      if (!base || !tradeDay)
        return TradeTimeParse::kFormat;
      reply.baseDate = *base;
      reply.tradeDay = *tradeDay != CString(u"0");
      server = true;
    } else if (name == CString(u"svrsysdate")) {
      const auto now = DateAndTime(child);
      if (!now)
        return TradeTimeParse::kFormat;
      reply.serverTime = *now;
      sysDate = true;
    } else if (name == CString(u"tradetimes") && !ReadTradeTimes(child, reply)) {
      return TradeTimeParse::kFormat;
    }
  }
  return server && sysDate ? TradeTimeParse::kDone : TradeTimeParse::kFormat;
}

}  // namespace Qn::Data
