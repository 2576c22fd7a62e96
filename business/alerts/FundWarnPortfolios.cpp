/*
 * Converts the portfolio alerts between the two XML nodes of CFundWarn_Cfg and a plain list of
 * records. Reading joins the n-th Fund of both nodes into one record; writing builds both nodes in
 * a single loop, which keeps those pairs aligned. Only the nodes in memory change, so the caller
 * still has to save the configuration.
 */
#include "business/alerts/FundWarnPortfolios.h"

#include <algorithm>

#include "business/alerts/CFundWarn_Cfg.h"
#include "business/alerts/FundWarnXml.h"
#include "platform/base/NumberParse.h"
#include "widgets/panes/DecimalText.h"

namespace Qn::Business {

using Data::CXmlNodeWrapper;
using Data::IXMLDOMNodePtr;
using FundWarnXml::Elements;

namespace {

constexpr int kLowerBound = 1;
constexpr int kUpperBound = 2;

// A limit of 0 is no bound to the check, so it is none here as well.
CString BoundText(const CString& limit) { return ParseDouble(limit.GetString()) == 0 ? CString() : limit; }

void AddBound(CXmlNodeWrapper& fund, int kind, const CString& limit) {
  // A missing bound gets no Item, and a portfolio with neither bound is passed over by the check.
  if (limit.IsEmpty())
    return;
  CXmlNodeWrapper item(fund.InsertNode(fund.NumNodes(), u"Item"));
  item.SetValue(u"id", kind);
  item.SetValue(u"limit", limit);
}

}  // namespace

std::vector<FundWarnPortfolio> ReadFundWarnPortfolios(CFundWarn_Cfg& cfg) {
  std::vector<FundWarnPortfolio> portfolios;
  const std::vector<IXMLDOMNodePtr> warns = Elements(cfg.m_warnNode);
  const std::vector<IXMLDOMNodePtr> subs = Elements(cfg.m_subNode);
  for (size_t n = 0; n < warns.size(); ++n) {
    CXmlNodeWrapper fund(warns[n]);
    FundWarnPortfolio& portfolio = portfolios.emplace_back();
    portfolio.id = fund.GetValue(u"id");
    portfolio.name = fund.GetValue(u"name");
    portfolio.stop = UI::DecimalInt(fund.GetValue(u"stop")) == 1;
    // When a kind occurs twice, the later Item wins.
    for (const IXMLDOMNodePtr& node : Elements(fund)) {
      CXmlNodeWrapper bound(node);
      const int kind = UI::DecimalInt(bound.GetValue(u"id"));
      if (kind == kLowerBound)
        portfolio.lower = BoundText(bound.GetValue(u"limit"));
      else if (kind == kUpperBound)
        portfolio.upper = BoundText(bound.GetValue(u"limit"));
    }
    // A portfolio without a partner in WarnSub stays in the list with no holdings; Alert does not
    // reach it.
    if (n >= subs.size())
      continue;
    CXmlNodeWrapper sub(subs[n]);
    for (const IXMLDOMNodePtr& node : Elements(sub)) {
      CXmlNodeWrapper item(node);
      portfolio.holdings.push_back(
          {UI::DecimalInt(item.GetValue(u"id")), UI::DecimalInt(item.GetValue(u"date")), item.GetValue(u"value")});
    }
  }
  return portfolios;
}

void WriteFundWarnPortfolios(CFundWarn_Cfg& cfg, const std::vector<FundWarnPortfolio>& portfolios) {
  CXmlNodeWrapper warn(FundWarnXml::NewRoot(u"Warn"));
  CXmlNodeWrapper sub(FundWarnXml::NewRoot(u"WarnSub"));
  for (const FundWarnPortfolio& portfolio : portfolios) {
    CXmlNodeWrapper fund(warn.InsertNode(warn.NumNodes(), u"Fund"));
    fund.SetValue(u"id", portfolio.id);
    fund.SetValue(u"name", portfolio.name);
    fund.SetValue(u"stop", portfolio.stop ? 1 : 0);
    AddBound(fund, kLowerBound, portfolio.lower);
    AddBound(fund, kUpperBound, portfolio.upper);
    // Written even when there are no holdings, because a left-out element would shift the pairs of
    // all later portfolios.
    CXmlNodeWrapper holdings(sub.InsertNode(sub.NumNodes(), u"Fund"));
    holdings.SetValue(u"id", portfolio.id);
    for (const FundWarnHolding& holding : portfolio.holdings) {
      CXmlNodeWrapper item(holdings.InsertNode(holdings.NumNodes(), u"Item"));
      item.SetValue(u"id", holding.fundId);
      item.SetValue(u"date", holding.date);
      item.SetValue(u"value", holding.units);
    }
  }
  // Both nodes are replaced only after they are complete, so an exception while building leaves
  // the old configuration in place.
  cfg.m_warnNode = warn;
  cfg.m_subNode = sub;
}

// Ids 3 and 7 give 8, and an empty list gives 1. The 64-bit sum keeps 2147483647 + 1 from
// overflowing.
CString NewFundWarnPortfolioId(const std::vector<FundWarnPortfolio>& portfolios) {
  int64_t largest = 0;
  for (const FundWarnPortfolio& portfolio : portfolios)
    largest = std::max<int64_t>(largest, UI::DecimalInt(portfolio.id));
  return FormatString(u"%I64d", largest + 1);
}

}  // namespace Qn::Business
