#pragma once
// The collection set of the demo universe: "data_collections.ini" with the
// roots of the classification trees (rci0 to rci11 here, rci12 the kind-4
// collection of the data layer) and the leaf keys of the board collections,
// two index files of 146-byte records {id, name, tree, parent}, one start-up
// sample file, and the sample ex-file of each tree root (kind
// kCollectionSampleKind, id the root). Collection ids lie in kind 19's range
// (50000000 to 50999999); the kinds' own collections 1 to 19 in kind 18's.
// The district and industry trees group the stocks by their basic facts
// (DemoStockInfo); the Shenwan tree nests two levels below its root.
//
// Faults on purpose: the warrant tree's sample file is a head only (20
// bytes); the fund tree's file has a block of the unregistered collection
// kUnlistedCollectionId; the stock tree's file ends with a block of n = 0.
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr char kCollectionsIniFile[] = "data_collections.ini";
inline constexpr int32_t kCollectionSampleKind = 30300;  // what "collection_samples_file" names
inline constexpr int32_t kIndexRootId = 50010001;        // rci0
inline constexpr int32_t kStockRootId = 50010010;        // rci1
inline constexpr int32_t kFundRootId = 50010100;         // rci2
inline constexpr int32_t kBondRootId = 50010200;         // rci3
inline constexpr int32_t kWarrantRootId = 50010400;      // rci4
inline constexpr int32_t kSpecialRootId = 50010500;      // rci5
inline constexpr int32_t kDistrictRootId = 50010600;     // rci6
inline constexpr int32_t kShenwanRootId = 50010700;      // rci7
inline constexpr int32_t kPublicRootId = 50010800;       // rci8
inline constexpr int32_t kCsrcRootId = 50010900;         // rci9
inline constexpr int32_t kOwnRootId = 50011000;          // rci10
inline constexpr int32_t kOtherRootId = 50011100;        // rci11
inline constexpr int32_t kAllStocksId = 50010032;        // "a_stock": the Shanghai and Shenzhen A-share leaves
inline constexpr int32_t kAllFundsId = 50010112;         // "all_fund": the fund leaves
inline constexpr int32_t kUnlistedCollectionId = 50010199;
// "custom_block_index": the custom index of the custom blocks, which lists hide.
inline constexpr int32_t kCustomBlockIndexId = 4998603;

struct DemoCollection {
  int32_t id = 0;
  std::string name;  // UTF-8
  int32_t parent = 0;  // 0: a root, the top of its tree (kind 19's collection)
  std::string leafKey;  // empty when it has none
  int32_t rci = 0;  // the tree that holds its samples; a root's own rci number
  std::vector<int32_t> members;
};

// Roots first, then each tree's collections, in index-file order (a parent before its children).
std::vector<DemoCollection> DemoCollectionSet(const DemoUniverse& universe);

// Writes the ini, the index files and the sample files into the data folder.
// False, with the reason, when a file cannot be written.
bool WriteDemoCollections(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
