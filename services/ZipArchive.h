#pragma once
// A zip archive of one file, made in memory as the data services send a
// zipped file: one deflated entry, no folders, no comment, no extra fields.
#include <string>
#include <string_view>

namespace Qn::Services {

std::string ZipOneFile(std::string_view name, std::string_view content);

}  // namespace Qn::Services
