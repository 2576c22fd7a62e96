// A quote matrix reply on outside bytes, applied to a matrix of two rows. A
// refused reply changes nothing; an applied one leaves a matrix no longer
// than its payload's limit; a delta decodes into its changed rows in order,
// each inside its row count.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/securities/QuoteMatrix.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QN_HOME", StartDriverForFuzzing().Linux("").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20))
    return 0;
  using Qn::Data::QuoteMatrix;
  QuoteMatrix matrix;
  std::vector<uint8_t> rows(2 * QuoteMatrix::kRowBytes, 7);
  FUZZ_CHECK(matrix.Store(static_cast<int32_t>(rows.size()), rows.data()), "two rows stored");
  const bool applied = matrix.Apply(static_cast<int32_t>(size), data);
  std::vector<uint8_t> current;
  if (!applied) {
    FUZZ_CHECK(matrix.GetVersion() == 0 && matrix.GetDate() == 0, "a refused reply keeps the head");
    FUZZ_CHECK(matrix.CopyCurrent(current) && current == rows, "a refused reply keeps the matrix");
  } else {
    FUZZ_CHECK(matrix.GetUsed() >= 0 && matrix.GetUsed() <= (64 << 20), "no more than 64 MiB");
    int32_t version;
    std::memcpy(&version, data, 4);
    FUZZ_CHECK(matrix.GetVersion() == version, "the version of the head");
  }
  QuoteMatrix::Delta delta;
  if (QuoteMatrix::DecodeDelta(static_cast<int32_t>(size), data, delta)) {
    int32_t count;
    std::memcpy(&count, data + 4, 4);
    FUZZ_CHECK(delta.rows == count, "the head's row count");
    int32_t previous = -1;
    for (const QuoteMatrix::DeltaRow& row : delta.changed) {
      FUZZ_CHECK(row.index > previous && row.index < count, "changed rows in order, inside the rows");
      previous = row.index;
    }
  }
  return 0;
}
