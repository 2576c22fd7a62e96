#pragma once
// The small reference lists of the data service, each read whole from its
// ex-file into a process-wide object that loads on first use:
// - FundNV2MasterMap (30118/72): fund id -> the master fund whose NAV series
//   stands for it;
// - CurrencyFundTypeMap (30007/30380): the currency funds quoted by net value;
// - SecurityExtentInfo (30118/71): per security, which kinds of data exist.
// Each Load empties the object, asks the data engine for the file (again
// while it answers "download failed", three questions in all) and keeps the
// whole records after the head; where an id repeats, its first record wins.
// A missing or empty file leaves the object empty. Load and Clear are for
// one thread; once loaded the objects are only read.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Qn::Data {

// How many times Load asks the data engine while the download fails.
inline constexpr int kReferenceListAttempts = 3;

class FundNV2MasterMap {
 public:
  static constexpr int32_t kFileKind = 30118;
  static constexpr int32_t kFileId = 72;

  static FundNV2MasterMap* GetInstance();

  // The master fund's id; -1 for a fund that is not listed.
  int GetMasterId(int fundId) const;
  void Clear() { m_masters.clear(); }
  void Load();

 private:
  FundNV2MasterMap() { Load(); }
  std::unordered_map<int32_t, int32_t> m_masters;
};

class CurrencyFundTypeMap {
 public:
  static constexpr int32_t kFileKind = 30007;
  static constexpr int32_t kFileId = 30380;

  static CurrencyFundTypeMap* GetInstance();

  // Whether the fund is listed (a linear search).
  bool IsFundNetValue(int fundId) const;
  void Clear() { m_funds.clear(); }
  void Load();

 private:
  CurrencyFundTypeMap() { Load(); }
  std::vector<int32_t> m_funds;  // file order
};

class SecurityExtentInfo {
 public:
  static constexpr int32_t kFileKind = 30118;
  static constexpr int32_t kFileId = 71;
  static constexpr uint32_t kHistory = 1;
  static constexpr uint32_t kRealTime = 2;
  static constexpr uint32_t kSample = 4;

  static SecurityExtentInfo* GetInstance();

  // A security that is not listed is taken to have every kind of data.
  bool HasHis(int id) const { return TestFlag(id, kHistory); }
  bool HasReal(int id) const { return TestFlag(id, kRealTime); }
  bool HasSample(int id) const { return TestFlag(id, kSample); }
  // Whether every bit of the mask is set, or the security is not listed.
  bool TestFlag(int id, uint32_t mask) const;
  // The security's flags; false when it is not listed.
  bool _GetExtentData(int id, uint32_t& flags) const;
  void Clear() { m_flags.clear(); }
  void Load();

 private:
  SecurityExtentInfo() { Load(); }
  std::unordered_map<int32_t, uint32_t> m_flags;
};

}  // namespace Qn::Data
