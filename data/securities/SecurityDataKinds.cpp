/*
 * Answers, for a security's data kind, where its records come from and how wide a memory-filled
 * row is. An entry's position in the constant table is its kind number, so lookups index it
 * directly. Row widths come instead from the object types in SecurityDataTypes, which keep the
 * same order, so the table, that tuple and the switch in MemoryRowSize must change together.
 */
#include "data/securities/SecurityDataKinds.h"

namespace Qn::Data {

namespace {

using S = DataKindSource;
using I = DataKindId;

// The zero, the null key and the id are fillers, so a reader must check the source first. Kinds 30
// and 32 use this entry, matching the two void types in SecurityDataTypes.
constexpr DataKindEntry None() { return {S::kNone, 0, nullptr, I::kSecurity, false}; }
constexpr DataKindEntry Of(S source) { return {source, 0, nullptr, I::kSecurity, false}; }
constexpr DataKindEntry File(int32_t kind, I id = I::kSecurity, bool local = false) {
  return {S::kFile, kind, nullptr, id, local};
}
// The mirror of File: the key is set and fileKind stays 0. The entry keeps only the pointer, so
// the key must outlive the table, as the literals below do.
constexpr DataKindEntry Ex(const char16_t* key, I id = I::kSecurity, bool local = false) {
  return {S::kExFiles, 0, key, id, local};
}

// A row inserted in the middle would shift each later kind to a wrong source. More than 69 rows
// fail to compile, but fewer do not: the missing ones at the end become zeroed entries, which read
// as kNone. For example, kind 22 gives file kind 30068 with the institution's id, and kind 40
// gives the key fund_balance with kSecurity1.
constexpr DataKindEntry kDataKinds[kDataKindCount] = {
    Of(S::kHistory),                                                     // 0
    Of(S::kHistory),                                                     // 1
    File(30013),                                                         // 2
    File(30014),                                                         // 3
    Ex(u"bond_cash_flow_data"),                                          // 4
    Of(S::kBigFile),                                                     // 5
    Of(S::kBigFile),                                                     // 6
    Of(S::kBigFile),                                                     // 7
    File(30004, I::kSecurity, true),                                     // 8
    File(30005, I::kSecurity, true),                                     // 9
    Ex(u"halt_data", I::kSecurity, true),                                // 10
    Of(S::kBigFile),                                                     // 11
    Of(S::kBigFile),                                                     // 12
    Of(S::kBigFile),                                                     // 13
    File(30033, I::kSecurity, true),                                     // 14
    Of(S::kBigFile),                                                     // 15
    Ex(u"security_cookies"),                                             // 16
    Of(S::kBuffer),                                                      // 17
    File(30036),                                                         // 18
    File(30039),                                                         // 19
    File(30045),                                                         // 20
    Of(S::kMemory),                                                      // 21
    File(30068, I::kInstitution),                                        // 22
    File(30074, I::kInstitution),                                        // 23
    File(30072, I::kInstitution),                                        // 24
    File(30070, I::kInstitution),                                        // 25
    File(30075, I::kInstitution),                                        // 26
    File(30076, I::kInstitution),                                        // 27
    File(30077, I::kSecurity1),                                          // 28
    File(30078, I::kSecurity1),                                          // 29
    None(),                                                              // 30
    File(30080, I::kInstitution),                                        // 31
    None(),                                                              // 32
    File(30082, I::kInstitution),                                        // 33
    File(30083, I::kInstitution),                                        // 34
    File(30084, I::kInstitution),                                        // 35
    File(30085, I::kInstitution),                                        // 36
    File(30120),                                                         // 37
    File(30123),                                                         // 38
    Ex(u"fund_financial"),                                               // 39
    Ex(u"fund_balance", I::kSecurity1),                                  // 40
    Ex(u"fund_achievement", I::kSecurity1),                              // 41
    Ex(u"fund_revenue", I::kSecurity1),                                  // 42
    Ex(u"fund_nav_change", I::kSecurity1),                               // 43
    Ex(u"fund_combine_investment_industry_distribute", I::kSecurity1),   // 44
    Ex(u"fund_stock_investment_industry_distribute", I::kSecurity1),     // 45
    Ex(u"fund_index_investment_industry_distribute", I::kSecurity1),     // 46
    Ex(u"fund_block_investment_qn_industry_distribute", I::kSecurity1),  // 47
    Ex(u"fund_combine_investment_vip_stock", I::kSecurity1),             // 48
    Ex(u"fund_stock_investment_vip_stock", I::kSecurity1),               // 49
    Ex(u"fund_index_investment_vip_stock", I::kSecurity1),               // 50
    Ex(u"fund_invesment_group", I::kSecurity1),                          // 51
    Ex(u"fund_buy_tot_stock", I::kSecurity1),                            // 52
    Ex(u"fund_sale_tot_stock_for_security", I::kSecurity1),              // 53
    Ex(u"fund_base_achievement_compare"),                                // 54
    Ex(u"fund_sale_stock_detail", I::kSecurity1),                        // 55
    Ex(u"fund_buy_stock_detail", I::kSecurity1),                         // 56
    Ex(u"fund_trade_volume_info", I::kSecurity1),                        // 57
    Ex(u"fund_hold_stock_detail", I::kSecurity1),                        // 58
    Ex(u"fund_position_info"),                                           // 59
    Ex(u"fund_share_data_change"),                                       // 60
    Ex(u"fund_bond_group", I::kSecurity1),                               // 61
    Ex(u"fund_bond_detail", I::kSecurity1),                              // 62
    Ex(u"fund_bond_change_detail", I::kSecurity1),                       // 63
    Ex(u"fund_other_asset", I::kSecurity1),                              // 64
    Ex(u"amount_flow"),                                                  // 65
    Of(S::kBigFile),                                                     // 66
    Of(S::kBigFile),                                                     // 67
    Ex(u"stock_held_sum_for_security"),                                  // 68
};

// Takes the width at compile time from the kind's object type. Kinds 30 and 32 cannot be asked,
// because void has no kRecordSize.
template <int Kind>
constexpr int32_t RowSizeOf() {
  // Kind 7 is filled from events rather than stored records, so its file type's record size must
  // not be used here.
  if constexpr (Kind == 7)
    return 20;  // delivered events, widened on the way in
  else
    return SecurityDataFileOf<Kind>::kRecordSize;
}
// Pins the widths of memory rows: if a record's size changes, the build stops here. Kind 7 is left
// out because its width is a constant above.
static_assert(RowSizeOf<5>() == 36 && RowSizeOf<6>() == 20 && RowSizeOf<11>() == 96 && RowSizeOf<12>() == 112 &&
              RowSizeOf<13>() == 56 && RowSizeOf<15>() == 4 && RowSizeOf<21>() == 20 && RowSizeOf<66>() == 20 &&
              RowSizeOf<67>() == 8);

}  // namespace

// No range check is made, so the caller must pass 0 to 68. The reference points into the constant
// table and stays valid for the whole run.
const DataKindEntry& DataKindOf(int32_t kind) { return kDataKinds[kind]; }

// The switch turns a run-time kind into the constant the template needs. It lists the nine
// big-file kinds and the memory kind 21; another kind given either source in the table needs a
// case here too, or it answers 0. Three rows of kind 12 take 3 * 112 = 336 bytes. A kind outside
// the table also gives 0.
int32_t MemoryRowSize(int32_t kind) {
  switch (kind) {
    case 5: return RowSizeOf<5>();
    case 6: return RowSizeOf<6>();
    case 7: return RowSizeOf<7>();
    case 11: return RowSizeOf<11>();
    case 12: return RowSizeOf<12>();
    case 13: return RowSizeOf<13>();
    case 15: return RowSizeOf<15>();
    case 21: return RowSizeOf<21>();
    case 66: return RowSizeOf<66>();
    case 67: return RowSizeOf<67>();
    default: return 0;
  }
}

bool AsksBigFile(int32_t kind) {
  // Kind 18 is a kFile entry, so the source test alone would miss it. The answer does not follow
  // MemoryRowSize: kind 18 gives true here but 0 there, and kind 21 gives false here but 20 there.
  return kDataKinds[kind].source == S::kBigFile || kind == 18;
}

}  // namespace Qn::Data
