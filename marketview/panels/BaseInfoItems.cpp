// The basic-information panel's drawing list: which rows a fund kind has and
// where each value comes from in the data layer.
#include <cassert>
#include <map>

#include "data/dictionary/TypeMapManage.h"
#include "data/records/FieldText.h"
#include "data/records/FundRecords.h"
#include "data/records/FundShareRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityTrade.h"
#include "marketview/panels/BaseInfoWnd.h"
#include "marketview/shared/DataServerDate.h"
#include "marketview/shared/MoneyMarketFund.h"
#include "widgets/draw/HQColor.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build joins the module's files.
namespace baseinforows {

const CString kMissing = u"－";  // U+FF0D, the value a rule that finds nothing keeps
constexpr COLORREF kValueColor = RGB(162, 219, 235);
constexpr int kShortNameTable = 59;  // code table of the regulator's standard short names
constexpr int32_t kManagementFee = 30001026;
constexpr int32_t kCustodyFee = 30001027;
constexpr int32_t kSponsor = 30001030;
constexpr double kShareUnit = 100000000.0;  // shown in 亿

// Dates are whole numbers of the form yyyymmdd: 20240307 splits into 2024, 3 and 7 and gives
// 2024-03-07. Zero and negative numbers count as no date.
CString DateText(int32_t date) {
  if (date <= 0) return kMissing;
  return FormatString(u"%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
}

// A text fact; the empty text is a fact the data layer does not have.
CString TextOrMissing(const CString& text) { return text.IsEmpty() ? kMissing : text; }

// Looks the fund id up in the code table. A fund without an entry gives the empty text, not
// kMissing.
CString ShortName(int32_t fundId) {
  std::map<int, CString> names;
  Qn::Data::TypeMapManage::GetInstance()->GetTypeMap(kShortNameTable, names);
  const auto name = names.find(fundId);
  return name == names.end() ? CString() : name->second;
}

CString LatestPrice(Qn::Data::Security& fund, const CString& format) {
  auto* trade = dynamic_cast<Qn::Data::SecurityTrade*>(&fund);
  if (!trade) return kMissing;
  double price = trade->GetClosePrice(false);
  // Without a positive close the previous close stands in. Written as a negated comparison, the
  // test also rejects NaN, which a plain price <= 0 would let through.
  if (!(price > 0)) price = trade->GetPreClosePrice();
  if (!(price > 0)) return kMissing;
  return FormatString(format.GetString(), price);
}

CString Shares(double shares) {
  if (!(shares > 0.001)) return kMissing;
  // 250000000 shares are shown as 2.50; the unit text is a separate property of the item.
  return FormatString(u"%.2f", shares / kShareUnit);
}

CString Fee(Qn::Data::Security& fund, int32_t indicator) {
  double rate = 0;
  // The rate is already a percentage, so 1.5 is shown as 1.50%. A fee of zero is shown as missing.
  if (!fund.GetIndicatorValue(indicator, rate) || !(rate > 0)) return kMissing;
  return FormatString(u"%0.2f%%", rate);
}

}  // namespace baseinforows

void BaseInfoWnd::Rebuild() {
  // Cleared before any early return, so a missing fund or a security that is not a fund leaves an
  // empty list instead of the previous fund's rows.
  m_itemCount = 0;
  m_fundInfo = nullptr;
  Qn::Data::Security* security = m_fundId == kNoFund ? nullptr : GetSecurity(m_fundId);
  if (!security) return;
  // Must be set before BuildFundLayout, which reads the record through this member.
  m_fundInfo = security->GetFundNewInfo();
  if (security->IsFund()) BuildFundLayout(*security);
}

void BaseInfoWnd::AddItem(int kind, const CString& text, COLORREF color, int unit) {
  // Debug builds stop here when the list is full; with asserts off the surplus item is dropped and
  // nothing is written past the array.
  assert(m_itemCount < kItemCapacity && "the fund layout outgrew the item list");
  if (m_itemCount >= kItemCapacity) return;
  ITEM_INFO& item = m_items[static_cast<size_t>(m_itemCount++)];
  item.text = text;
  item.font = m_itemFont;
  item.format = 0;
  item.kind = kind;
  item.color = color;
  item.unit = unit;
}

void BaseInfoWnd::AddSeparator() { AddItem(ITEM_SEPARATOR, CString(), HQColor::GetInstance()->Border(), 0); }

// A row takes two slots of the item list, the label and then its value; the unit belongs to the
// value.
void BaseInfoWnd::AddRow(const CString& label, const CString& value, int unit) {
  AddItem(ITEM_LABEL, label, HQColor::GetInstance()->Text1(), 0);
  AddItem(ITEM_VALUE, value, baseinforows::kValueColor, unit);
}

// Adds the rows from top to bottom. The closed fund has the longest list: sixteen ordinary rows
// make 32 items, the short name adds three and the separators five, 40 in all. A new row has to
// fit kItemCapacity as well.
void BaseInfoWnd::BuildFundLayout(Qn::Data::Security& fund) {
  using namespace baseinforows;
  const bool listed = fund.IsFund_Close() || fund.IsFund_ETF() || fund.IsFund_LOF();
  const bool closed = fund.IsFund_Close();
  // May be null. The dates then come from the security itself, while term, issue price and
  // managers are shown as missing.
  const Qn::Data::FundNewInfo* info = m_fundInfo;

  AddSeparator();
  // The empty value ends the label's row, so the name has a line of its own.
  AddRow(u"证监会规范基金简称:", CString());
  AddItem(ITEM_VALUE, ShortName(fund.GetId()), kValueColor, 0);
  AddSeparator();

  if (listed) AddRow(u"最新价格", LatestPrice(fund, m_valueFormat), UNIT_YUAN);
  const double nav = fund.GetFundNAV();
  // Only the label depends on the fund kind; both cases show the number from GetFundNAV with four
  // decimals.
  AddRow(IsMoneyMarketFund(fund) ? u"万元收益" : u"基金净值", nav > 0 ? FormatString(u"%.4f", nav) : kMissing);
  // The share record for the data server's date; when there is none, both share rows show the
  // missing mark.
  const Qn::Data::VaZeroShareData* shares = fund.GetVaZeroShareDataByDate(DataServerDate());
  AddRow(u"基金份额", shares ? Shares(shares->totalShare) : kMissing, UNIT_SHARES);
  if (closed) AddRow(u"流通份额", shares ? Shares(shares->tradableShare) : kMissing, UNIT_SHARES);
  AddSeparator();

  // The security's own date is used only when there is no record at all. A record whose date is 0
  // gives the missing mark.
  AddRow(u"发行日期", DateText(info ? info->issueDate : fund.GetIPOIssueDate()));
  AddRow(u"设立日期", DateText(info ? info->establishDate : fund.GetFundEstablishDate()));
  if (listed) AddRow(u"上市日期", DateText(info ? info->listingDate : fund.GetIPOListedDate()));
  // Copies: the record is packed, and the formatter takes its arguments by reference.
  const int32_t term = info ? info->termYears : 0;
  const double issuePrice = info ? info->issuePrice : 0;
  if (closed) AddRow(u"基金年限", term > 0 ? FormatString(u"%d", term) : kMissing, UNIT_YEARS);
  AddRow(u"发行价格", issuePrice > 0 ? FormatString(m_valueFormat.GetString(), issuePrice) : kMissing, UNIT_YUAN);
  AddRow(u"管理费率", Fee(fund, kManagementFee));
  AddRow(u"托管费率", Fee(fund, kCustodyFee));
  AddSeparator();

  AddRow(u"基金风格", TextOrMissing(fund.GetFundStyleIName(0)));
  AddRow(u"基金经理", info ? TextOrMissing(Qn::Data::FieldText(info->managers)) : kMissing);
  AddRow(u"基金公司", TextOrMissing(fund.GetInstitutionName()));
  AddSeparator();

  CString sponsor;
  // For an open fund the sponsor is the same institution as in the company row above; other funds
  // have an indicator of their own for it. A text left empty becomes the missing mark.
  if (fund.IsFund_Open())
    sponsor = fund.GetInstitutionName();
  else
    fund.GetIndicatorValue(kSponsor, sponsor);
  AddRow(u"发起机构", TextOrMissing(sponsor));
  AddRow(u"托管机构", TextOrMissing(fund.GetFundTrusteeShipBank()));
}

}  // namespace Qn::MarketView
