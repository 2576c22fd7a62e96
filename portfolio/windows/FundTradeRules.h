#pragma once
// Which funds the current account lets the trade dialogs enter. An account
// trades its ETFs and LOFs either on the exchange (fund trade mode 1) or by
// subscription and redemption (mode 2); mode 0 is not fixed yet. The rules
// answer as if an unfixed mode were fixed by this trade but change nothing:
// the ledger fixes the mode when it records the trade.
namespace Qn::AM::UI::DLG {

// A listed fund (closed-end, ETF or LOF) that the account may buy or sell on
// the exchange: ETFs and LOFs not in an account of mode 2.
bool CanTradeOnExchange(int securityId);
// A fund the account may subscribe, purchase or redeem: no stocks or other
// securities; ETFs and LOFs not in an account of mode 1; every other fund.
bool IsFundSupportedByAccount(int fundId);
// The same rules under a fund trade mode the caller holds, for trades
// checked together before any is recorded.
bool CanTradeOnExchange(int securityId, int fundTradeMode);
bool IsFundSupportedByAccount(int fundId, int fundTradeMode);
// The current account's fund trade mode; 0 without an account.
int CurrentFundTradeMode();

}  // namespace Qn::AM::UI::DLG
