#pragma once
// The version an XML document of the XML service carries in its first
// comment: the text after "<!--" up to "-->" on the first line that holds
// "<!--", read as a decimal integer (leading blanks skipped, an optional
// sign, reading stops at the first other character; too large a number
// saturates). Lines are read as by a 512-character line buffer: a line
// longer than 511 characters is read in pieces of 511, CR LF counts as LF,
// and the search in a piece stops at a zero byte.
#include <cstdint>
#include <string_view>

#include "platform/base/Types.h"

namespace Qn::Drive::Engine {

constexpr int32_t kNoXmlVersion = -1;

// kNoXmlVersion when no piece holds "<!--" or the first that does has no
// "-->" after it.
int32_t XmlVersionOfText(std::string_view text);
// kNoXmlVersion also for a file that is missing or cannot be read.
int32_t ReadXmlFileVersion(const WCHAR* path);

}  // namespace Qn::Drive::Engine
