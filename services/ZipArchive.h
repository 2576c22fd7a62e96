#pragma once
// Zip archives made in memory, as the data services send a zipped file and
// the update service its archives: deflated entries at the top, in the order
// given, no folders, no comment, no extra fields. Names are bytes as they
// stand (no UTF-8 flag), so a client reads them in its own code page.
#include <string>
#include <string_view>
#include <vector>

namespace Qn::Services {

struct ZipEntry {
  std::string_view name;
  std::string_view content;
};

std::string ZipFiles(const std::vector<ZipEntry>& entries);
std::string ZipOneFile(std::string_view name, std::string_view content);

}  // namespace Qn::Services
