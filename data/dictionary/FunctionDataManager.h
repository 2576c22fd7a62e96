#pragma once
// The public face of the classification data for the other modules: the
// object-kind tests, the market ids, the estimated server clock of a market,
// the XML data of menu pages, the securities of a sales agency and the
// institutions of a security, and a few forwards into the securities layer.
//
// A module makes its own object whenever it needs one; the object holds only
// scratch results, and every answer comes from the shared objects (the
// object-kind table, the menu-item map, the data engine and the securities
// layer, data/dictionary/SecuritiesLayer.h). While the shared object an
// operation needs does not exist, it answers its failure value: false, 0 for
// the market ids, the local time for the clock.
#include <cstdint>
#include <vector>

#include "core/datetime/DateTime.h"
#include "core/datetime/Time.h"
#include "platform/base/CString.h"

namespace Qn::Core {
class Table;
class Table_Indicator;
}  // namespace Qn::Core

namespace Qn::Data {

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
};

}  // namespace Qn::Data
