#include "services/DemoCollections.h"

#include <filesystem>
#include <map>

#include "services/DataFileRecords.h"
#include "services/ExFileTree.h"
#include "services/FileStore.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

constexpr char kStartupSampleFile[] = "collection_samples_bond.dat";
const char* const kIndexFiles[] = {"collection_index_1.dat", "collection_index_2.dat"};

constexpr int32_t Third(const DemoSecurity& security) { return (security.securityTypeId >> 12) & 0xF; }
constexpr int32_t FundCategory(const DemoSecurity& security) { return (security.securityTypeId >> 17) & 0xF; }
bool IsBond(const DemoSecurity& security) { return security.id >= 3000001 && security.id < 4000001; }
bool IsIndex(const DemoSecurity& security) { return security.id >= 4000001; }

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
  std::string bytes;
  AppendLittleEndian(bytes, collection.id);
  std::string name = ToCp936(collection.name);
  name.resize(50, '\0');
  name[49] = '\0';
  bytes += name;
  bytes.append(80, '\0');
  AppendLittleEndian(bytes, int32_t{0});
  AppendLittleEndian(bytes, int32_t{0});
  AppendLittleEndian(bytes, collection.parent);
  return bytes;
}

std::string Block(int32_t id, const std::vector<int32_t>& members) {
  std::string ids;
  for (const int32_t member : members)
    AppendLittleEndian(ids, member);
  return EncodeSharedBlock(id, static_cast<int32_t>(members.size()), ids);
}

}  // namespace

std::vector<DemoCollection> DemoCollectionSet(const DemoUniverse& universe) {
  const auto stock = [](const DemoSecurity& s) { return IsStock(s); };
  const auto open = [](const DemoSecurity& s) { return IsOpenEndFund(s) && Third(s) == 0 && FundCategory(s) != 9; };
  return {
      {kIndexRootId, "指数", 0, "", 0, {}},
      {kStockRootId, "股票", 0, "", 1, {}},
      {kFundRootId, "基金", 0, "", 2, {}},
      {kBondRootId, "债券", 0, "", 3, {}},
      {kWarrantRootId, "权证", 0, "", 4, {}},
      {50010002, "上证指数", kIndexRootId, "hu_index", 0,
       Members(universe, [](const DemoSecurity& s) { return IsIndex(s) && s.bourseId == kShanghaiBourse; })},
      {50010003, "深证指数", kIndexRootId, "shen_index", 0,
       Members(universe, [](const DemoSecurity& s) { return IsIndex(s) && s.bourseId == kShenzhenBourse; })},
      {50010004, "自定义指数", kIndexRootId, "private_index", 0, {}},
      {50010005, "自定义板块指数", kIndexRootId, "custom_block_index", 0, {}},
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
       Members(universe, [](const DemoSecurity& s) { return IsOpenEndFund(s) && FundCategory(s) == 9; })},
      {50010105, "封闭式基金", kFundRootId, "close_fund", 2,
       Members(universe, [](const DemoSecurity& s) { return IsFund(s) && !IsOpenEndFund(s); })},
      {kAllFundsId, "全部基金", kFundRootId, "all_fund", 2, {50010101, 50010102, 50010103, 50010104, 50010105}},
      {50010145, "未上市", kFundRootId, "", 2, {}},
      {50010201, "上证国债", kBondRootId, "h_bond", 3,
       Members(universe, [](const DemoSecurity& s) { return IsBond(s) && Third(s) == 0; })},
      {50010203, "可转债", kBondRootId, "z_bond", 3,
       Members(universe, [](const DemoSecurity& s) { return IsBond(s) && Third(s) == 4; })},
  };
}

bool WriteDemoCollections(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  const std::vector<DemoCollection> set = DemoCollectionSet(universe);
  std::string ini = "[root_collection_id]\r\n";
  const int32_t roots[] = {kIndexRootId, kStockRootId, kFundRootId, kBondRootId, kWarrantRootId};
  for (size_t n = 0; n < std::size(roots); ++n)
    ini += "rci" + std::to_string(n) + "=" + std::to_string(roots[n]) + "\r\n";
  ini += "rci12=39900001\r\n[leaf_collection_id]\r\n";
  for (const DemoCollection& collection : set) {
    if (!collection.leafKey.empty())
      ini += collection.leafKey + "=" + std::to_string(collection.id) + "," + std::to_string(collection.rci) + "\r\n";
  }
  ini += "[indexfile]\r\ncount=2\r\nif1=" + std::string(kIndexFiles[0]) + "\r\nif2=" + kIndexFiles[1] + "\r\n";
  ini += "[samplefile]\r\ncount=1\r\nsf1=" + std::string(kStartupSampleFile) + "\r\nsfbelong1=" +
         std::to_string(kBondRootId) + "\r\n";

  // The index and stock trees in the first index file, the others in the second.
  std::string index[2];
  std::map<int32_t, std::string> samples;  // by tree root
  for (const DemoCollection& collection : set) {
    const int32_t root = collection.parent ? collection.parent : collection.id;
    index[root == kIndexRootId || root == kStockRootId ? 0 : 1] += EncodeIndexRecord(collection);
    if (collection.parent)
      samples[root] += Block(collection.id, collection.members);
  }
  samples[kFundRootId] = Block(kUnlistedCollectionId, {1000001}) + samples[kFundRootId];
  samples[kStockRootId] += Block(50010014, {});

  const std::filesystem::path folder(dataFolder);
  bool written = WriteWholeFile(folder / kCollectionsIniFile, ini) && WriteWholeFile(folder / kIndexFiles[0], index[0]) &&
                 WriteWholeFile(folder / kIndexFiles[1], index[1]) &&
                 WriteWholeFile(folder / kStartupSampleFile, std::string(20, '\0') + samples[kBondRootId]) &&
                 WriteExFile(dataFolder, kCollectionSampleKind, kWarrantRootId, kCollectionSampleKind, "");
  for (const int32_t root : {kIndexRootId, kStockRootId, kFundRootId, kBondRootId})
    written = written && WriteExFile(dataFolder, kCollectionSampleKind, root, kCollectionSampleKind, samples[root]);
  if (!written)
    error = "cannot write the collection files into " + dataFolder;
  return written;
}

}  // namespace Qn::Services
