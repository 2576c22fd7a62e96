// The calculation dictionaries on outside bytes, loaded from a file as their
// readers load them. The parameter dictionary reads the input as
// parameter.xml and, when that loads, as struct.xml too: a load tells at most
// one failure; it keeps only business types above 0 and structures with
// parameters, each answering its count and nothing past it; and every
// business type's default value reads as words, the type name in front when
// asked, plain for types that are not coded. The sample list reads it as
// security.xml: every sample sits under a row of the root's children, an id
// answers the row of a sample with that id, and an id the list lacks gives no
// sample however the rows run.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "formula/param/CalParamManager.h"
#include "formula/sample/IndSample.h"
#include "formula/tests/LocalCalcStore.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/MessageBox.h"

namespace {

const TempFolder& CalcDictionaryFolder() {
  static const TempFolder folder;
  return folder;
}

int g_messages = 0;

class FuzzParamDictionary : public CalParamManager {
 public:
  explicit FuzzParamDictionary(const CString& path) : CalParamManager(path, path) {}
  const auto& BusinessTypes() const { return m_businessTypes; }
  const auto& Structs() const { return m_structs; }
};

// Samples (4, 14) and securities (39, 45) would build the process's sample
// list and ask the data layer; their words are checked by the tests.
bool NeedsDataLayer(int businessTypeId) {
  return businessTypeId == 4 || businessTypeId == 14 || businessTypeId == 39 || businessTypeId == 45;
}

void CheckParamDictionary(const CString& path) {
  g_messages = 0;
  const FuzzParamDictionary dictionary(path);
  FUZZ_CHECK(g_messages <= 1, "a load told more than one failure");
  for (const auto& [id, type] : dictionary.BusinessTypes()) {
    FUZZ_CHECK(id > 0 && type->GetBusinessTypeId() == id, "a business type filed under another id or below 1");
    if (NeedsDataLayer(id)) continue;
    const CString value = type->GetDefaultValue();
    const CString words = type->ConverseTranParam(value, false);
    FUZZ_CHECK(type->GetDataTypeId() == kCalDataCode || words == value, "an uncoded value did not read as itself");
    FUZZ_CHECK(type->ConverseTranParam(value, true) == u"[" + type->GetBusinessTypeName() + u"] " + words,
               "the type name is not in front of the words");
  }
  for (const auto& [id, params] : dictionary.Structs()) {
    const int count = params->GetParamCount();
    FUZZ_CHECK(count > 0 && dictionary.GetParamCount(id) == count, "a structure without its parameters");
    FUZZ_CHECK(dictionary.GetBusinessType(id, count + 1) == -1 && dictionary.GetBusinessType(id, 0) == -1,
               "a parameter outside the structure");
    for (int index = 1; index <= count; ++index) {
      const CalBusinessType* type = dictionary.GetBusinessTypePtr(id, index);
      FUZZ_CHECK(!type || type->GetBusinessTypeId() == params->GetBusinessType(index),
                 "a parameter's business type is another");
      FUZZ_CHECK(dictionary.GetDataType(id, index) == (type ? type->GetDataTypeId() : -1),
                 "a parameter's data type is not its business type's");
    }
  }
}

class FuzzedBlock : public IndBlock {
 public:
  explicit FuzzedBlock(const IndSampleManager& samples) : IndBlock(samples) {}
};

void CheckSampleList(const CString& path) {
  const LocalSampleList list(path);
  std::vector<int> ids;
  int found = 0;
  for (int row = 0; found < list.GetCount(); ++row) {
    const IndSample* sample = list.GetSecurity(row);
    if (!sample) continue;
    ++found;
    ids.push_back(sample->GetId());
    const IndSample* first = list.GetSecurity(list.GetRowById(sample->GetId()));
    FUZZ_CHECK(first && first->GetId() == sample->GetId(), "an id answers another sample's row");
    FUZZ_CHECK(list.GetRowById(sample->GetId()) <= row, "an id answers a later row than its first");
  }
  const std::set<int> known(ids.begin(), ids.end());
  int absent = 0;
  while (known.count(absent)) ++absent;
  FUZZ_CHECK(!list.GetSampleById(absent), "an absent id has a sample");

  FuzzedBlock block(list);
  ids.push_back(absent);
  block.LoadBlock(ids);
  FUZZ_CHECK(block.GetCount() == static_cast<int>(ids.size()) - 1, "a block lost a sample or took an absent id");
  FUZZ_CHECK(!block.Merge(ids), "merging the block's own ids added one");
  std::vector<const IndSample*> samples;
  block.GetBlock(samples, true);
  for (size_t i = 1; i < samples.size(); ++i)
    FUZZ_CHECK(samples[i - 1]->GetCode() <= samples[i]->GetCode(), "a block out of code order");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) {
    ++g_messages;
    return IDOK;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CalcDictionaryFolder().WriteFile("input.xml", std::string(reinterpret_cast<const char*>(data), size));
  CheckParamDictionary(CalcDictionaryFolder().Windows(u"input.xml"));
  CheckSampleList(CalcDictionaryFolder().Windows(u"input.xml"));
  return 0;
}
