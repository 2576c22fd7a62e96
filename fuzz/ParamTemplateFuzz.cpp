// The template files of parameter sets on outside bytes, read from a file as
// the screening module reads them: the XML form and the archive form. A load
// into an empty list either fails with the list empty (XML) or with the sets
// read before the damage (archive), or succeeds; whatever was read, saved in
// either form and loaded again, gives the same sets, and every set answers
// its title, units and format. Indicators 7 and 8 are known, others are not.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/param/CalParamManager.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/tests/TempFolder.h"

namespace {

const TempFolder& ParamTemplateFolder() {
  static const TempFolder folder;
  return folder;
}

CString ParamTemplatePath(const char16_t* name) { return ParamTemplateFolder().Windows(name); }

IndicatorInfo g_nav(7, u"净值", u"NAV", 2, 0x1FF, u"元", u"", 2, 3, 4, 0, 1);
IndicatorInfo g_size(8, u"规模", u"Size", 24, 0, u"", u"", 1, 1, 0, 0, 0);

IndicatorInfo* FindFuzzIndicator(int id) {
  if (id == 7) return &g_nav;
  if (id == 8) return &g_size;
  return nullptr;
}

// Words without a dictionary: every value reads as itself.
class FuzzPlainWords : public CalParamManager {
 public:
  FuzzPlainWords() = default;
};

struct ParamTemplateSets {
  ~ParamTemplateSets() {
    for (Ind_Param* param : sets) delete param;
  }
  std::vector<Ind_Param*> sets;
};

bool SameSet(const Ind_Param& a, const Ind_Param& b, bool withFlag) {
  return a.indicator == b.indicator && a.paramValues == b.paramValues && a.alias == b.alias &&
         a.GetCompOp() == b.GetCompOp() && a.GetCompRatio() == b.GetCompRatio() && a.limits == b.limits &&
         a.GetCurrentDecimal() == b.GetCurrentDecimal() && a.GetCurrentRatio() == b.GetCurrentRatio() &&
         (!withFlag || a.IsVariable() == b.IsVariable());
}

bool IsEmptySet(const Ind_Param& param) {
  return !param.indicator && param.paramValues.empty() && param.alias.IsEmpty() && param.GetCompOp() == 0 &&
         param.GetCompRatio() == 0 && param.limits.IsEmpty() && param.GetCurrentDecimal() == 0 &&
         param.GetCurrentRatio() == 0;
}

void AskEverySet(const std::vector<Ind_Param*>& sets) {
  static const FuzzPlainWords words;
  for (const Ind_Param* param : sets) {
    FUZZ_CHECK(param, "a loader appended a null set");
    const CString title = param->GetTitleString(false, true);
    FUZZ_CHECK(param->indicator || title.IsEmpty(), "a set without indicator has a title");
    param->GetCompUnit();
    param->GetParamString(words, u",", true);
    int decimals = 0;
    double ratio = 0.0;
    bool scalable = false;
    if (param->GetFormatParam(decimals, ratio, scalable))
      FUZZ_CHECK(param->indicator == &g_nav && ratio > 0.0, "a format for a column that is not real");
  }
}

// The sets saved in the archive form read back the same, but for the flag it does not keep.
void CheckArchiveRoundTrip(const std::vector<Ind_Param*>& sets, const CString& condition) {
  const CString path = ParamTemplatePath(u"again.dat");
  FUZZ_CHECK(Ind_Param::SaveIndParamArray(path, sets, condition), "an archive template could not be saved");
  ParamTemplateSets again;
  CString readCondition;
  FUZZ_CHECK(Ind_Param::LoadIndParamArray(path, again.sets, readCondition, FindFuzzIndicator),
             "a saved archive template does not load");
  FUZZ_CHECK(again.sets.size() == sets.size() && readCondition == condition, "an archive template lost sets");
  for (size_t i = 0; i < sets.size(); ++i)
    FUZZ_CHECK(SameSet(*sets[i], *again.sets[i], false), "an archive template reads back another set");
}

void CheckXml(const std::vector<Ind_Param*>& sets, const CString& condition) {
  const CString path = ParamTemplatePath(u"again.xml");
  FUZZ_CHECK(Ind_Param::SaveIndParamArrayXML(path, sets, condition), "an XML template could not be saved");
  ParamTemplateSets again;
  CString readCondition;
  FUZZ_CHECK(Ind_Param::LoadIndParamArrayXML(path, again.sets, readCondition, FindFuzzIndicator),
             "a saved XML template does not load");
  FUZZ_CHECK(again.sets.size() == sets.size() && readCondition == condition, "an XML template lost sets");
  for (size_t i = 0; i < sets.size(); ++i) {
    // A set without indicator is saved as an empty item.
    const bool same = sets[i]->indicator ? SameSet(*sets[i], *again.sets[i], true) : IsEmptySet(*again.sets[i]);
    FUZZ_CHECK(same, "an XML template reads back another set");
  }
}

void CheckLoaders(const CString& input) {
  {
    ParamTemplateSets loaded;
    CString condition;
    if (Ind_Param::LoadIndParamArrayXML(input, loaded.sets, condition, FindFuzzIndicator)) {
      AskEverySet(loaded.sets);
      CheckXml(loaded.sets, condition);
      CheckArchiveRoundTrip(loaded.sets, condition);
    } else {
      FUZZ_CHECK(loaded.sets.empty(), "a failed XML load appended sets");
    }
  }
  ParamTemplateSets loaded;
  CString condition;
  const bool whole = Ind_Param::LoadIndParamArray(input, loaded.sets, condition, FindFuzzIndicator);
  AskEverySet(loaded.sets);
  for (const Ind_Param* param : loaded.sets)
    FUZZ_CHECK(!param->IsVariable(), "the archive form set a variable flag it does not keep");
  CheckArchiveRoundTrip(loaded.sets, whole ? condition : CString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParamTemplateFolder().WriteFile("input", std::string(reinterpret_cast<const char*>(data), size));
  CheckLoaders(ParamTemplatePath(u"input"));
  return 0;
}
