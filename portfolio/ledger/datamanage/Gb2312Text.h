#pragma once
// XML text in GB2312 without loss: other installations read the ledger's
// table files as GB2312, so the files stay in it, and every character that
// GB2312 cannot hold goes out as a character reference "&#xHHHH;", which any
// XML reader turns back into the character.
#include <string>
#include <string_view>

namespace Qn::AM::DataManage {

// The XML text (markup and escaped content; names are ASCII) as GB2312 bytes.
// An unpaired surrogate is written as the reference of U+FFFD.
std::string XmlToGb2312(std::u16string_view xml);

}  // namespace Qn::AM::DataManage
