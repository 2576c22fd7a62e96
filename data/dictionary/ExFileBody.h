#pragma once
// Reading a small ex-file whole, for the reference lists that keep their own
// maps rather than a data-file object: the bytes after the 20-byte head, and
// the whole records among them.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace Qn::Data {

// The bytes after the head of the ex-file (kind, id). Asks the data engine
// for its path, again while the engine answers -2 (download failed), up to
// `attempts` questions in all. False when the file cannot be opened, has no
// byte after its head, or gives fewer bytes than its length promised.
bool ReadExFileBody(int32_t kind, int32_t id, int attempts, std::string& body);

// The whole records of the bytes, in order; a trailing partial record is left out.
template <class Record>
std::vector<Record> WholeRecords(const std::string& body) {
  static_assert(std::is_trivially_copyable_v<Record>);
  std::vector<Record> records(body.size() / sizeof(Record));
  if (!records.empty())
    std::memcpy(records.data(), body.data(), records.size() * sizeof(Record));
  return records;
}

}  // namespace Qn::Data
