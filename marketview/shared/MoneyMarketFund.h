#pragma once
// Which funds the module treats as money-market funds: the data layer's
// own test, or a type id with every bit of 0x6E0110.
namespace Qn::Data {
class Security;
}

namespace Qn::MarketView {

bool IsMoneyMarketFund(Qn::Data::Security& fund);

}  // namespace Qn::MarketView
