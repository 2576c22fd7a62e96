// The archive form of parameter sets and their template files, little-endian:
// the number of sets; per set the indicator id (0 for none), the number of
// values, the values, the alias, the comparison word, the limits and the
// format word; then the condition. Texts are in the archive's Unicode form.
#include <memory>

#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"

void Ind_Param::Serialize(CArchive& ar) { Serialize(ar, DictionaryLookup()); }

void Ind_Param::Serialize(CArchive& ar, const IndicatorLookup& find) {
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(indicator ? indicator->GetId() : 0) << static_cast<uint32_t>(paramValues.size());
    for (const CString& value : paramValues) ar << value;
    ar << alias << GetCompWord() << limits << GetFormatWord();
    return;
  }
  int32_t id = 0;
  uint32_t count = 0;
  ar >> id >> count;
  indicator = find ? find(id) : nullptr;
  // The count comes from the file: each value is read before it is kept, so
  // a count the file cannot hold ends in the archive's end-of-file error
  // without reserving room for it.
  paramValues.clear();
  for (uint32_t i = 0; i < count; ++i) {
    CString value;
    ar >> value;
    paramValues.push_back(value);
  }
  int32_t compWord = 0;
  int32_t formatWord = 0;
  ar >> alias >> compWord >> limits >> formatWord;
  SetCompWord(compWord);
  SetFormatWord(formatWord);
}

bool Ind_Param::SaveIndParamArray(const CString& path, const std::vector<Ind_Param*>& list, const CString& condition) {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return false;
  try {
    CArchive ar(&file, CArchive::store);
    ar << static_cast<int32_t>(list.size());
    for (Ind_Param* param : list) {
      // A null entry keeps its place as an empty set.
      Ind_Param empty;
      (param ? param : &empty)->Serialize(ar);
    }
    ar << condition;
    ar.Close();
    file.Close();
  } catch (const CException&) {
    return false;
  }
  return true;
}

bool Ind_Param::LoadIndParamArray(const CString& path, std::vector<Ind_Param*>& list, CString& condition) {
  return LoadIndParamArray(path, list, condition, DictionaryLookup());
}

bool Ind_Param::LoadIndParamArray(const CString& path, std::vector<Ind_Param*>& list, CString& condition,
                                  const IndicatorLookup& find) {
  if (!list.empty()) return false;
  CFile file;
  if (!file.Open(path, CFile::modeRead)) return false;
  // A cut or damaged file ends in an archive error: the sets read before it
  // stay in the list, the one being read is dropped, and the caller hears false.
  try {
    CArchive ar(&file, CArchive::load);
    uint32_t count = 0;
    ar >> count;
    for (uint32_t i = 0; i < count; ++i) {
      auto param = std::make_unique<Ind_Param>();
      param->Serialize(ar, find);
      list.push_back(param.release());
    }
    ar >> condition;
  } catch (const CException&) {
    return false;
  }
  return true;
}
