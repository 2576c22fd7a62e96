/*
 * Builds the demo's collection trees as one flat list and turns that list into ini text, index
 * records and sample blocks. The members come from predicates run over the universe's securities
 * or over the stocks' basic facts. The writer then goes over the list several times: first to
 * learn the parents and name the roots, then for the leaf keys, then to put each record and block
 * under its tree's root. Writing to disk starts only once these texts are complete in memory.
 */
#include "services/DemoCollections.h"

#include <filesystem>
#include <map>

#include "services/DataFileRecords.h"
#include "services/DemoStockInfo.h"
#include "services/ExFileTree.h"
#include "services/FileStore.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

constexpr char kStartupSampleFile[] = "collection_samples_bond.dat";
// The positions matter: WriteDemoCollections fills slot 0 with the index and stock trees and slot
// 1 with the others, and the ini names the files in the same order as if1 and if2.
const char* const kIndexFiles[] = {"collection_index_1.dat", "collection_index_2.dat"};

// Takes bits 12 to 15 of the type id, the fourth hex digit from the right: 0x2345 gives 2. The
// digit has a meaning only together with the kind of security, so callers test IsFund,
// IsOpenEndFund or IsBond first.
constexpr int32_t Third(const DemoSecurity& security) { return (security.securityTypeId >> 12) & 0xF; }
// A lower bound on the id alone, with no upper limit; the type id plays no part.
bool IsIndex(const DemoSecurity& security) { return security.id >= 4000001; }

// The ids keep the universe's order, and a test that nothing passes gives an empty list.
template <class Test>
std::vector<int32_t> Members(const DemoUniverse& universe, Test test) {
  std::vector<int32_t> ids;
  for (const DemoSecurity& security : universe.securities)
    if (test(security))
      ids.push_back(security.id);
  return ids;
}

// 146 bytes: id, name (50), 80 bytes not read, tree number, tree to use, parent.
std::string EncodeIndexRecord(const DemoCollection& collection) {
  // The widths add up as 4 + 50 + 80 + 4 + 4 + 4 = 146. There are no separators, so changing one
  // width shifts every field behind it.
  std::string bytes;
  AppendLittleEndian(bytes, collection.id);
  std::string name = ToCp936(collection.name);
  // resize pads a short name with zeros and cuts a long one at 50 bytes. Clearing the last byte
  // then keeps a terminator, so at most 49 bytes of text remain.
  name.resize(50, '\0');
  name[49] = '\0';
  bytes += name;
  bytes.append(80, '\0');
  AppendLittleEndian(bytes, int32_t{0});
  AppendLittleEndian(bytes, int32_t{0});
  AppendLittleEndian(bytes, collection.parent);
  return bytes;
}

// The count is that of the members, not of the bytes: two members give a count of 2 and 8 bytes of
// ids. An empty list gives a count of 0 and no ids.
std::string SharedBlock(int32_t id, const std::vector<int32_t>& members) {
  std::string ids;
  for (const int32_t member : members)
    AppendLittleEndian(ids, member);
  return EncodeSharedBlock(id, static_cast<int32_t>(members.size()), ids);
}

}  // namespace

std::vector<DemoCollection> DemoCollectionSet(const DemoUniverse& universe) {
  const auto stock = [](const DemoSecurity& s) { return IsStock(s); };
  // Digit 0 keeps the LOF and ETF funds out. Category 9 is left out because 50010104 takes those
  // funds, whatever their digit.
  const auto open = [](const DemoSecurity& s) { return IsOpenEndFund(s) && Third(s) == 0 && FundCategoryOf(s) != 9; };
  // Computed once here, as the province and industry lists below all filter the same facts.
  const std::vector<DemoStockInfo> infos = DemoStockInfos(universe);
  const auto stocksOf = [&](auto test) {
    std::vector<int32_t> ids;
    for (const DemoStockInfo& info : infos)
      if (test(info))
        ids.push_back(info.id);
    return ids;
  };
  const auto inProvince = [&](const char* province) {
    return stocksOf([province](const DemoStockInfo& info) { return info.province == province; });
  };
  // An industry of either classification: their ids lie apart.
  const auto inIndustry = [&](int32_t industry) {
    return stocksOf([industry](const DemoStockInfo& info) {
      return info.orvaneIndustry == industry || info.csrcIndustry == industry;
    });
  };
  // Each entry is id, name, parent, leaf key, tree number and members. Index records are written
  // in this order, so a parent has to stay ahead of its children. Members are security ids or, for
  // a grouping such as 50010032 or 50010701, the ids of other collections, which are stored as
  // they stand and not expanded into securities.
  return {
      {kIndexRootId, "指数", 0, "", 0, {}},
      {kStockRootId, "股票", 0, "", 1, {}},
      {kFundRootId, "基金", 0, "", 2, {}},
      {kBondRootId, "债券", 0, "", 3, {}},
      {kWarrantRootId, "权证", 0, "", 4, {}},
      {kSpecialRootId, "专题板块", 0, "", 5, {}},
      {kDistrictRootId, "地区板块", 0, "", 6, {}},
      {kShenwanRootId, "申万行业", 0, "", 7, {}},
      {kPublicRootId, "公共板块", 0, "", 8, {}},
      {kCsrcRootId, "证监会行业", 0, "", 9, {}},
      {kOwnRootId, "本公司板块", 0, "", 10, {}},
      {kOtherRootId, "其他分类", 0, "", 11, {}},
      {50010002, "上证指数", kIndexRootId, "hu_index", 0,
       Members(universe, [](const DemoSecurity& s) { return IsIndex(s) && s.bourseId == kShanghaiBourse; })},
      {50010003, "深证指数", kIndexRootId, "shen_index", 0,
       Members(universe, [](const DemoSecurity& s) { return IsIndex(s) && s.bourseId == kShenzhenBourse; })},
      {50010004, "自定义指数", kIndexRootId, "private_index", 0, {}},
      {50010011, "上证A股", kStockRootId, "ha_stock", 1,
       Members(universe, [&](const DemoSecurity& s) { return stock(s) && s.bourseId == kShanghaiBourse; })},
      {50010013, "深证A股", kStockRootId, "sa_stock", 1,
       Members(universe, [&](const DemoSecurity& s) { return stock(s) && s.bourseId == kShenzhenBourse; })},
      {50010031, "停牌股票", kStockRootId, "stop_stock", 1, {}},
      {kAllStocksId, "A股", kStockRootId, "a_stock", 1, {50010011, 50010013}},
      {50010014, "深证B股", kStockRootId, "sb_stock", 1, {}},
      {50010101, "开放式基金", kFundRootId, "open_fund", 2, Members(universe, open)},
      {50010102, "LOF基金", kFundRootId, "lof_fund", 2,
       Members(universe, [](const DemoSecurity& s) { return IsFund(s) && Third(s) == 1; })},
      {50010103, "ETF基金", kFundRootId, "etf_fund", 2,
       Members(universe, [](const DemoSecurity& s) { return IsFund(s) && Third(s) == 2; })},
      {50010104, "QDII基金", kFundRootId, "qdii_fund", 2,
       Members(universe, [](const DemoSecurity& s) { return IsOpenEndFund(s) && FundCategoryOf(s) == 9; })},
      {50010105, "封闭式基金", kFundRootId, "close_fund", 2,
       Members(universe, [](const DemoSecurity& s) { return IsFund(s) && !IsOpenEndFund(s); })},
      {kAllFundsId, "全部基金", kFundRootId, "all_fund", 2, {50010101, 50010102, 50010103, 50010104, 50010105}},
      {50010145, "未上市", kFundRootId, "", 2, {}},
      {50010201, "上证国债", kBondRootId, "h_bond", 3,
       Members(universe, [](const DemoSecurity& s) { return IsBond(s) && Third(s) == 0; })},
      {50010203, "可转债", kBondRootId, "z_bond", 3,
       Members(universe, [](const DemoSecurity& s) { return IsBond(s) && Third(s) == 4; })},
      {50010501, "ST板块", kSpecialRootId, "st_block", 5, {}},  // no demo name carries "ST"
      {50010502, "中小板", kSpecialRootId, "small_stock", 5,
       Members(universe, [](const DemoSecurity& s) { return IsStock(s) && s.code.starts_with("002"); })},
      {50010601, "上海板块", kDistrictRootId, "", 6, inProvince(kDemoProvinces[0])},
      {50010602, "北京板块", kDistrictRootId, "", 6, inProvince(kDemoProvinces[1])},
      {50010603, "广东板块", kDistrictRootId, "", 6, inProvince(kDemoProvinces[2])},
      {50010701, "金融", kShenwanRootId, "", 7, {50010702, 50010703}},
      {50010702, "银行", 50010701, "", 7, inIndustry(kDemoOrvaneIndustries[0])},
      {50010703, "证券", 50010701, "", 7, inIndustry(kDemoOrvaneIndustries[1])},
      {50010704, "制造", kShenwanRootId, "", 7, {50010705, 50010706}},
      {50010705, "医药生物", 50010704, "", 7, inIndustry(kDemoOrvaneIndustries[2])},
      {50010706, "电子", 50010704, "", 7, inIndustry(kDemoOrvaneIndustries[3])},
      {50010801, "公共指数", kPublicRootId, "public_index", 8,
       Members(universe, [](const DemoSecurity& s) { return IsIndex(s) && s.bourseId == kShenzhenBourse; })},
      {50010802, "沪深指数", kPublicRootId, "hu_shen_index", 8, Members(universe, IsIndex)},
      {50010901, "金融业", kCsrcRootId, "", 9, inIndustry(kCsrcFinance)},
      {50010902, "制造业", kCsrcRootId, "", 9, inIndustry(kCsrcManufacturing)},
      {50011001, "本公司行业指数", kOwnRootId, "qn_industry_index", 10, {}},
      {50011002, "本公司基础指数", kOwnRootId, "qn_base_index", 10, {kCompositeIndexId, kReferenceIndexId}},
      {50011101, "重点关注", kOtherRootId, "", 11, {kCompositeIndexId}},
  };
}

bool WriteDemoCollections(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  const std::vector<DemoCollection> set = DemoCollectionSet(universe);
  std::map<int32_t, int32_t> parents;
  std::string ini = "[root_collection_id]\r\n";
  for (const DemoCollection& collection : set) {
    // Filled for the whole set before the tree walk further down, which looks up ancestors by id.
    parents[collection.id] = collection.parent;
    if (!collection.parent)
      ini += "rci" + std::to_string(collection.rci) + "=" + std::to_string(collection.id) + "\r\n";
  }
  // Has to follow the loop over the roots, because the leaf header ends the root section. rci12 is
  // added by hand, as its id is no entry of the set.
  ini += "rci12=39900001\r\n[leaf_collection_id]\r\n";
  for (const DemoCollection& collection : set) {
    // The line is key=id,tree number, for example a_stock=50010032,1. Collections without a key,
    // such as the industries, get no line.
    if (!collection.leafKey.empty())
      ini += collection.leafKey + "=" + std::to_string(collection.id) + "," + std::to_string(collection.rci) + "\r\n";
  }
  // The custom index that stands for the custom blocks is a security, not a collection of the files.
  ini += "custom_block_index=" + std::to_string(kCustomBlockIndexId) + ",0\r\n";
  ini += "[indexfile]\r\ncount=2\r\nif1=" + std::string(kIndexFiles[0]) + "\r\nif2=" + kIndexFiles[1] + "\r\n";
  ini += "[samplefile]\r\ncount=1\r\nsf1=" + std::string(kStartupSampleFile) + "\r\nsfbelong1=" +
         std::to_string(kBondRootId) + "\r\n";

  // The index and stock trees in the first index file, the others in the
  // second; each tree's sample file holds the blocks of every collection below its root.
  std::string index[2];
  std::map<int32_t, std::string> samples;  // by tree root
  for (const DemoCollection& collection : set) {
    int32_t root = collection.id;
    // Climbs until the parent is 0: 50010702 leads to 50010701 and then to the root 50010700. A
    // parent id that is no entry of the set would be inserted with 0 and so count as a root.
    while (parents[root])
      root = parents[root];
    index[root == kIndexRootId || root == kStockRootId ? 0 : 1] += EncodeIndexRecord(collection);
    // A root has an index record but no block. The warrant tree has nothing below its root, so its
    // sample text stays empty.
    if (collection.parent)
      samples[root] += SharedBlock(collection.id, collection.members);
  }
  samples[kFundRootId] = SharedBlock(kUnlistedCollectionId, {1000001}) + samples[kFundRootId];
  // Appended after the loop so that this empty block is the last one in the stock tree's text.
  samples[kStockRootId] += SharedBlock(50010014, {});

  const std::filesystem::path folder(dataFolder);
  // Each && stops at the first failure: later files are not tried, and those already written stay.
  // The bond tree's blocks go out twice, here behind 20 zero bytes and below in the ex-file of
  // their root.
  bool written = WriteWholeFile(folder / kCollectionsIniFile, ini) && WriteWholeFile(folder / kIndexFiles[0], index[0]) &&
                 WriteWholeFile(folder / kIndexFiles[1], index[1]) &&
                 WriteWholeFile(folder / kStartupSampleFile, std::string(20, '\0') + samples[kBondRootId]);
  // One ex-file for each root, even without blocks: operator[] supplies an empty text for the
  // warrant tree.
  for (const DemoCollection& collection : set)
    if (!collection.parent)
      written = written && WriteExFile(dataFolder, kCollectionSampleKind, collection.id, kCollectionSampleKind,
                                       samples[collection.id]);
  if (!written)
    error = "cannot write the collection files into " + dataFolder;
  return written;
}

}  // namespace Qn::Services
