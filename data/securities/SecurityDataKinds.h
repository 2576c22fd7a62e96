#pragma once
// The security's data kinds (0 to 68): the object type of each, where its
// records come from and which id names its file inside the file kind.
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "data/datafile/DataFileHisData.h"
#include "data/datafile/DataFileKinds.h"
#include "data/datafile/DataFileNormal.h"
#include "data/datafile/DataFileVarString.h"
#include "data/datafile/DataRecordBuffer.h"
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
#include "driver/engine/FileHeads.h"

namespace Qn::Data {

inline constexpr int32_t kDataKindCount = 69;

enum class DataKindSource : uint8_t {
  kNone,     // the kind can never be made
  kHistory,  // a history object, loaded per date by the history code
  kFile,     // a fixed file kind
  kExFiles,  // the file kind is the value of a key of [exfiles] in data_exfile.ini
  kBigFile,  // path-only, filled from the all-securities file of the kind
  kMemory,   // path-only, filled only from memory
  kBuffer,   // an in-memory record buffer
};

// Which id names the security's file inside its file kind.
enum class DataKindId : uint8_t { kSecurity, kInstitution, kSecurity1 };

struct DataKindEntry {
  DataKindSource source;
  int32_t fileKind;           // kFile
  const char16_t* exFilesKey; // kExFiles
  DataKindId id;
  bool localForCustomIndex;   // a custom index reads its own local file, no download
};

// The entry of a kind in 0..68.
const DataKindEntry& DataKindOf(int32_t kind);

template <class Record>
using SecurityFile = DataFileNormal<blk_QnExFile_FileHead, Record>;
template <class Record>
using SecurityHistoryFile = DataFileHisData<blk_QnExFile_FileHead, Record>;

// The object type of each kind, in kind order; void where none is made.
using SecurityDataTypes = std::tuple<
    SecurityHistoryFile<HisTradeLatestDataOfaDayStruct>, SecurityHistoryFile<HisTradeDataCustomStruct>,
    SecurityFile<FundNetValueData>, SecurityFile<FundGainData>, SecurityFile<BondCashFlowData>,
    SecurityFile<QnShareData>, SecurityFile<VaZeroShareData>, SecurityFile<ExdividendData>,
    SecurityFile<IndexConstituentData>, SecurityFile<IndexSampleBreakoutData>,
    DataFileVarString<blk_QnExFile_FileHead, HaltData>, SecurityFile<StockBonusData>, SecurityFile<StockRightIssue>,
    SecurityFile<FundBonusData>, SecurityFile<BondNotChangeAmount>, SecurityFile<SecurityCookiesDate>,
    SecurityFile<SecurityCookies>, DataRecordBuffer<SecurityCookies>, SecurityFile<IndexShareData>,
    SecurityFile<BondGeneral>, SecurityFile<RepurchaseAvgPrice>, SecurityFile<AH_line>, SecurityFile<Balance>,
    SecurityFile<Financial>, SecurityFile<Income>, SecurityFile<CashFlow>, SecurityFile<Holder>,
    SecurityFile<TradeableHolder>, SecurityFile<FundBondHolder>, SecurityFile<FundBondHolder>, void,
    SecurityFile<PrimeOperatingRevenue>, void, SecurityFile<AssetsDepreciationReserves>,
    SecurityFile<NonRecurringGainsAndLosses>, SecurityFile<AccountsReceivable>, SecurityFile<FinanceCharge>,
    SecurityFile<StockHeldDetail>, SecurityFile<StockHeldDetail>, SecurityFile<FundFinancial>,
    SecurityFile<FundBalance>, SecurityFile<FundAchievement>, SecurityFile<FundRevenue>,
    SecurityFile<FundNavChange>, SecurityFile<FundCombineInvestmentIndustryDistribute>,
    SecurityFile<FundCombineInvestmentIndustryDistribute>, SecurityFile<FundIndexInvestmentIndustryDistribute>,
    SecurityFile<FundBlockInvestmentQnIndustryDistribute>, SecurityFile<Fund_VIP_Stock>,
    SecurityFile<Fund_VIP_Stock>, SecurityFile<Fund_VIP_Stock>, SecurityFile<FundInvesmentGroup>,
    SecurityFile<FundBuyTotStock>, SecurityFile<FundBuyTotStock>, SecurityFile<FundBaseAchievementCompare>,
    SecurityFile<FundSaleStockDetail>, SecurityFile<FundBuyStockDetail>, SecurityFile<FundTradeVolumeInfo>,
    SecurityFile<FundHoldStockDetail>, SecurityFile<FundPositionInfo>, SecurityFile<FundShareDataChange>,
    SecurityFile<FundBondGroup>, SecurityFile<FundBondDetail>, SecurityFile<FundBondChangeDetail>,
    SecurityFile<FundOtherAsset>, SecurityFile<AmountFlowForDate>, SecurityFile<EarningsEstimateQn>,
    SecurityFile<FundShareRatio>, SecurityFile<StockHeldSum>>;
static_assert(std::tuple_size_v<SecurityDataTypes> == kDataKindCount);

template <int Kind>
using SecurityDataFileOf = std::tuple_element_t<Kind, SecurityDataTypes>;

// The row size of a kind that memory may fill (the kind-7 rows are the
// delivered 20-byte events); 0 for the other kinds.
int32_t MemoryRowSize(int32_t kind);

// Whether the kind's integer queries first ask for its big file (the big-file
// kinds and kind 18).
bool AsksBigFile(int32_t kind);

}  // namespace Qn::Data
