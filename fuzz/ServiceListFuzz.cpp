// Answers of the service-list endpoint: the input is the body of a status
// 200 answer, read as UTF-16LE text up to its first zero, and applied by
// the sync's answer callback to a sync that has published a latest date and
// a store holding a value, with config.ini in a temporary program folder.
// Whatever the text: an answer that is not applied leaves no file; the
// published fields match their keys; the service address stays empty or is
// an http or https URL of at most 255 characters; config.ini gets no
// section or key but the sync's own; and the store is emptied exactly when
// the latest date advanced.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "driver/http/HttpUrl.h"
#include "formula/calc/ResultStore.h"
#include "formula/config/CalcConfig.h"
#include "formula/config/FileSyn.h"
#include "formula/sample/IndSample.h"
#include "formula/tests/LocalCalcStore.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/PrivateProfile.h"

namespace {

constexpr int kServiceListPublished = 20240105;

class ServiceListSync : public FileSyn {
 public:
  explicit ServiceListSync(ResultStore& store) : m_store(store) {}

 protected:
  ResultStore& Results() override { return m_store; }

 private:
  ResultStore& m_store;
};

const TempFolder& ServiceListHome() {
  const TempFolder& home = StartDriverForFuzzing();
  static const bool made = [&home] {
    setenv("QN_HOME", home.Linux("").c_str(), 1);
    home.WriteFile("security.xml", "<securities><security id=\"101\" code=\"000101\" name=\"a\"/></securities>");
    std::filesystem::create_directories(home.Linux("Config/Report/Common"));
    return true;
  }();
  (void)made;
  return home;
}

// The names of config.ini's sections, or of one section's keys.
std::set<std::u16string> ServiceListNames(const char16_t* section) {
  std::vector<char16_t> buffer(4096);
  const DWORD length = section ? GetPrivateProfileStringW(section, nullptr, u"", buffer.data(), 4096, CalcConfigPath())
                               : GetPrivateProfileSectionNamesW(buffer.data(), 4096, CalcConfigPath());
  std::set<std::u16string> names;
  for (DWORD at = 0; at < length;) {
    const std::u16string name(buffer.data() + at);
    names.insert(name);
    at += static_cast<DWORD>(name.size()) + 1;
  }
  return names;
}

bool IsKeyOf(const std::u16string& key, std::initializer_list<const CalcConfigInt*> entries) {
  for (const CalcConfigInt* entry : entries)
    if (CString(key).CompareNoCase(entry->key) == 0) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TempFolder& home = ServiceListHome();
  std::filesystem::remove(home.Linux("Config/Report/Common/config.ini"));
  const LocalSampleList samples(home.Windows(u"security.xml"));
  LocalResultStore store(samples);
  store.Put(101, store.FindColumn(u"key", true), u"1.5");
  ServiceListSync sync(store);
  sync.latestDate = kServiceListPublished;

  Qn::Drive::Http::CHttpRsp response;
  response.StatusCode(200);
  response.BodyRef().CpyFrom(data, static_cast<unsigned>(size));
  FUZZ_CHECK(size == 0 || !response.Body().IsEmpty(), "the arena had no room for the body");
  FileSyn::AsyncCallback(response, &sync);

  const bool written = std::filesystem::exists(home.Linux("Config/Report/Common/config.ini"));
  const CString address = sync.ServerAddress();
  if (!written) {
    FUZZ_CHECK(address.IsEmpty() && sync.latestDate == kServiceListPublished,
               "an answer changed a field without writing its key");
    FUZZ_CHECK(store.FindColumn(u"key", false) >= 0, "an answer emptied the store without writing");
    return 0;
  }

  Qn::Drive::Http::HttpUrl parts;
  FUZZ_CHECK(address.IsEmpty() || (address.GetLength() <= 255 && Qn::Drive::Http::ParseHttpUrl(address, parts)),
             "the service address is no http URL of at most 255 characters");
  FUZZ_CHECK(address.IsEmpty() || ReadCalcConfig(kCalcServiceAddress) == address,
             "the service address differs from [Svr] Address");
  const struct {
    const CalcConfigInt& key;
    int field;
  } dates[] = {{kFiscalStand, sync.fiscalStand},     {kFiscalBonus, sync.fiscalBonus},
               {kFiscalForecast, sync.fiscalForecast}, {kFiscalPerformanceCast, sync.fiscalPerformanceCast},
               {kFiscalExpress, sync.fiscalExpress}};
  for (const auto& date : dates)
    FUZZ_CHECK(ReadCalcConfig(date.key) == date.field, "a report-period date differs from its key");
  const int latest = sync.latestDate;
  FUZZ_CHECK(ReadCalcConfig(CalcConfigInt{kLatestDate.section, kLatestDate.key, kServiceListPublished}) == latest,
             "the latest date differs from [Date] Latest");
  FUZZ_CHECK((store.FindColumn(u"key", false) < 0) == (latest > kServiceListPublished),
             "the store was emptied though the latest date did not advance, or kept though it did");

  for (const std::u16string& section : ServiceListNames(nullptr)) {
    const CString name(section);
    FUZZ_CHECK(name.CompareNoCase(u"Svr") == 0 || name.CompareNoCase(u"Fiscal") == 0 ||
                   name.CompareNoCase(u"Date") == 0,
               "an answer wrote a section of its own");
  }
  for (const std::u16string& key : ServiceListNames(u"Svr"))
    FUZZ_CHECK(CString(key).CompareNoCase(u"Address") == 0, "an answer wrote a key of its own under [Svr]");
  for (const std::u16string& key : ServiceListNames(u"Fiscal"))
    FUZZ_CHECK(IsKeyOf(key, {&kFiscalStand, &kFiscalBonus, &kFiscalForecast, &kFiscalPerformanceCast, &kFiscalExpress}),
               "an answer wrote a key of its own under [Fiscal]");
  for (const std::u16string& key : ServiceListNames(u"Date"))
    FUZZ_CHECK(IsKeyOf(key, {&kLatestDate}), "an answer wrote a key of its own under [Date]");
  return 0;
}
