// Writes seeds for quote_matrix_fuzz and daily_list_fuzz with the stand-in's
// encoders: make_quote_matrix_seeds <fuzz/corpus folder>.
#include <filesystem>
#include <fstream>
#include <string>

#include "services/QuoteEncoders.h"
#include "services/QuoteMatrixEncoders.h"

namespace {

// Binary mode keeps the encoded bytes as they are; text mode would change line feed bytes on
// Windows.
void Write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  using namespace Qn::Services;
  const std::filesystem::path corpus = argv[1];
  const std::string rows(2 * kMatrixRowBytes, '\x07');
  std::string changed = rows;
  // The new state differs from the old in two bytes, at offsets 5 and 92, so the delta has little
  // to carry.
  changed[5] = 9;
  changed[48 + 44] = 1;
  // The flag is true with the complete rows and false with the two delta payloads.
  Write(corpus / "quote_matrix_fuzz", "full", EncodeMatrixReply({3, 20261214, 93000, true}, rows));
  Write(corpus / "quote_matrix_fuzz", "delta", EncodeMatrixReply({4, 20261214, 93100, false}, EncodeDeltaPayload(rows, changed)));
  // The new state is twice as long as the old one, so this delta also has to describe added rows.
  Write(corpus / "quote_matrix_fuzz", "delta_more_rows",
        EncodeMatrixReply({5, 20261214, 93200, false}, EncodeDeltaPayload(rows, changed + changed)));
  // The third numbers are 0, 1 and 5 beside a list of two suffixes, so the last one lies beyond
  // the list.
  Write(corpus / "daily_list_fuzz", "two_suffixes",
        PackDailyList(EncodeDailyList(20261214, {".SH", ".ZX"}, {{600000, 10.5f, 0}, {510050, 2.5f, 1}, {1, 1, 5}})));
  Write(corpus / "daily_list_fuzz", "no_suffix", PackDailyList(EncodeDailyList(20261214, {}, {{1, 1.5f, 0}})));
  return 0;
}
