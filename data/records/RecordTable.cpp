// The record layouts of the data files, one row each: the slot size of the
// length rule, the offset of the key and the offsets of the fields read.
#include <cstddef>

#include "data/datafile/RecordTraits.h"
#include "data/records/BondIndexRecords.h"
#include "data/records/CompanyRecords.h"
#include "data/records/CorporateActionRecords.h"
#include "data/records/FundHoldingRecords.h"
#include "data/records/FundRecords.h"
#include "data/records/FundReportRecords.h"
#include "data/records/FundShareRecords.h"
#include "data/records/HaltData.h"
#include "data/records/HisTradeRecords.h"
#include "data/records/MarketRecords.h"

namespace Qn::Data {

// A record read by its key alone: its size, and which record of a key wins.
template <class Record>
constexpr bool KeyOnly(size_t size, bool lastKeyWins) {
  // Usable inside static_assert because it is constexpr, so a mismatch stops the build. It pins
  // the flag as well as the size: flipping lastKeyWins leaves every byte in place, yet changes
  // which of two records with the same key a lookup finds.
  return RecordSize<Record>() == size && Record::kKeyOffset == 0 && LastKeyWins<Record>() == lastKeyWins;
}

// The offsets are written as numbers on purpose: they state the file's layout independently of the
// struct, so inserting, resizing or moving a field fails here instead of shifting the values read
// at run time. maturityDate at 184 takes the last four bytes of the 188.
static_assert(RecordSize<FundNewInfo>() == 188 && FundNewInfo::kKeyOffset == offsetof(FundNewInfo, securityId) &&
              offsetof(FundNewInfo, unitNav) == 4 && offsetof(FundNewInfo, totalShare) == 12 &&
              offsetof(FundNewInfo, custodianBank) == 80 && offsetof(FundNewInfo, managers) == 84 &&
              offsetof(FundNewInfo, establishDate) == 144 && offsetof(FundNewInfo, listingDate) == 148 &&
              offsetof(FundNewInfo, tradableShare) == 152 && offsetof(FundNewInfo, termYears) == 160 &&
              offsetof(FundNewInfo, code23Id) == 164 && offsetof(FundNewInfo, code60Id) == 168 &&
              offsetof(FundNewInfo, issuePrice) == 172 && offsetof(FundNewInfo, issueDate) == 180 &&
              offsetof(FundNewInfo, maturityDate) == 184 && !LastKeyWins<FundNewInfo>());
// The three days follow the id in four-byte steps. Swapping two of them would keep the size at 48,
// so only the offsets catch it.
static_assert(RecordSize<FundOpenIssueInfo>() == 48 &&
              FundOpenIssueInfo::kKeyOffset == offsetof(FundOpenIssueInfo, securityId) &&
              offsetof(FundOpenIssueInfo, subscriptionFirstDay) == 4 &&
              offsetof(FundOpenIssueInfo, subscriptionLastDay) == 8 &&
              offsetof(FundOpenIssueInfo, purchaseFirstDay) == 12 && !LastKeyWins<FundOpenIssueInfo>());
static_assert(KeyOnly<FundCloseIssueInfo>(220, false));
// The figures fill the record without a gap: id and navDate take 8 bytes, then nine figures of 8
// bytes each, 8 + 9 x 8 = 80. A further period cannot be added without changing the slot size.
static_assert(RecordSize<FundNavRaise>() == 80 && FundNavRaise::kKeyOffset == offsetof(FundNavRaise, securityId) &&
              offsetof(FundNavRaise, navDate) == 4 && offsetof(FundNavRaise, lastDay) == 8 &&
              offsetof(FundNavRaise, lastWeek) == 16 && offsetof(FundNavRaise, lastMonth) == 24 &&
              offsetof(FundNavRaise, lastThreeMonths) == 32 && offsetof(FundNavRaise, lastSixMonths) == 40 &&
              offsetof(FundNavRaise, lastYear) == 48 && offsetof(FundNavRaise, lastTwoYears) == 56 &&
              offsetof(FundNavRaise, yearToDate) == 64 && offsetof(FundNavRaise, sinceEstablishment) == 72 &&
              !LastKeyWins<FundNavRaise>());
// unitNav starts at 4, straight after the date, which for an eight-byte figure holds only while
// the struct is packed to one byte.
static_assert(RecordSize<FundNetValueData>() == 24 &&
              FundNetValueData::kKeyOffset == offsetof(FundNetValueData, date) &&
              offsetof(FundNetValueData, unitNav) == 4 && offsetof(FundNetValueData, secondFigure) == 12 &&
              !LastKeyWins<FundNetValueData>());
// The key is the second field here, so KeyOnly, which demands offset 0, does not fit. The offset
// is checked both against the field and as the number 4, so moving date together with kKeyOffset
// still fails.
static_assert(RecordSize<FundGainData>() == 24 && FundGainData::kKeyOffset == offsetof(FundGainData, date) &&
              FundGainData::kKeyOffset == 4 && offsetof(FundGainData, incomePer10000Units) == 8 &&
              !LastKeyWins<FundGainData>());
static_assert(KeyOnly<FundNavChange>(84, false));

// The key is the ex-dividend date, behind a reserved field and the record date: 4 + 4 = 8. units
// and cash end at 28, the 20 reserved bytes lead to reinvestmentDate at 48, and four more reserved
// bytes close the record at 56. The divided kind is pinned too, since it selects the blocks of
// this record type in a file.
static_assert(RecordSize<FundBonusData>() == 56 &&
              FundBonusData::kKeyOffset == offsetof(FundBonusData, exDividendDate) && FundBonusData::kKeyOffset == 8 &&
              offsetof(FundBonusData, recordDate) == 4 && offsetof(FundBonusData, units) == 12 &&
              offsetof(FundBonusData, cash) == 20 && offsetof(FundBonusData, reinvestmentDate) == 48 &&
              FundBonusData::kDividedKind == 13 && !LastKeyWins<FundBonusData>());
// Date and ratio take four bytes each. The sizeof check keeps ratio at single precision; a double
// would make the record 12 bytes long.
static_assert(RecordSize<FundShareRatio>() == 8 && FundShareRatio::kKeyOffset == offsetof(FundShareRatio, date) &&
              offsetof(FundShareRatio, ratio) == 4 && sizeof(FundShareRatio::ratio) == 4 &&
              FundShareRatio::kDividedKind == 67 && !LastKeyWins<FundShareRatio>());
// 4 + 8 + 8 = 20 holds only under one-byte packing. With the usual eight-byte alignment of double,
// totalShare would move to 8 and the record grow to 24.
static_assert(RecordSize<VaZeroShareData>() == 20 && VaZeroShareData::kKeyOffset == offsetof(VaZeroShareData, date) &&
              offsetof(VaZeroShareData, totalShare) == 4 && offsetof(VaZeroShareData, tradableShare) == 12 &&
              VaZeroShareData::kDividedKind == 6 && !LastKeyWins<VaZeroShareData>());
// The flag is true: of several records with the same key, the last one counts.
static_assert(KeyOnly<FundShareDataChange>(36, true));

// The flags differ within this group, so a new record type needs its own decision about repeated
// keys; it cannot be copied from a neighbour.
static_assert(KeyOnly<FundFinancial>(100, false) && KeyOnly<FundBalance>(348, false) &&
              KeyOnly<FundAchievement>(244, false) && KeyOnly<FundRevenue>(60, false) &&
              KeyOnly<FundBaseAchievementCompare>(52, true) && KeyOnly<FundTradeVolumeInfo>(44, true) &&
              KeyOnly<FundPositionInfo>(48, true) && KeyOnly<FundOtherAsset>(24, false));
// The groups do not lie in numeric order: first, second, fifth, the parts of the fourth, then the
// third. The parts span 28 to 52, 24 bytes for three figures of 8. Sorting the fields by number
// would keep the size but exchange the values that AssetGroupValues hands out.
static_assert(RecordSize<FundInvesmentGroup>() == 124 &&
              FundInvesmentGroup::kKeyOffset == offsetof(FundInvesmentGroup, security1Id) &&
              offsetof(FundInvesmentGroup, firstGroup) == 4 && offsetof(FundInvesmentGroup, secondGroup) == 12 &&
              offsetof(FundInvesmentGroup, fifthGroup) == 20 && offsetof(FundInvesmentGroup, fourthGroupParts) == 28 &&
              offsetof(FundInvesmentGroup, thirdGroup) == 52 && offsetof(FundInvesmentGroup, netAssetValue) == 76 &&
              offsetof(FundInvesmentGroup, totalAssetValue) == 84 && !LastKeyWins<FundInvesmentGroup>());

// From 4 to 196 lie 192 bytes, room for 24 figures of 8 bytes, slots 0 to 23.
// IndustryShareOfNetAssets accepts slots 1 to 23 and needs the net asset value that follows them.
static_assert(RecordSize<FundCombineInvestmentIndustryDistribute>() == 212 &&
              FundCombineInvestmentIndustryDistribute::kKeyOffset == 0 &&
              offsetof(FundCombineInvestmentIndustryDistribute, industryValue) == 4 &&
              offsetof(FundCombineInvestmentIndustryDistribute, netAssetValue) == 196 &&
              !LastKeyWins<FundCombineInvestmentIndustryDistribute>());
// The record ends at 196, just where the net asset value begins in the record above, so its values
// come without that divisor.
static_assert(RecordSize<FundIndexInvestmentIndustryDistribute>() == 196 &&
              FundIndexInvestmentIndustryDistribute::kKeyOffset == 0 &&
              offsetof(FundIndexInvestmentIndustryDistribute, industryValue) == 4 &&
              !LastKeyWins<FundIndexInvestmentIndustryDistribute>());
// Only the first of these keeps the flag false; for the others a later record with the same key
// wins.
static_assert(KeyOnly<FundBlockInvestmentQnIndustryDistribute>(332, false) && KeyOnly<Fund_VIP_Stock>(56, true) &&
              KeyOnly<FundBuyTotStock>(28, true) && KeyOnly<FundSaleStockDetail>(40, true) &&
              KeyOnly<FundBuyStockDetail>(56, true) && KeyOnly<FundHoldStockDetail>(52, true) &&
              KeyOnly<FundBondGroup>(60, true) && KeyOnly<FundBondDetail>(40, true) &&
              KeyOnly<FundBondChangeDetail>(40, true) && KeyOnly<FundBondHolder>(104, true));
// The date is the key but sits at 4, not at the start, so the fields are spelled out instead of
// using KeyOnly.
static_assert(RecordSize<StockHeldDetail>() == 40 && StockHeldDetail::kKeyOffset == offsetof(StockHeldDetail, date) &&
              StockHeldDetail::kKeyOffset == 4 && offsetof(StockHeldDetail, shares) == 8 &&
              offsetof(StockHeldDetail, furtherFigure) == 16 && offsetof(StockHeldDetail, tradablePercent) == 24 &&
              LastKeyWins<StockHeldDetail>());
// Unlike StockHeldDetail, this record has its key at offset 0 and does not let the last record of
// a key win.
static_assert(RecordSize<StockHeldSum>() == 32 && StockHeldSum::kKeyOffset == offsetof(StockHeldSum, key) &&
              offsetof(StockHeldSum, funds) == 4 && offsetof(StockHeldSum, shares) == 8 &&
              offsetof(StockHeldSum, tradablePercent) == 24 && !LastKeyWins<StockHeldSum>());

// Balance and CashFlow share the size 564 and the same flag, so these checks cannot tell them
// apart: reading one kind's file as the other would compile.
static_assert(KeyOnly<Balance>(564, false) && KeyOnly<CashFlow>(564, false) && KeyOnly<Income>(380, false) &&
              KeyOnly<Financial>(148, false) && KeyOnly<PrimeOperatingRevenue>(104, true) &&
              KeyOnly<AssetsDepreciationReserves>(164, true) && KeyOnly<NonRecurringGainsAndLosses>(92, true) &&
              KeyOnly<AccountsReceivable>(88, true) && KeyOnly<FinanceCharge>(60, true));
// Odd sizes need one-byte packing. In an array the second Holder starts at byte 105, so its int32
// key is not aligned.
static_assert(KeyOnly<Holder>(105, true) && KeyOnly<TradeableHolder>(113, true));
// RecordSize must give kSlotSize here, not sizeof: with 8-byte pointers the struct takes 16 + 2 x
// 8 = 32 bytes, while the length rule counts slots of 24. firstText at 16 confirms that the four
// int32 lie together in front, as in the file. The offset of secondText depends on the pointer
// width and is left out.
static_assert(RecordSize<HaltData>() == 24 && HaltData::kKeyOffset == offsetof(HaltData, firstDay) &&
              offsetof(HaltData, firstText) == 16);

// The date and five float prices fill 24 bytes, volume and amount reach 40, and 8 reserved bytes
// make 48. The offsets fix previousClose and close; the order of open, high and low between them
// rests on the struct alone.
static_assert(RecordSize<HisTradeData>() == 48 && HisTradeData::kKeyOffset == offsetof(HisTradeData, date) &&
              offsetof(HisTradeData, previousClose) == 4 && offsetof(HisTradeData, close) == 20 &&
              offsetof(HisTradeData, volume) == 24 && offsetof(HisTradeData, amount) == 32);
static_assert(RecordSize<DAY_HQ_ITEM>() == 96 && DAY_HQ_ITEM::kKeyOffset == offsetof(DAY_HQ_ITEM, securityId));
// Key and date are separate fields, so the date is read from 4 and not taken from the key. 12 +
// 288 = 300.
static_assert(RecordSize<HisTradeLatestDataOfaDayStruct>() == 300 &&
              HisTradeLatestDataOfaDayStruct::kKeyOffset == offsetof(HisTradeLatestDataOfaDayStruct, key) &&
              offsetof(HisTradeLatestDataOfaDayStruct, date) == 4 &&
              offsetof(HisTradeLatestDataOfaDayStruct, previousClose) == 8);
static_assert(RecordSize<HisTradeDataCustomStruct>() == 36 &&
              HisTradeDataCustomStruct::kKeyOffset == offsetof(HisTradeDataCustomStruct, key));

// The period rule subtracts cumulative figures, so a daily and a cumulative field must not trade
// places. Four doubles after the key give 4 + 4 x 8 = 36.
static_assert(RecordSize<AmountFlowForDate>() == 36 &&
              AmountFlowForDate::kKeyOffset == offsetof(AmountFlowForDate, key) &&
              offsetof(AmountFlowForDate, selling) == 12 && offsetof(AmountFlowForDate, cumulativeBuying) == 20 &&
              offsetof(AmountFlowForDate, cumulativeSelling) == 28);
static_assert(RecordSize<AH_line>() == 20 && AH_line::kKeyOffset == offsetof(AH_line, date));
static_assert(RecordSize<RepurchaseAvgPrice>() == 12 &&
              RepurchaseAvgPrice::kKeyOffset == offsetof(RepurchaseAvgPrice, date));
// Three int32 and 8 reserved bytes put title at 20; its 300 bytes end the record at 320.
static_assert(RecordSize<SecurityCookies>() == 320 && SecurityCookies::kKeyOffset == offsetof(SecurityCookies, date) &&
              offsetof(SecurityCookies, itemId) == 8 && offsetof(SecurityCookies, title) == 20);
// The date is the whole record, so the key and the slot are the same four bytes.
static_assert(RecordSize<SecurityCookiesDate>() == 4 &&
              SecurityCookiesDate::kKeyOffset == offsetof(SecurityCookiesDate, date));
static_assert(RecordSize<StopedSecurityLastDate>() == 8 &&
              StopedSecurityLastDate::kKeyOffset == offsetof(StopedSecurityLastDate, securityId) &&
              offsetof(StopedSecurityLastDate, latestTradeDate) == 4);

// referencePrice takes the last 8 bytes, 12 to 20.
static_assert(RecordSize<ExdividendDataFile>() == 20 &&
              ExdividendDataFile::kKeyOffset == offsetof(ExdividendDataFile, date) &&
              offsetof(ExdividendDataFile, referencePrice) == 12);
// The first 20 bytes match the size of ExdividendDataFile, with date and referencePrice in the
// same places; a one-byte mark and 128 bytes from description on follow: 20 + 1 + 128 = 149.
static_assert(RecordSize<ExdividendData>() == 149 && ExdividendData::kKeyOffset == offsetof(ExdividendData, date) &&
              offsetof(ExdividendData, referencePrice) == 12 && offsetof(ExdividendData, mark) == 20 &&
              offsetof(ExdividendData, description) == 21);
// The same mark and 128-byte tail directly after the date: 4 + 1 + 128 = 133.
static_assert(RecordSize<ExdividendDataHint>() == 133 &&
              ExdividendDataHint::kKeyOffset == offsetof(ExdividendDataHint, date) &&
              offsetof(ExdividendDataHint, mark) == 4 && offsetof(ExdividendDataHint, description) == 5);
// The key is tied to exRightsDate by name, so kKeyOffset has to move whenever that field does.
static_assert(RecordSize<StockBonusData>() == 96 &&
              StockBonusData::kKeyOffset == offsetof(StockBonusData, exRightsDate) &&
              offsetof(StockBonusData, recordDate) == 24 && offsetof(StockBonusData, firstShareBase) == 28 &&
              offsetof(StockBonusData, secondShareBase) == 52 && offsetof(StockBonusData, bonusPerShare) == 76 &&
              offsetof(StockBonusData, cashPerShare) == 84 && offsetof(StockBonusData, period) == 92);
static_assert(RecordSize<StockRightIssue>() == 112 &&
              StockRightIssue::kKeyOffset == offsetof(StockRightIssue, exRightsDate) &&
              offsetof(StockRightIssue, issuePrice) == 24 && offsetof(StockRightIssue, eventKind) == 32 &&
              offsetof(StockRightIssue, sharesPerShare) == 68);
// The two share counts end at 20; the remaining 16 bytes of the slot are not checked here.
static_assert(RecordSize<QnShareData>() == 36 && QnShareData::kKeyOffset == offsetof(QnShareData, date) &&
              offsetof(QnShareData, totalShares) == 4 && offsetof(QnShareData, tradableShares) == 12);
static_assert(RecordSize<EarningsEstimateQn>() == 20 &&
              EarningsEstimateQn::kKeyOffset == offsetof(EarningsEstimateQn, date));

// validFrom and validTo are adjacent four-byte fields, so an exchange would leave the size at 69
// and show only in the offsets.
static_assert(RecordSize<BondCashFlowData>() == 69 &&
              BondCashFlowData::kKeyOffset == offsetof(BondCashFlowData, periodFirstDay) &&
              offsetof(BondCashFlowData, periodLastDay) == 36 && offsetof(BondCashFlowData, validFrom) == 52 &&
              offsetof(BondCashFlowData, validTo) == 56 && offsetof(BondCashFlowData, inForce) == 60);
static_assert(RecordSize<BondNotChangeAmount>() == 20 &&
              BondNotChangeAmount::kKeyOffset == offsetof(BondNotChangeAmount, date));
static_assert(RecordSize<BondGeneral>() == 44 && BondGeneral::kKeyOffset == offsetof(BondGeneral, date));
static_assert(RecordSize<IndexConstituentData>() == 29 &&
              IndexConstituentData::kKeyOffset == offsetof(IndexConstituentData, securityId));
static_assert(RecordSize<IndexSampleBreakoutData>() == 13 &&
              IndexSampleBreakoutData::kKeyOffset == offsetof(IndexSampleBreakoutData, key));
// The size equals that of QnShareData, but the share counts lie at 20 and 28 instead of 4 and 12.
// The slot size alone would not reveal a mix-up of the two types; the offsets do.
static_assert(RecordSize<IndexShareData>() == 36 && IndexShareData::kKeyOffset == offsetof(IndexShareData, date) &&
              offsetof(IndexShareData, totalShares) == 20 && offsetof(IndexShareData, tradableShares) == 28);

}  // namespace Qn::Data
