#pragma once
// A sample list read from a security.xml of the caller's and a result store
// over a list, in place of the process's, for tests, fuzzing and benchmarks.
#include "formula/calc/ResultStore.h"
#include "formula/sample/IndSample.h"

class LocalSampleList : public IndSampleManager {
 public:
  explicit LocalSampleList(const CString& securityXml) : IndSampleManager(securityXml) {}
};

class LocalResultStore : public ResultStore {
 public:
  explicit LocalResultStore(const IndSampleManager& samples, bool enabled = true, int max = 65535)
      : ResultStore(samples, enabled, max) {}
  // Sets the busy flag as an operation running on another thread would.
  void HoldBusy(bool busy) { m_busy = busy; }
};
