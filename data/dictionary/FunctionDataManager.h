#pragma once
// The public face of the classification data for the other modules: the
// classification trees by name, the members of a collection (directly,
// deeply or through a leaf key), the board collection of a security, the
// object-kind tests, the market ids, the estimated server clock of a market,
// the XML data of menu pages, the securities of a sales agency and the
// institutions of a security, and a few forwards into the securities layer.
//
// A module makes its own object whenever it needs one; the object holds
// nothing, and every answer comes from the shared objects (the
// collection manager, the object-kind table, the menu-item map, the data
// engine and the securities layer, data/dictionary/SecuritiesLayer.h). While
// the shared object an operation needs does not exist, it answers its failure
// value: null trees, false, INT_MIN for ids (-1 for leaf keys, 0 for
// GetRootCollectionId and the market ids), the local time for the clock.
#include <cstdint>
#include <set>
#include <vector>

#include "core/datetime/DateTime.h"
#include "core/datetime/Time.h"
#include "platform/base/CString.h"

namespace Qn::Core {
class Table;
class Table_Indicator;
}  // namespace Qn::Core

namespace Qn::Data {

class Collection;
class CollectionTree;

// An object kind used as the index of a classification tree.
using tag_IndexType = int32_t;

class FunctionDataManager {
 public:
  static constexpr int kBourseShangHai = 40030116;
  static constexpr int kBourseShenZhen = 40030115;
  static constexpr int kBourseHongKong = 40030057;
  static constexpr int kBourseQingHe = 40039999;  // the maker's own market
  static constexpr int kReturnsMenuId = 10262;    // the pages of an institution's returns

  FunctionDataManager() = default;
  FunctionDataManager(const FunctionDataManager&) = default;
  FunctionDataManager& operator=(const FunctionDataManager&) = default;
  virtual ~FunctionDataManager() = default;

  // The tree of an object kind, once the tree worker has ended; null for 0
  // and kinds without a tree.
  CollectionTree* GetTree(tag_IndexType kind);
  // The cached copy of the subtree under the collection; null when absent.
  CollectionTree* GetSubTree(long id);
  // The subtree under the root id of "root_collection_id" under the key "rci<n>".
  CollectionTree* GetSubTree(CString rciKey);
  CollectionTree* GetTree_Index();            // rci0
  CollectionTree* GetTree_Stock();            // rci1
  CollectionTree* GetTree_Fund();             // rci2
  CollectionTree* GetTree_Bond();             // rci3
  CollectionTree* GetTree_Warrant();          // rci4
  CollectionTree* GetTree_SepcSection();      // rci5
  CollectionTree* GetTree_DistrictSection();  // rci6
  CollectionTree* GetTree_SWIndex();          // rci7
  CollectionTree* GetTree_PublicSection();    // rci8
  CollectionTree* GetTree_CSRCSection();      // rci9
  CollectionTree* GetTree_QnSection();        // rci10
  CollectionTree* GetTree_Item();             // rci12

  Collection* GetCollection(long id);
  // The full item list of a collection whose id is of a kind other than 0
  // and 1, by the container rules of Collection::GetCollectionItems; when it
  // is empty, after loading the samples of the id's second-level collection.
  // With `tradeOnly` only its trade entities are added; what `out` held stays. The third argument is unused.
  bool GetItems(int id, std::set<int>& out, bool unused = false, bool tradeOnly = false);
  bool GetItems(int id, std::vector<int>& out, bool unused = false, bool tradeOnly = false);
  bool GetItems(CString name, std::set<int>& out, bool unused = false, bool tradeOnly = false);
  bool GetItems(CString name, std::vector<int>& out, bool unused = false, bool tradeOnly = false);
  // The collection's own items, after loading the samples of its second-level collection.
  bool GetLeafItems(int id, std::set<int>& out);
  bool GetLeafItems(int id, std::vector<int>& out);
  bool GetLeafItems(CString name, std::set<int>& out);
  bool GetLeafItems(CString name, std::vector<int>& out);
  // The own items of the leaf collection of the key, after loading its tree's samples.
  bool GetLeafItems(std::vector<int>& out, CString leafKey);

  bool LoadCollectionSample(int id);
  // True when `target` is loaded, else the samples of `source`'s id; false for nulls.
  bool LoadCollectionSample(Collection* target, Collection* source);
  // The samples of the tree the leaf key's value names.
  bool LoadRciSample(CString leafKey);
  // The samples of the id's second-level collection; false when it has none.
  bool LoadLeafCollectionSample(int id);
  // Registers the custom indices in the security registry again.
  void LoadCustomIndex();
  // Adds the custom index to, or removes it from, "private_index".
  bool LoadCustomIndexSample2Tree(int indexId, bool add);

  int GetLeafCollectionId(CString leafKey);
  // The second-level collection of the id: INT_MIN when none, 0 without the manager.
  int GetRootCollectionId(int id);
  int GetCollectionParentId(int id);
  // The names on the path below the top down to the id, joined by "-".
  CString GetCollectionTreeName(int id);
  // The names at path positions `first` (0 when not inside the path) up to
  // |end| (the whole path for 0), each after `separator`; a negative `end`
  // short of the path's end adds the id's own name. "-" without the manager.
  CString sb_GetCollectionTreeName(int id, CString separator, int first, int end);

  // The securities whose attribute collections hold the collection. No part
  // of the system fills the attribute collections, so the answer is empty.
  bool GetItemsFromSecurity(int id, std::set<int>& out);
  bool GetItemsFromSecurity(int id, std::vector<int>& out);
  bool GetItemsFromSecurity(CString name, std::set<int>& out);
  bool GetItemsFromSecurity(CString name, std::vector<int>& out);
  // Whether the attribute collection holds the id: false, as above.
  bool IsBelong2(long collectionId, long id);
  // Records the board collection of a security; false without the manager.
  bool AddSecurityCollection(int securityId, int collectionId);
  // The board collection of a security: 50010145 for an issued security not
  // yet listed, 50010031 for a stopped stock, its industry block, the leaf
  // collection of its board, else the one recorded; INT_MIN without the
  // quote store or the security.
  int GetSecuritysCollection(int securityId);

  // The object kind of the id (data/datafile/ObjectKindTable.h); the index
  // sub-kinds 6 to 13 are asked with kind 5 passed over.
  bool IsTradeEntity(int id);
  bool IsSecurity(int id);
  bool IsInstitution(int id);
  bool IsItem(int id);
  bool IsIndex(int id);
  bool IsIndex_SecKind(int id);
  bool IsIndex_VocKind(int id);
  bool IsIndex_AreKind(int id);
  bool IsIndex_BouKind(int id);
  bool IsIndex_RepKind(int id);
  bool IsIndex_InsKind(int id);
  bool IsIndex_BlockKind(int id);
  bool IsIndex_Other(int id);
  bool IsBlock(int id);
  bool IsIndustry(int id);
  bool IsOther(int id);
  bool IsIndex_Index(int id);
  // A trade entity, a security or an institution.
  bool IsOperatedId(int id);

  // 0 while the securities layer's quote store or table manager does not exist.
  int GetBourseId_ShangHai();
  int GetBourseId_ShenZhen();
  int GetBourseId_QingHe();
  int GetBourseId_HongKong();

  // The market's last server time plus the milliseconds since it came; the
  // local time while the market has no record.
  MorLib::DateTime GetServerCurDateTime(int bourseId);
  MorLib::DateTime GetServerCurDateTime_ShangHai();
  MorLib::DateTime GetServerCurDateTime_ShenZhen();
  // The same, except that outside trading phases -1 to 2 the data stands at
  // the received time.
  MorLib::DateTime GetCurDataDateTime(int bourseId);
  MorLib::DateTime GetCurDataDateTime_ShangHai();
  MorLib::DateTime GetCurDataDateTime_ShenZhen();
  // The market's trade-today flag; false without a record.
  bool IsTodayTradeDate(int bourseId);

  // The local path of the XML page named by the key in the folder of the
  // menu id, fetched when stale; empty when there is none.
  CString Process_XML(int menuId, int itemKey);
  // Reads the page of the menu item's first indicator into the table under
  // the lower-cased name; the page's key is the id, the security's entity or
  // its institution as the indicator's key kind says. False for an empty
  // name, an unknown indicator or key kind, an id that is no security (key
  // kinds 1 and 2) or a page that is not available.
  bool GetDataFromXML(CString tableName, int menuItemId, int id, Core::Table& table);
  // True when the returns page of the security's institution is available;
  // the table is not touched.
  bool GetReturnsFromXML(int securityId, Core::Table& table);
  // The order of the indicator in the XML of the menu item's page; -1 when none.
  int GetTableColIndexByIndicatorId(int menuItemId, int indicatorId);

  // The securities of a sales agency, from the ex-file of 8-byte records
  // {security id, institution id} that "data_exfile.ini" names under
  // "dir_30007" (folder) and "sale_agency" (file); in file order.
  bool GetSecurityBySaleAgency(int agencyId, std::vector<int>& out);
  // The same from the ex-file the two keys name.
  bool GetSecurityByInstitution(CString fileKey, CString itemKey, int institutionId, std::vector<int>& out);
  // The institutions of the security's records (the file is grouped by
  // security), from its last record backwards.
  bool GetInstitutionBySecurity(CString fileKey, CString itemKey, int securityId, std::vector<int>& out);

  // Forwards to the securities layer; false or null while its table manager
  // (for trade details also its quote store) does not exist.
  uint8_t* GetFundInc(int& count, int& head1, int& head2);
  void ReleaseFundIncBuf(uint8_t* buffer);
  bool GetIndicatorBySecurity(Core::Table_Indicator& table, int& status, int a, int b);
  bool AddTradeDetailRecord2CustomSecurity(int id, MorLib::Time time, float price, double volume, double amount,
                                           int flag);
  bool RequestHighStatusNow();
  // The event of loaded security properties needs nothing done.
  void OnEventLoadSecurityPro(unsigned, unsigned, uint64_t, int64_t) {}
  // The manager's security-properties flag, which nothing sets.
  bool GetLoadSecurityProFlag();
};

}  // namespace Qn::Data
