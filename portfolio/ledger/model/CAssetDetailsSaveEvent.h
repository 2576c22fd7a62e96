#pragma once
// The daily snapshot of an account (type 41 "历史资产组合保存"): the account's
// figures and holdings written to its history tables at the event's stamp, so
// that a later rebuild can start from any day.
#include <cstdint>

#include "portfolio/ledger/model/CAssetChangeEvent.h"

namespace Qn::AM::LC {

class CAssetDetailsSaveEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 41;

  // `generated` is 1 for a snapshot made by the rebuild's generator.
  CAssetDetailsSaveEvent(int date, int time, int type, CAssetDetails* details, uint8_t generated = 0);

  // WriteSnapshot: kResultOk, or kResultDatabaseError when it fails;
  // kResultNoAccount without details.
  int Execute() override;
  // Replaces the outline row and the holding rows at the stamp (the
  // securities value recomputed for the day). False without details or a
  // history table, or when an insert fails.
  bool WriteSnapshot();

  uint8_t IsGenerated() const { return m_generated; }

 private:
  uint8_t m_generated;
};

}  // namespace Qn::AM::LC
