#include "services/FileStore.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "services/Text.h"

namespace Qn::Services {

namespace fs = std::filesystem;

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  // Copied by blocks: a character at a time took seconds over the larger
  // demo files in the sanitizer builds.
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad())
    return std::nullopt;
  return std::move(content).str();
}

std::optional<std::string> ReadFileHead(const fs::path& path, size_t size) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::string head(size, '\0');
  in.read(head.data(), static_cast<std::streamsize>(size));
  if (in.bad())
    return std::nullopt;
  head.resize(static_cast<size_t>(in.gcount()));
  return head;
}

bool WriteWholeFile(const fs::path& path, std::string_view content) {
  fs::path temporary = path;
  temporary += ".part";
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    if (!out) {
      fs::remove(temporary, error);
      return false;
    }
  }
  fs::rename(temporary, path, error);
  return !error;
}

bool IsFileInside(const fs::path& folder, const fs::path& path) {
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error)
    return false;
  const fs::path real = fs::canonical(path, error);
  if (error || !fs::is_regular_file(real, error))
    return false;
  return std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first == root.end();
}

std::optional<int32_t> NameNumber(const std::string& text) {
  int32_t number = 0;
  if (!ReadNumber(text, number) || std::to_string(number) != text)
    return std::nullopt;
  return number;
}

}  // namespace Qn::Services
