// The record layouts of the data files, one row each: the slot size of the
// length rule, the offset of the key and the offsets of the fields read.
#include <cstddef>

#include "data/datafile/RecordTraits.h"
#include "data/records/BondIndexRecords.h"
#include "data/records/CorporateActionRecords.h"
#include "data/records/FundNetValueData.h"
#include "data/records/HaltData.h"
#include "data/records/HisTradeRecords.h"
#include "data/records/MarketRecords.h"

namespace Qn::Data {

static_assert(RecordSize<FundNetValueData>() == 24 &&
              FundNetValueData::kKeyOffset == offsetof(FundNetValueData, date) &&
              offsetof(FundNetValueData, secondFigure) == 12);
static_assert(RecordSize<HaltData>() == 24 && HaltData::kKeyOffset == offsetof(HaltData, firstDay) &&
              offsetof(HaltData, firstText) == 16);

static_assert(RecordSize<HisTradeData>() == 48 && HisTradeData::kKeyOffset == offsetof(HisTradeData, date) &&
              offsetof(HisTradeData, previousClose) == 4 && offsetof(HisTradeData, close) == 20 &&
              offsetof(HisTradeData, volume) == 24 && offsetof(HisTradeData, amount) == 32);
static_assert(RecordSize<DAY_HQ_ITEM>() == 96 && DAY_HQ_ITEM::kKeyOffset == offsetof(DAY_HQ_ITEM, securityId));
static_assert(RecordSize<HisTradeLatestDataOfaDayStruct>() == 300 &&
              HisTradeLatestDataOfaDayStruct::kKeyOffset == offsetof(HisTradeLatestDataOfaDayStruct, key) &&
              offsetof(HisTradeLatestDataOfaDayStruct, date) == 4 &&
              offsetof(HisTradeLatestDataOfaDayStruct, previousClose) == 8);
static_assert(RecordSize<HisTradeDataCustomStruct>() == 36 &&
              HisTradeDataCustomStruct::kKeyOffset == offsetof(HisTradeDataCustomStruct, key));

static_assert(RecordSize<AmountFlowForDate>() == 36 &&
              AmountFlowForDate::kKeyOffset == offsetof(AmountFlowForDate, key) &&
              offsetof(AmountFlowForDate, selling) == 12 && offsetof(AmountFlowForDate, cumulativeBuying) == 20 &&
              offsetof(AmountFlowForDate, cumulativeSelling) == 28);
static_assert(RecordSize<AH_line>() == 20 && AH_line::kKeyOffset == offsetof(AH_line, date));
static_assert(RecordSize<RepurchaseAvgPrice>() == 12 &&
              RepurchaseAvgPrice::kKeyOffset == offsetof(RepurchaseAvgPrice, date));
static_assert(RecordSize<SecurityCookies>() == 320 && SecurityCookies::kKeyOffset == offsetof(SecurityCookies, date) &&
              offsetof(SecurityCookies, itemId) == 8 && offsetof(SecurityCookies, title) == 20);
static_assert(RecordSize<SecurityCookiesDate>() == 4 &&
              SecurityCookiesDate::kKeyOffset == offsetof(SecurityCookiesDate, date));
static_assert(RecordSize<StopedSecurityLastDate>() == 8 &&
              StopedSecurityLastDate::kKeyOffset == offsetof(StopedSecurityLastDate, securityId) &&
              offsetof(StopedSecurityLastDate, latestTradeDate) == 4);

static_assert(RecordSize<ExdividendDataFile>() == 20 &&
              ExdividendDataFile::kKeyOffset == offsetof(ExdividendDataFile, date) &&
              offsetof(ExdividendDataFile, referencePrice) == 12);
static_assert(RecordSize<ExdividendData>() == 149 && ExdividendData::kKeyOffset == offsetof(ExdividendData, date) &&
              offsetof(ExdividendData, referencePrice) == 12 && offsetof(ExdividendData, mark) == 20 &&
              offsetof(ExdividendData, description) == 21);
static_assert(RecordSize<ExdividendDataHint>() == 133 &&
              ExdividendDataHint::kKeyOffset == offsetof(ExdividendDataHint, date) &&
              offsetof(ExdividendDataHint, mark) == 4 && offsetof(ExdividendDataHint, description) == 5);
static_assert(RecordSize<StockBonusData>() == 96 &&
              StockBonusData::kKeyOffset == offsetof(StockBonusData, exRightsDate) &&
              offsetof(StockBonusData, recordDate) == 24 && offsetof(StockBonusData, firstShareBase) == 28 &&
              offsetof(StockBonusData, secondShareBase) == 52 && offsetof(StockBonusData, bonusPerShare) == 76 &&
              offsetof(StockBonusData, cashPerShare) == 84 && offsetof(StockBonusData, period) == 92);
static_assert(RecordSize<StockRightIssue>() == 112 &&
              StockRightIssue::kKeyOffset == offsetof(StockRightIssue, exRightsDate) &&
              offsetof(StockRightIssue, issuePrice) == 24 && offsetof(StockRightIssue, eventKind) == 32 &&
              offsetof(StockRightIssue, sharesPerShare) == 68);
static_assert(RecordSize<QnShareData>() == 36 && QnShareData::kKeyOffset == offsetof(QnShareData, date) &&
              offsetof(QnShareData, totalShares) == 4 && offsetof(QnShareData, tradableShares) == 12);
static_assert(RecordSize<EarningsEstimateQn>() == 20 &&
              EarningsEstimateQn::kKeyOffset == offsetof(EarningsEstimateQn, date));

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
static_assert(RecordSize<IndexShareData>() == 36 && IndexShareData::kKeyOffset == offsetof(IndexShareData, date) &&
              offsetof(IndexShareData, totalShares) == 20 && offsetof(IndexShareData, tradableShares) == 28);

}  // namespace Qn::Data
