#pragma once
// The reply of the stand-in's calculation service, and the faults that spoil
// it on purpose. The document: root `result` with, per requested column, an
// `indicator` element (attribute `value`, the indicator id) whose first
// child `values` (attribute `type`, the requested result type) holds one
// `fund` element per fund (attributes `id`, the sample id, and `value`, the
// text; DemoCalcValues.h), then the end marker `end`, which the client does
// not read. The body: the unpacked byte length as a little-endian 4-byte
// head, then the zlib stream of the document as UTF-16LE text with a
// terminating zero character (which the length counts).
#include <cstdint>
#include <string>
#include <vector>

namespace Qn::Services {

// status: 500; empty: 200 without a body; short: the first 3 bytes;
// big_head: the head 0xFFFFFFF0; small_head: the head half the unpacked
// size; corrupt: a stream zlib refuses after a right head; odd: an odd
// unpacked length (a trailing half character, no terminating zero);
// not_xml: a text that is no XML; no_root: a declaration and a comment
// only; k_children: no end marker; no_values: the first column's element
// without children; slow: the body stored uncompressed (so it is long), sent
// with its length in pieces of kCalcSlowPiece bytes kCalcSlowPauseMs apart;
// drop: the connection closes without an answer.
enum class CalcFault {
  kNone,
  kStatus,
  kEmpty,
  kShort,
  kBigHead,
  kSmallHead,
  kCorrupt,
  kOdd,
  kNotXml,
  kNoRoot,
  kKChildren,
  kNoValues,
  kSlow,
  kDrop,
};
inline constexpr size_t kCalcSlowPiece = 1024;
inline constexpr int kCalcSlowPauseMs = 20;
inline constexpr uint32_t kCalcBigHead = 0xFFFFFFF0u;

struct CalcReplyColumn {
  int32_t indicator = 0;
  int32_t type = 0;
  std::vector<std::string> values;  // per fund, UTF-8
};

// The document (UTF-8) for the funds' values, shaped by the document faults
// (not_xml, no_root, k_children, no_values); the others leave it whole.
std::string EncodeCalcReplyXml(const std::vector<int32_t>& funds, const std::vector<CalcReplyColumn>& columns,
                               CalcFault fault = CalcFault::kNone);
// The body for the document, shaped by the framing faults (short, big_head,
// small_head, corrupt, odd, slow's level 0); empty for empty.
std::string FrameCalcReply(const std::string& xml, CalcFault fault = CalcFault::kNone);

}  // namespace Qn::Services
