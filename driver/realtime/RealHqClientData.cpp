#include "driver/realtime/RealHqClientData.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

// The bytes of rows of 33 cells; none when that is no int32, the buffers then growing on demand.
int MatrixBytes(int rows) {
  const int64_t bytes = int64_t{std::max(rows, 0)} * static_cast<int64_t>(sizeof(DBF_REAL));
  return bytes > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int>(bytes);
}

}  // namespace

CRealHqClientData::CRealHqClientData(int rows)
    : m_current(MatrixBytes(rows)),
      m_previous(MatrixBytes(rows)),
      m_received(MatrixBytes(rows)),
      m_stream(0, std::max(rows, 1), kColumns) {
  try {
    m_read.reserve(static_cast<size_t>(MatrixBytes(rows)) / sizeof(DBF_REAL));
  } catch (const std::bad_alloc&) {
    // Read grows the buffer when it has rows to hand out.
  }
}

int CRealHqClientData::Update(const uint8_t* bytes, int length) {
  const std::lock_guard guard(m_lock);
  if (!m_stream.Load(bytes, length) || !m_stream.Uncompress(&m_received))
    return 0;
  const MatrixStreamHead& head = m_stream.Head();
  m_date = head.date;
  if (head.full == 1) {
    if (!m_current.Copy(&m_received))
      return 0;
  } else {
    // The difference carries the server's dimensions; cells the previous
    // table lacks count as 0.
    if (m_version >= head.version || !m_current.Add(&m_received, &m_previous))
      return 0;
  }
  if (!m_previous.Copy(&m_current))
    return 0;
  m_version = head.version;
  m_time = head.time;
  m_rows = head.rows;
  return 1;
}

DBF_REAL* CRealHqClientData::Read(LONG* count, LONG* date, LONG* time) {
  const std::lock_guard guard(m_lock);
  *count = *date = *time = 0;
  const int rows = m_current.Rows();
  if (rows <= 0)
    return nullptr;
  try {
    m_read.resize(static_cast<size_t>(rows));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  const int columns = std::min(m_current.Columns(), kColumns);
  for (int row = 0; row < rows; ++row) {
    DBF_REAL& record = m_read[static_cast<size_t>(row)];
    for (int column = 0; column < kColumns; ++column)
      record.values[column] = column < columns ? static_cast<int32_t>(m_current.At(row, column)) : 0;
  }
  *count = rows;
  *date = m_date;
  *time = m_time;
  return m_read.data();
}

int CRealHqClientData::Get_Ver() {
  const std::lock_guard guard(m_lock);
  return m_version;
}
