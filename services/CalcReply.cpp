/*
 * Builds a calculation reply in two steps and bends either step to the requested fault.
 * EncodeCalcReplyXml writes the document as UTF-8; FrameCalcReply turns that text into the packed
 * body with its length in front. The caller passes the same fault to both, and each reacts to its
 * own kinds.
 */
#include "services/CalcReply.h"

#include "services/DataFormats.h"
#include "services/LittleEndian.h"
#include "services/PieceFiles.h"
#include "services/Text.h"

namespace Qn::Services {

namespace {

constexpr char kReplyDeclaration[] = "<?xml version=\"1.0\"?>";
constexpr int kReplyLevel = 1;  // the benchmarks' replies run to tens of megabytes

}  // namespace

std::string EncodeCalcReplyXml(const std::vector<int32_t>& funds, const std::vector<CalcReplyColumn>& columns,
                               CalcFault fault) {
  if (fault == CalcFault::kNotXml)
    return "这不是 XML: no document here";
  if (fault == CalcFault::kNoRoot)
    return std::string(kReplyDeclaration) + "<!-- no result -->";
  std::string xml = std::string(kReplyDeclaration) + "<result>";
  for (size_t c = 0; c < columns.size(); ++c) {
    const CalcReplyColumn& column = columns[c];
    xml += "<indicator value=\"" + std::to_string(column.indicator) + "\">";
    if (c == 0 && fault == CalcFault::kNoValues) {
      xml += "</indicator>";
      continue;
    }
    xml += "<values type=\"" + std::to_string(column.type) + "\">";
    // Stops at the shorter list, so a column with too few values lists fewer funds instead of
    // reading past its end.
    for (size_t f = 0; f < funds.size() && f < column.values.size(); ++f) {
      xml += "<fund id=\"";
      xml += std::to_string(funds[f]);
      xml += "\" value=\"";
      xml += XmlEscaped(column.values[f]);
      xml += "\"/>";
    }
    xml += "</values></indicator>";
  }
  if (fault != CalcFault::kKChildren)
    xml += "<end/>";
  return xml + "</result>";
}

std::string FrameCalcReply(const std::string& xml, CalcFault fault) {
  if (fault == CalcFault::kEmpty)
    return {};
  std::string text = Utf16LeBytes(xml);
  if (fault == CalcFault::kOdd)
    text += '\x3C';  // half a character in place of the terminating zero
  else
    text.append(2, '\0');
  const std::string stream = ZlibStream(text, fault == CalcFault::kSlow ? 0 : kReplyLevel);
  // Counts the bytes before packing: 10 ASCII characters give 20 bytes, 22 with the terminating
  // zero, and so a head of 22, or 11 for kSmallHead.
  uint32_t head = static_cast<uint32_t>(text.size());
  if (fault == CalcFault::kBigHead)
    head = kCalcBigHead;
  else if (fault == CalcFault::kSmallHead)
    head /= 2;
  std::string body;
  AppendLittleEndian(body, head);
  // The filler keeps the length of the real stream, so only its content differs.
  body += fault == CalcFault::kCorrupt ? std::string(stream.size(), '\x5A') : stream;
  // Three bytes cut into the 4-byte head itself.
  return fault == CalcFault::kShort ? body.substr(0, 3) : body;
}

}  // namespace Qn::Services
