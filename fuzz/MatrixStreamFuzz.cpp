// The quote client on an outside matrix stream. A refused stream leaves the
// client's rows and version as they were; a taken one holds the head's
// version and no more rows than payload bytes; and whatever the decoder
// takes, the encoder writes back to bytes that decode to the same cells.
#include <cstdint>
#include <cstring>
#include <vector>

#include "driver/realtime/MatrixStream.h"
#include "driver/realtime/RealHqClientData.h"
#include "fuzz/FuzzCheck.h"

namespace {

std::vector<int32_t> Rows(CRealHqClientData& data, LONG& count) {
  LONG date = 0, time = 0;
  const DBF_REAL* records = data.Read(&count, &date, &time);
  std::vector<int32_t> values;
  for (LONG row = 0; row < count; ++row)
    values.insert(values.end(), records[row].values, records[row].values + 33);
  return values;
}

void CheckRoundTrip(const uint8_t* data, size_t size) {
  CMatrixStream stream(0, 1, 1);
  CMatrix decoded;
  if (!stream.Load(data, static_cast<int>(size)) || !stream.Uncompress(&decoded))
    return;
  CMatrixStream again(0, decoded.Rows(), decoded.Columns());
  if (again.Compress(&decoded) == 0)
    return;  // all cells 0
  int length = 0;
  uint8_t* bytes = again.Get_Bytes(&length);
  CMatrixStream back(0, 1, 1);
  CMatrix redecoded;
  FUZZ_CHECK(back.Load(bytes, length) && back.Uncompress(&redecoded), "the encoder wrote a stream the decoder refuses");
  FUZZ_CHECK(redecoded.Rows() == decoded.Rows() && redecoded.Columns() == decoded.Columns() &&
                 std::memcmp(redecoded.Cells(), decoded.Cells(),
                             sizeof(uint32_t) * static_cast<size_t>(decoded.Rows()) * decoded.Columns()) == 0,
             "a re-encoded matrix decodes to other cells");
  delete[] bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20))
    return 0;
  // A client holding version 3 of a 2-row matrix.
  CMatrix held;
  const uint32_t cells[66] = {1, 2, 3};
  held.Load(cells, 2, 33);
  CMatrixStream snapshot(0, 2, 33);
  snapshot.Head().version = 3;
  snapshot.Head().full = 1;
  snapshot.Compress(&held);
  int snapshotLength = 0;
  uint8_t* snapshotBytes = snapshot.Get_Bytes(&snapshotLength);
  CRealHqClientData client(2);
  FUZZ_CHECK(client.Update(snapshotBytes, snapshotLength) == 1, "a sound snapshot was refused");
  delete[] snapshotBytes;

  LONG before = 0;
  const std::vector<int32_t> rowsBefore = Rows(client, before);
  const int taken = client.Update(data, static_cast<int>(size));
  LONG after = 0;
  const std::vector<int32_t> rowsAfter = Rows(client, after);
  if (!taken) {
    FUZZ_CHECK(client.Get_Ver() == 3 && rowsAfter == rowsBefore, "a refused stream changed the client's rows");
  } else {
    MatrixStreamHead head;
    std::memcpy(&head, data, sizeof head);
    FUZZ_CHECK(client.Get_Ver() == head.version, "a taken stream did not set its version");
    FUZZ_CHECK(after <= head.length && head.length <= static_cast<int64_t>(size) - 32,
               "a stream was taken beyond its limits");
  }
  CheckRoundTrip(data, size);
  return 0;
}
