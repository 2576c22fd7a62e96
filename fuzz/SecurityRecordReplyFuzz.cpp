// A file server's record reply for a security on outside bytes: the first
// byte picks one of the kinds memory fills, the rest is the reply (a 20-byte
// head whose first int32 counts the rows, then the rows). A reply is taken
// only whole, and then the kind holds exactly its rows.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "data/securities/Security.h"
#include "data/status/DataStatus.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/PrivateProfile.h"
#include "profile/SystemPath.h"

namespace {

struct MemoryKind {
  int32_t kind;
  int32_t rowSize;
};
constexpr MemoryKind kKinds[] = {{5, 36}, {6, 20}, {7, 20}, {11, 96}, {12, 112},
                                 {13, 56}, {15, 4}, {21, 20}, {66, 20}, {67, 8}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QN_HOME", StartDriverForFuzzing().Linux("").c_str(), 1);
  // The memory kinds switched on for Shanghai, the market whose switches the securities follow.
  const CString ini = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_load.ini";
  WritePrivateProfileString(u"market_list", u"mlcount", u"1", ini);
  WritePrivateProfileString(u"market_list", u"ml1", u"40030116", ini);
  for (const MemoryKind& kind : kKinds)
    WritePrivateProfileString(u"40030116", FormatString(u"security_data_load_%d", kind.kind + 1), u"1", ini);
  Qn::Data::DataStatus::GetInstance()->LoadDataStatusArray(40030116, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20))
    return 0;
  const MemoryKind& picked = kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])];
  const uint8_t* reply = data + 1;
  const auto length = static_cast<int32_t>(size - 1);
  int32_t count = 0;
  if (length >= 4)
    std::memcpy(&count, reply, sizeof count);
  const bool whole = length > 20 && count >= 1 && static_cast<int64_t>(count) * picked.rowSize == length - 20;

  Qn::Data::Security security;
  security.SetId(1000001);
  const Qn::Data::tag_DataFile_type kind{picked.kind};
  FUZZ_CHECK(security.ParseRecordReply(kind, reply, length) == whole, "the reply length rule");
  FUZZ_CHECK(security.GetDataCount(kind) == (whole ? count : 0), "the rows held");
  for (int32_t i = 0; whole && i < count && i < 64; ++i) {
    const int32_t key = security.GetDataIntValue(kind, i, Qn::Data::DataFileReturn_KeyByIndex);
    const int32_t index = security.GetDataIntValue(kind, key, Qn::Data::DataFileReturn_IndexById);
    FUZZ_CHECK(index >= 0 && index < count, "a row's key leads outside the rows");
  }
  return 0;
}
