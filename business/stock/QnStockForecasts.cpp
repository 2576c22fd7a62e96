// The analysts' ratings and profit forecasts of research institutions for a
// set of securities: a few securities read their own files, a larger set the
// files of the quarters of the date range, which hold every security.
#include <algorithm>
#include <map>

#include "business/stat/StatProgress.h"
#include "business/stock/QnStock.h"
#include "core/table/MultiSortRule.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/SecurityQuotation.h"
#include "data/status/DataStatus.h"
#include "profile/SystemPath.h"

namespace Qn::Business {

namespace {

constexpr size_t kPerSecurityLimit = 10;
constexpr int kInstitutionNames = 50;  // the code table of research institutions
constexpr int32_t kQuarterEnds[] = {331, 630, 930, 1231};

constexpr char16_t kGradeOfSecurityKey[] = u"grade_forecast_of_security";
constexpr char16_t kGradeOfQuarterKey[] = u"grade_forecast_of_year";
constexpr char16_t kProfitOfSecurityKey[] = u"profit_forecast_of_security";
constexpr char16_t kProfitOfQuarterKey[] = u"profit_forecast_of_year";

// The columns both statistics start with: security id, name, code, institution.
constexpr Core::tagDataType kLeadTypes[] = {Core::dtype_int4, Core::dtype_val_string, Core::dtype_val_string,
                                            Core::dtype_val_string};

// A rating's cells after the lead columns: date, text, two figures.
struct RatingCells {
  static constexpr Core::tagDataType kTypes[] = {Core::dtype_int4, Core::dtype_val_string, Core::dtype_float,
                                                 Core::dtype_float};
  template <class Record>
  static void Write(Core::Table& table, uint32_t row, const Record& record) {
    table.SetCell(4, row, int32_t{record.date});
    table.SetCell(5, row, FormatString(u"%s", record.Text()));
    table.SetCell(6, row, float{record.firstFigure});
    table.SetCell(7, row, float{record.secondFigure});
  }
};

// A forecast's cells after the lead columns: date, the int value, three float and three double figures.
struct ForecastCells {
  static constexpr Core::tagDataType kTypes[] = {Core::dtype_int4,   Core::dtype_int4,  Core::dtype_float,
                                                 Core::dtype_float,  Core::dtype_float, Core::dtype_double,
                                                 Core::dtype_double, Core::dtype_double};
  template <class Record>
  static void Write(Core::Table& table, uint32_t row, const Record& record) {
    table.SetCell(4, row, int32_t{record.date});
    table.SetCell(5, row, int32_t{record.intValue});
    table.SetCell(6, row, float{record.firstFigure});
    table.SetCell(7, row, float{record.secondFigure});
    table.SetCell(8, row, float{record.thirdFigure});
    table.SetCell(9, row, double{record.fourthFigure});
    table.SetCell(10, row, double{record.fifthFigure});
    table.SetCell(11, row, double{record.sixthFigure});
  }
};

// Membership in an id list through a sorted copy: a quarter's file holds the
// records of every security, so each of them is tested against the sample.
class IdSet {
 public:
  explicit IdSet(std::vector<int> ids) : m_ids(std::move(ids)) { std::sort(m_ids.begin(), m_ids.end()); }
  bool Has(int id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }

 private:
  std::vector<int> m_ids;
};

// Creates the member file on first use and loads the id's file into it. The
// records and name of another id are dropped first: a file the service
// cannot give ends "loaded" without a name, and must not show the records of
// the one before.
template <class File>
bool LoadForecastFile(std::unique_ptr<File>& file, int id, const CString& key) {
  const int folder = Data::DataStatus::GetExFileIdFromIni(Core::SystemPath::GetInstance()->GetSystemDataPath(), key);
  if (!file) file = std::make_unique<File>();
  file->reusable = true;
  if (file->id != id) {
    file->Clear();
    file->FileName = CString();
  }
  return file->Load(true, id, folder);
}

// The file when it holds the records of the id's file.
template <class File>
const File* Loaded(bool load, const std::unique_ptr<File>& file, int id) {
  return load && file && file->loaded && file->id == id && !file->FileName.IsEmpty() ? file.get() : nullptr;
}

}  // namespace

bool QnStock::LoadEvaluateYear(int id, CString key) { return LoadForecastFile(m_pGradeOfYearFile, id, key); }
bool QnStock::LoadEvaluateSecurity(int id, CString key) { return LoadForecastFile(m_pGradeOfSecurityFile, id, key); }
bool QnStock::LoadForcastYear(int id, CString key) { return LoadForecastFile(m_pProfitOfYearFile, id, key); }
bool QnStock::LoadForcastSecurity(int id, CString key) { return LoadForecastFile(m_pProfitOfSecurityFile, id, key); }

void QnStock::CombineDate(int fromDate, int toDate, std::set<int>& quarters) {
  // Quarters counted from year 0: year * 4 + (month - 1) / 3.
  const auto quarterOf = [](int date) { return date / 10000 * 4 + std::clamp(date / 100 % 100 - 1, 0, 11) / 3; };
  for (int quarter = quarterOf(fromDate); quarter <= quarterOf(toDate); ++quarter)
    quarters.insert(quarter / 4 * 10000 + kQuarterEnds[quarter % 4]);
}

template <class Cells, class LoadSecurity, class LoadQuarter>
bool QnStock::StatAnalystRecords(Core::Table_Indicator& table, const std::vector<int>& institutions,
                                 const std::vector<int>& securities, int fromDate, int toDate, bool perSecurityAll,
                                 LoadSecurity loadSecurity, LoadQuarter loadQuarter) {
  StatProgress progress(u"行业分布统计...", StatProgress::Cancel::None);
  for (const Core::tagDataType type : kLeadTypes) table.AddCol(type, false);
  for (const Core::tagDataType type : Cells::kTypes) table.AddCol(type, false);
  std::map<int, CString> names;
  Data::TypeMapManage::GetInstance()->GetTypeMap(kInstitutionNames, names);
  const IdSet kept(institutions);
  const auto addRow = [&](Data::Security& security, const auto& record) {
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, static_cast<int32_t>(security.GetId()));
    table.SetCell(1, row, security.GetName());
    table.SetCell(2, row, security.GetCode(false));
    if (const auto name = names.find(int{record.institutionId}); name != names.end())
      table.SetCell(3, row, name->second);
    Cells::Write(table, row, record);
  };
  const auto inRange = [&](int32_t date) { return fromDate < date && date < toDate; };

  bool loaded = false;
  if (securities.size() <= kPerSecurityLimit || perSecurityAll) {
    for (const int id : securities) {
      Data::SecurityQuotation* security = GetSecurityNow(id);
      if (!security) continue;
      const auto* file = loadSecurity(id);
      if (!file) continue;
      loaded = true;
      for (int32_t i = 0; i < file->count; ++i) {
        const auto& record = file->records[i];
        if (kept.Has(record.institutionId) && (perSecurityAll || inRange(record.date))) addRow(*security, record);
      }
    }
  } else {
    const IdSet sample(securities);
    std::set<int> quarters;
    CombineDate(fromDate, toDate, quarters);
    for (const int quarter : quarters) {
      const auto* file = loadQuarter(quarter);
      if (!file) continue;
      loaded = true;
      for (int32_t i = 0; i < file->count; ++i) {
        const auto& record = file->records[i];
        if (!inRange(record.date) || !kept.Has(record.institutionId) || !sample.Has(record.securityId)) continue;
        if (Data::SecurityQuotation* security = GetSecurityNow(record.securityId)) addRow(*security, record);
      }
    }
  }
  progress.SetFraction(0.7);
  Core::MultiSortRule rules;
  rules.AddRule(0, true);
  rules.AddRule(4, false);
  table.SortInMultiCol(rules);
  table.Arrange();
  progress.SetFraction(1.0);
  return loaded;
}

bool QnStock::StatEvaluteData(Core::Table_Indicator& table, std::vector<int>& institutions,
                              std::vector<int>& securities, int fromDate, int toDate, bool perSecurityAll) {
  return StatAnalystRecords<RatingCells>(
      table, institutions, securities, fromDate, toDate, perSecurityAll,
      [this](int id) { return Loaded(LoadEvaluateSecurity(id, kGradeOfSecurityKey), m_pGradeOfSecurityFile, id); },
      [this](int id) { return Loaded(LoadEvaluateYear(id, kGradeOfQuarterKey), m_pGradeOfYearFile, id); });
}

bool QnStock::StatForcastData(Core::Table_Indicator& table, std::vector<int>& institutions,
                              std::vector<int>& securities, int fromDate, int toDate, bool perSecurityAll) {
  return StatAnalystRecords<ForecastCells>(
      table, institutions, securities, fromDate, toDate, perSecurityAll,
      [this](int id) { return Loaded(LoadForcastSecurity(id, kProfitOfSecurityKey), m_pProfitOfSecurityFile, id); },
      [this](int id) { return Loaded(LoadForcastYear(id, kProfitOfQuarterKey), m_pProfitOfYearFile, id); });
}

}  // namespace Qn::Business
