// The fund columns of the sector analysis table: the latest NAV before the
// shares, and market values that fall back on the NAV where a fund has no
// exchange price.
#include "business/fund/VaZero.h"
#include "core/table/NoValue.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

constexpr uint32_t kNavColumn = 12;

// Both factors above 0, else no value.
double FundMarketValue(double price, double shares) {
  return price > 0 && shares > 0 ? price * shares : Core::NOVALUE_DOUBLE;
}

}  // namespace

bool VaZero::GetBlockAnalysisCol(Core::Table_Display& table, int& fixedColumns) {
  if (!QnBusiness::GetBlockAnalysisCol(table, fixedColumns))
    return false;
  table.SetPrecise(5, 3);
  table.SetPrecise(6, 3);
  table.InsertCol(kNavColumn, Core::dtype_double, false);
  table.SetTitle(kNavColumn, u"净值");
  table.SetFormatStyle(kNavColumn, Core::FORMAT_STYLE_MONEY);
  table.SetPrecise(kNavColumn, 4);
  return true;
}

bool VaZero::SetBlockAnalysisCol(Core::Table_Display& table, Data::SecurityQuotation* security, int& col, int row) {
  if (!security)
    return false;
  const double nav = security->GetFundNAV();
  const double tradable = security->GetTradableShare();
  const double total = security->GetTotalShare();
  const double price =
      security->HaveDetailData() ? security->GetClosePrice(security->GetCurDataDate(), true) : nav;
  const auto c = static_cast<uint32_t>(col);
  const auto r = static_cast<uint32_t>(row);
  table.SetCell(c, r, nav);
  table.SetCell(c + 1, r, tradable);
  table.SetCell(c + 2, r, total);
  table.SetCell(c + 3, r, FundMarketValue(price, tradable));
  table.SetCell(c + 4, r, FundMarketValue(price, total));
  col += 5;
  return true;
}

}  // namespace Qn::Business
