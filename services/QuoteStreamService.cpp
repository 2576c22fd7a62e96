/*
 * Holds published matrices by version and answers a client with a difference, a full snapshot or
 * nothing. The newest is the highest version number, not the last one published. Answer encodes
 * the stream under the lock and then lets Spoiled bend the finished bytes, so the faults depend on
 * the head offsets below matching what EncodeMatrixStream writes.
 */
#include "services/QuoteStreamService.h"

#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

constexpr size_t kStreamHeadSize = 32;
constexpr size_t kLengthAt = 8;
constexpr size_t kRowsAt = 12;

void PutHeadInt32(std::string& stream, size_t offset, int32_t value) {
  std::string bytes;
  AppendLittleEndian(bytes, value);
  stream.replace(offset, 4, bytes);
}

// The stream with the fault played on it.
std::string Spoiled(std::string stream, QuoteStreamFault fault, int32_t columns) {
  // The payload length without the head, from which the faults below work out false or adjusted
  // values; the stream must hold at least a whole head.
  const auto length = static_cast<int32_t>(stream.size() - kStreamHeadSize);
  switch (fault) {
    case QuoteStreamFault::kTooManyRowEnds:
      stream += '\0';
      // The length counts the added byte, so the surplus row end is the only error.
      PutHeadInt32(stream, kLengthAt, length + 1);
      break;
    case QuoteStreamFault::kTagBeyondColumns:
      // Tags count columns from 1 in their low six bits, and zero top bits announce one value
      // byte: with 12 columns the cell is 0x0D 0x01.
      stream.insert(kStreamHeadSize, std::string{static_cast<char>((columns + 1) & 0x3F), '\x01'});
      PutHeadInt32(stream, kLengthAt, length + 2);
      break;
    case QuoteStreamFault::kValuePastEnd:
      // The top bits of 0xC1 hold 3, which means four value bytes, but just one follows before the
      // payload ends.
      stream.back() = static_cast<char>(0xC1);  // the last row's end becomes a 4-byte cell of column 0
      stream += '\x05';
      PutHeadInt32(stream, kLengthAt, length + 1);
      break;
    case QuoteStreamFault::kRowsAboveLength:
      // The added 1000 keeps the rows above the length even for an empty payload.
      PutHeadInt32(stream, kRowsAt, length * 1000 + 1000);
      break;
    case QuoteStreamFault::kLengthPastBody:
      PutHeadInt32(stream, kLengthAt, length + 100);
      break;
    default:
      break;
  }
  return stream;
}

}  // namespace

void QuoteStreamService::Publish(int32_t version, QuoteMatrix matrix, int32_t date, int32_t time) {
  const std::lock_guard guard(m_lock);
  m_published[version] = {std::move(matrix), date, time};
}

ScriptedAnswer QuoteStreamService::Answer(const Query& query) {
  int32_t held = 0;
  if (!ReadParam<int32_t>(query, "V", held, std::nullopt))
    return StatusOnly(400);
  // Taken after V is read, so a 400 does not use it up; a 404 for want of a matrix does.
  const QuoteStreamFault fault = m_faults.Take(0);
  if (fault == QuoteStreamFault::kNotFound)
    return StatusOnly(404);
  std::string stream;
  int32_t columns = 0;
  {
    const std::lock_guard guard(m_lock);
    if (m_published.empty())
      return StatusOnly(404);
    const auto& [version, newest] = *m_published.rbegin();
    columns = newest.matrix.columns;
    MatrixStreamFields fields{0, version, newest.date, newest.time, true};
    const auto older = m_published.find(held);
    // With versions 1 and 3 published, V=1 gets the difference, V=3 an empty body, and V=2 or V=9
    // the full snapshot.
    if (older != m_published.end() && held < version) {
      fields.full = false;
      stream = EncodeMatrixStream(fields, MatrixDifference(newest.matrix, older->second.matrix));
    } else if (held != version || fault != QuoteStreamFault::kNone) {
      stream = EncodeMatrixStream(fields, newest.matrix);
    }
  }
  ScriptedAnswer answer;
  answer.body = stream.empty() ? stream : Spoiled(stream, fault, columns);
  return answer;
}

void QuoteStreamService::SetFault(QuoteStreamFault fault, int times) { m_faults.Set(0, fault, times); }

void QuoteStreamService::Clear() {
  m_faults.Clear();
  const std::lock_guard guard(m_lock);
  m_published.clear();
}

bool ControlQuoteStream(const Query& query, QuoteStreamService& service, std::string& error) {
  static const std::pair<const char*, QuoteStreamFault> kNames[] = {
      {"none", QuoteStreamFault::kNone},
      {"rowends", QuoteStreamFault::kTooManyRowEnds},
      {"column", QuoteStreamFault::kTagBeyondColumns},
      {"value", QuoteStreamFault::kValuePastEnd},
      {"rows", QuoteStreamFault::kRowsAboveLength},
      {"length", QuoteStreamFault::kLengthPastBody},
      {"404", QuoteStreamFault::kNotFound},
  };
  return ControlFaults<QuoteStreamFault>(query, kNames, 0, service.m_faults, [&service] { service.Clear(); },
                                         nullptr, error);
}

}  // namespace Qn::Services
