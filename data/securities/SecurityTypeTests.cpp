#include "data/securities/SecurityTypeTests.h"

#include <cstddef>

namespace Qn::Data {

namespace {

using T = SecurityTypeTest;
constexpr T kNoParent = T::kCount;

constexpr SecurityTypeTestEntry kTests[] = {
    {kNoParent, false, 0x0000000Fu, 0x00000000u},  // CN_Market: market 0
    {kNoParent, false, 0x0000000Fu, 0x00000003u},  // International_Market: market 3
    {kNoParent, false, 0x0000000Fu, 0x00000004u},  // ROE_Market: market 4
    {kNoParent, false, 0x0000000Fu, 0x0000000Fu},  // Above_Market: market 15
    {kNoParent, true, 0x000000F0u, 0x00000000u},  // Stock: cls 0
    {T::kStock, false, 0x00000F0Fu, 0x00000000u},  // StockA: market 0, sub 0
    {T::kStock, false, 0x00000F0Fu, 0x00000100u},  // StockB: market 0, sub 1
    {T::kStock, false, 0x00000F0Fu, 0x00000003u},  // NewYork_CN_Stock: market 3, sub 0
    {T::kStock, false, 0x00000F0Fu, 0x00000103u},  // NASDAQ_CN_Stock: market 3, sub 1
    {T::kStock, false, 0x00000F0Fu, 0x00000203u},  // Singapore_CN_Stock: market 3, sub 2
    {kNoParent, true, 0x000000F0u, 0x00000010u},  // Fund: cls 1
    {T::kFund, false, 0x00010000u, 0x00010000u},  // FundTradeInMarket: bit16 1
    {T::kFund, false, 0x00000F00u, 0x00000000u},  // Fund_Close: sub 0
    {T::kFund_Close, false, 0x0000F000u, 0x00000000u},  // Fund_Close_Normal: third 0
    {T::kFund_Close, false, 0x0000F000u, 0x00001000u},  // Fund_Close_Creative: third 1
    {T::kFund, false, 0x00000F00u, 0x00000100u},  // Fund_Open: sub 1
    {T::kFund_Open, false, 0x0000F000u, 0x00000000u},  // Fund_Open_Normal: third 0
    {T::kFund_Open, false, 0x0000F000u, 0x00001000u},  // Fund_LOF: third 1
    {T::kFund_Open, false, 0x0000F000u, 0x00002000u},  // Fund_ETF: third 2
    {T::kFund_Open, false, 0x001E0000u, 0x00120000u},  // Fund_QDII: cat 9
    {T::kFund, false, 0x001E0000u, 0x000A0000u},  // Fund_Stock: cat 5
    {T::kFund, false, 0x001E0000u, 0x000C0000u},  // Fund_Intermix: cat 6
    {T::kFund, false, 0x001E0000u, 0x000E0000u},  // Fund_Bond: cat 7
    {T::kFund, false, 0x001E0000u, 0x00100000u},  // Fund_Currency: cat 8
    {T::kFund, false, 0x001E0000u, 0x00140000u},  // Fund_Other: cat 10
    {T::kFund, false, 0x01E00000u, 0x01E00000u},  // FundStyle_Unknown: style 15
    {T::kFund_Stock, false, 0x01E00000u, 0x00000000u},  // FundStyle_StockActive: style 0
    {T::kFund_Stock, false, 0x01E00000u, 0x00200000u},  // FundStyle_StockSteady: style 1
    {T::kFund_Stock, false, 0x01E00000u, 0x00400000u},  // FundStyle_Worth: style 2
    {T::kFund_Stock, false, 0x01E00000u, 0x00600000u},  // FundStyle_StockIndexEnhance: style 3
    {T::kFund_Stock, false, 0x01E00000u, 0x00800000u},  // FundStyle_Industry: style 4
    {T::kFund_Stock, false, 0x01E00000u, 0x00A00000u},  // FundStyle_StockArea: style 5
    {T::kFund_Stock, false, 0x01E00000u, 0x00C00000u},  // FundStyle_StockOther: style 6
    {T::kFund_Intermix, false, 0x01E00000u, 0x00000000u},  // FundStyle_FlexibleCombination: style 0
    {T::kFund_Intermix, false, 0x01E00000u, 0x00200000u},  // FundStyle_FundCombination: style 1
    {T::kFund_Intermix, false, 0x01E00000u, 0x00400000u},  // FundStyle_IntermixOther: style 2
    {T::kFund_Intermix, false, 0x01E00000u, 0x00600000u},  // Fund_Breakeven: style 3
    {T::kFund_Intermix, false, 0x01E00000u, 0x00800000u},  // FundStyle_SpecialCombination: style 4
    {T::kFund_Bond, false, 0x01E00000u, 0x00000000u},  // FundStyle_PureBond: style 0
    {T::kFund_Bond, false, 0x01E00000u, 0x00200000u},  // FundStyle_LeanBond: style 1
    {kNoParent, false, 0x01E00000u, 0x00400000u},  // Fund_2: style 2
    {kNoParent, false, 0x01E00000u, 0x00600000u},  // Fund_3: style 3
    {kNoParent, true, 0x000000F0u, 0x00000020u},  // Bond: cls 2
    {T::kBond, false, 0x00000F00u, 0x00000200u},  // Bank_Market: sub 2
    {T::kBond, false, 0x00000F00u, 0x00000300u},  // Immovable_Market: sub 3
    {T::kBond, false, 0x0003F000u, 0x00000000u},  // Bond_National: bkind 0
    {T::kBond, false, 0x0003F000u, 0x00001000u},  // Bond_Company: bkind 1
    {T::kBond, false, 0x0003F000u, 0x00002000u},  // Bond_Finace: bkind 2
    {T::kBond, false, 0x0003F000u, 0x00003000u},  // Bond_CenterBankBill: bkind 3
    {T::kBond, false, 0x0003F000u, 0x00004000u},  // Bond_Change: bkind 4
    {T::kBond, false, 0x0003F000u, 0x00005000u},  // Bond_AssetSupport: bkind 5
    {T::kBond, false, 0x0003F000u, 0x00006000u},  // Bond_Other: bkind 6
    {T::kBond, false, 0x0003F000u, 0x00007000u},  // Bond_Corporation: bkind 7
    {T::kBond, false, 0x0003F000u, 0x00008000u},  // Bond_LocalGoverment: bkind 8
    {T::kBond_Company, false, 0x00FC0000u, 0x00000000u},  // Bond_CenterCompany: bsub 0
    {T::kBond_Company, false, 0x00FC0000u, 0x00040000u},  // Bond_LocalityCompany: bsub 1
    {T::kBond_Company, false, 0x00FC0000u, 0x00080000u},  // Bond_CompanyShort: bsub 2
    {T::kBond_Other, false, 0x00FC0000u, 0x00000000u},  // Bond_CommercialBill: bsub 0
    {T::kBond_Other, false, 0x00FC0000u, 0x00040000u},  // Bond_InternationalInstitution: bsub 1
    {T::kBond_Finace, false, 0x00FC0000u, 0x00000000u},  // Bond_SecurityCompany: bsub 0
    {T::kBond_Finace, false, 0x00FC0000u, 0x00040000u},  // Bond_SecurityCompanyShort: bsub 1
    {T::kBond_Finace, false, 0x00FC0000u, 0x00080000u},  // Bond_PolicyBank: bsub 2
    {T::kBond_Finace, false, 0x00FC0000u, 0x000C0000u},  // Bond_CommercialBank: bsub 3
    {T::kBond_Finace, false, 0x00FC0000u, 0x00100000u},  // Bond_SpecialFinace: bsub 4
    {T::kBond_Finace, false, 0x00FC0000u, 0x00140000u},  // Bond_NonBankFinaceInstitution: bsub 5
    {T::kBond, false, 0x0F000000u, 0x00000000u},  // Bond_FixedInterest: interest 0
    {T::kBond, false, 0x0F000000u, 0x01000000u},  // Bond_FloatInterest: interest 1
    {T::kBond, false, 0x0F000000u, 0x02000000u},  // Bond_Rebate: interest 2
    {kNoParent, true, 0x000000F0u, 0x00000040u},  // Repurchase: cls 4
    {kNoParent, false, 0x000000F0u, 0x00000040u},  // ROE_RMB: cls 4
    {kNoParent, false, 0x000000F0u, 0x00000050u},  // ROE_International: cls 5
    {kNoParent, true, 0x000000F0u, 0x00000030u},  // Derivative: cls 3
    {T::kDerivative, false, 0x00000F00u, 0x00000100u},  // Futures: sub 1
    {T::kFutures, false, 0x0000F000u, 0x00000000u},  // FutureStock: third 0
    {T::kFutures, false, 0x0000F000u, 0x00001000u},  // FuturesCommodity: third 1
    {T::kFutureStock, false, 0x000F000Fu, 0x00000000u},  // CFFEX: market 0, b16_19 0
    {T::kFuturesCommodity, false, 0x000F000Fu, 0x00000000u},  // ShanghaiFutures: market 0, b16_19 0
    {T::kFuturesCommodity, false, 0x000F000Fu, 0x00010000u},  // ZhengzhouCommodity: market 0, b16_19 1
    {T::kFuturesCommodity, false, 0x000F000Fu, 0x00020000u},  // DalianFutures: market 0, b16_19 2
    {T::kFuturesCommodity, false, 0x000F000Fu, 0x00030000u},  // ShanghaiGold: market 0, b16_19 3
    {T::kFuturesCommodity, false, 0x000F000Fu, 0x00000003u},  // LME: market 3, b16_19 0
    {T::kFuturesCommodity, false, 0x000F000Fu, 0x00010003u},  // CRBindex: market 3, b16_19 1
    {T::kFuturesCommodity, false, 0x000F000Fu, 0x00020003u},  // InternationalOil: market 3, b16_19 2
    {T::kFuturesCommodity, false, 0x000F000Fu, 0x00030003u},  // IPindex: market 3, b16_19 3
    {T::kFuturesCommodity, false, 0x000F000Fu, 0x00040003u},  // IronOre: market 3, b16_19 4
    {T::kFuturesCommodity, false, 0x000F000Fu, 0x00050003u},  // Coal: market 3, b16_19 5
    {T::kFuturesCommodity, false, 0x000F000Fu, 0x00060003u},  // Transport: market 3, b16_19 6
    {T::kDerivative, false, 0x00000F00u, 0x00000000u},  // Warrant: sub 0
    {T::kWarrant, false, 0x0000F000u, 0x00000000u},  // Warrant_Buy: third 0
    {T::kWarrant, false, 0x0000F000u, 0x00001000u},  // Warrant_Put: third 1
    {kNoParent, true, 0x000000F0u, 0x000000F0u},  // Index: cls 15
    {T::kIndex, false, 0x00000F00u, 0x00000000u},  // Index_Stock: sub 0
    {T::kIndex, false, 0x00000F00u, 0x00000100u},  // Index_Fund: sub 1
    {T::kIndex, false, 0x00000F00u, 0x00000200u},  // Index_Bond: sub 2
    {T::kIndex, false, 0x00000F00u, 0x00000300u},  // Index_Warrant: sub 3
    {T::kIndex, false, 0x00000F00u, 0x00000400u},  // Index_Mix: sub 4
    {T::kIndex_Stock, false, 0x0000000Fu, 0x00000003u},  // Index_Global: market 3
    {T::kIndex, false, 0x00000F0Fu, 0x00000103u},  // Index_BDI: market 3, sub 1
    {T::kIndex, false, 0x0000F00Fu, 0x00000000u},  // Index_inMarket: market 0, third 0
    {T::kIndex, false, 0x0000F00Fu, 0x00001000u},  // Index_QN: market 0, third 1
    {T::kIndex, false, 0x0000F00Fu, 0x00002000u},  // Index_Partner: market 0, third 2
    {T::kIndex, false, 0x000F0000u, 0x00000000u},  // Index_Std: b16_19 0
    {T::kIndex, false, 0x000F0000u, 0x00010000u},  // Index_Style: b16_19 1
    {T::kIndex, false, 0x000F0000u, 0x00020000u},  // Index_Charactor: b16_19 2
    {T::kIndex, false, 0x000F0000u, 0x00030000u},  // Index_Performance: b16_19 3
    {T::kIndex, false, 0x000F0000u, 0x00040000u},  // Index_Industry: b16_19 4
    {T::kIndex, false, 0x000F0000u, 0x00050000u},  // Index_District: b16_19 5
    {T::kIndex, false, 0x000F0000u, 0x000F0000u},  // Index_Other: b16_19 15
    {T::kIndex, false, 0x00100000u, 0x00100000u},  // IndexHaveSample: bit20 1
    {T::kIndex, false, 0x00200000u, 0x00200000u},  // IndexHaveWeight: bit21 1
    {T::kIndex, false, 0x00400000u, 0x00400000u},  // IndexSampleChange: bit22 1
};
static_assert(sizeof kTests / sizeof kTests[0] == static_cast<size_t>(T::kCount));

}  // namespace

const SecurityTypeTestEntry& SecurityTypeTestOf(SecurityTypeTest test) { return kTests[static_cast<size_t>(test)]; }

}  // namespace Qn::Data
