#pragma once
// CRealHqClientData: the client's copy of the quote server's matrix. Each
// received stream either replaces it (a full snapshot) or is added to it
// cell by cell (a difference from the previous version, applied only when
// its version is newer); Read hands out the current rows as DBF_REAL
// records. The 33 values of a row are the server's and pass through unchanged.
#include <cstdint>
#include <mutex>
#include <vector>

#include "driver/realtime/Matrix.h"
#include "driver/realtime/MatrixStream.h"
#include "platform/base/Types.h"

struct DBF_REAL {
  int32_t values[33];
};
static_assert(sizeof(DBF_REAL) == 132);

class CRealHqClientData {
 public:
  static constexpr int kColumns = 33;

  // Buffers sized for `rows` rows of 33 values; all grow on demand.
  explicit CRealHqClientData(int rows);
  CRealHqClientData(const CRealHqClientData&) = delete;
  CRealHqClientData& operator=(const CRealHqClientData&) = delete;

  // Applies one received stream: 1, or 0 when the stream is refused (not a
  // stream within its limits, or a difference whose version is not above
  // the current one) or a buffer cannot grow. A refused difference still
  // sets the date; a refused stream changes nothing else.
  int Update(const uint8_t* bytes, int length);
  // The current rows, with their count, date and time; null with all three
  // 0 before any rows (or when the buffer cannot grow). Each record takes
  // the row's first 33 cells, 0 where the row has fewer. The records belong
  // to this object and are overwritten by the next Read.
  DBF_REAL* Read(LONG* count, LONG* date, LONG* time);
  int Get_Ver();

 private:
  std::mutex m_lock;
  int32_t m_version = 0;
  int32_t m_date = 0;
  int32_t m_time = 0;
  int32_t m_rows = 0;
  std::vector<DBF_REAL> m_read;
  CMatrix m_current;
  CMatrix m_previous;
  CMatrix m_received;
  CMatrixStream m_stream;
};
