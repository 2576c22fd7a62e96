#pragma once
// A cash entry as the cash dialogs and the cash import hand it to the ledger.
#include "platform/base/CString.h"

namespace Qn::AM {

struct CCashEntry {
  int date = 0;  // yyyymmdd
  int time = 0;  // hhmmss
  int type = 0;  // index into TransferNames: 0 money in, 1 money out
  double amount = 0.0;
  CString remark;

  // Date, time and type equal and amounts within 0.00001; the remark is not
  // compared.
  bool operator==(const CCashEntry& other) const;
};

}  // namespace Qn::AM
