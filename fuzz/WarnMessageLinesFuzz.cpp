// The warning pop-up's message rows: whatever the text and wherever a
// message ends inside it, reading it piece by piece gives the rows of
// reading it whole, and every row has its three fields.
#include <cstdint>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "widgets/popups/WarnMessageLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte says where the first message ends; the rest are UTF-16 units.
  const size_t units = (size - 1) / 2;
  std::u16string text(units, u'\0');
  for (size_t i = 0; i < units; ++i) text[i] = static_cast<char16_t>(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
  const CString whole(text);
  WarnMessageLines once;
  once.Follow(whole);
  WarnMessageLines pieces;
  pieces.Follow(CString(text.substr(0, data[0] % (units + 1))));
  pieces.Follow(whole);
  FUZZ_CHECK(pieces.Count() == once.Count(), "pieces give another number of rows");
  for (size_t i = 0; i < once.Count(); ++i) {
    FUZZ_CHECK(pieces.FromNewest(i) == once.FromNewest(i), "pieces give another row");
    const WarnRow& row = once.FromNewest(i);
    FUZZ_CHECK(!row.date.IsEmpty() && !row.name.IsEmpty() && !row.text.IsEmpty(), "a row with an empty field");
  }
  return 0;
}
