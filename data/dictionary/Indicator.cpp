/*
 * Answers lookups of indicator records and parameter descriptions from two record files held in
 * memory. Both files go through the same templates for counting, listing ids and marking for
 * reload, so they behave alike. Lookups by id or index pass straight to the file object, and the
 * parameter queries then work on the record that comes back. Zeros in a record's parameter arrays
 * mean "none" and reach callers as -1.
 */
#include "data/dictionary/Indicator.h"

#include "data/records/FieldText.h"

namespace Qn::Data {

namespace {

// Loading has to come before the count is read, as the count belongs to the loaded records.
template <class File>
int CountOf(File& file) {
  file.EnsureLoaded();
  return file.count;
}

// Asks the file to load before each record, up to the count read at the start.
template <class File>
bool AllIds(File& file, std::vector<int>& ids) {
  const int count = CountOf(file);
  for (int i = 0; i < count; ++i) {
    file.EnsureLoaded();
    // Tested again because EnsureLoaded may have read the file anew with fewer records than
    // `count` was taken from.
    if (i >= file.count)
      break;
    ids.push_back(file.GetKeyByIndex(i));
  }
  return true;
}

// Clearing `tries` matters as much as clearing `loaded`: a file that had used up its tries would
// otherwise not be read again.
template <class File>
void MarkUnloaded(File& file) {
  file.loaded = false;
  file.tries = 0;
}

// Must be asked before a parameter array is indexed; it also covers the null record that an
// unknown id gives.
bool InRange(const IndicatorData* record, int pos) {
  return record && pos >= 0 && pos < IndicatorData::kMaxParams;
}

}  // namespace

// Counts up to the first 0, so types 3, 5, 0, 2 give 2. The bound is tested first, which stops a
// record with every slot filled from being read past its end.
int IndicatorData::GetParamCount() const {
  int count = 0;
  while (count < kMaxParams && paramTypes[count] != 0)
    ++count;
  return count;
}

// `sizeof` gives the field's full length because these members are arrays; it would give a
// pointer's size if one became a pointer.
CString IndicatorData::Name() const { return FieldText(name, sizeof name); }
CString IndicatorData::DisplayName() const { return FieldText(displayName, sizeof displayName); }
CString IndicatorData::Unit() const { return FieldText(unit, sizeof unit); }
CString IndicatorData::FormatText() const { return FieldText(format, sizeof format); }
CString IndicatorParamDescription::Text() const { return FieldText(text, sizeof text); }

bool Indicator::Load(const CString& path) { return indicators.Load(path, false); }

bool Indicator::LoadIndicatorDesc(const CString& path) { return descriptions.Load(path, false); }

void Indicator::Reset() {
  MarkUnloaded(indicators);
  MarkUnloaded(descriptions);
}

IndicatorData* Indicator::GetIndicator(int id) { return indicators.GetDataByID(id); }

IndicatorData* Indicator::GetIndicatorByIndex(int index) { return indicators.GetDataByIndex(index); }

int Indicator::GetIndicatorCount() { return CountOf(indicators); }

bool Indicator::GetAllIndicator(std::vector<int>& ids) { return AllIds(indicators, ids); }

int Indicator::GetIndicatorParamType(const IndicatorData* record, int pos) {
  if (!InRange(record, pos) || record->paramTypes[pos] == 0)
    return -1;
  return record->paramTypes[pos];
}

// An unknown id needs no test here: the null record goes to the static overload, which answers -1.
int Indicator::GetIndicatorParamType(int id, int pos) { return GetIndicatorParamType(GetIndicator(id), pos); }

int Indicator::GetIndicatorParamDescId(const IndicatorData* record, int pos) {
  if (!InRange(record, pos) || record->paramDescIds[pos] == 0)
    return -1;
  return record->paramDescIds[pos];
}

int Indicator::GetIndicatorParamDescId(int id, int pos) { return GetIndicatorParamDescId(GetIndicator(id), pos); }

IndicatorParamDescription* Indicator::GetParamDesc(int id) { return descriptions.GetDataByID(id); }

IndicatorParamDescription* Indicator::GetParamDescByIndex(int index) { return descriptions.GetDataByIndex(index); }

int Indicator::GetParamDescCount() { return CountOf(descriptions); }

bool Indicator::GetAllParamDesc(std::vector<int>& ids) { return AllIds(descriptions, ids); }

// Empty text can mean an absent description or a blank one; GetParamDesc tells them apart.
CString Indicator::GetIndicatorParamDesc(int id) {
  const IndicatorParamDescription* description = GetParamDesc(id);
  return description ? description->Text() : CString();
}

}  // namespace Qn::Data
