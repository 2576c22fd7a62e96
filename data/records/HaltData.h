#pragma once
// HaltData: the trading halt of a security, read through DataFileVarString.
// In the file its four int32 are followed by two texts of their own length;
// in memory by two owned, zero-terminated copies (null when a text is empty).
// The length rule counts 24-byte slots, the record's size where pointers
// took 4 bytes.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Qn::Data {

struct HaltData {
  static constexpr size_t kKeyOffset = 4;
  static constexpr size_t kSlotSize = 24;

  HaltData() = default;
  ~HaltData() {
    delete[] firstText;
    delete[] secondText;
  }
  HaltData(const HaltData&) = delete;
  HaltData& operator=(const HaltData&) = delete;
  // Moving hands the texts over (a grown record array moves its records).
  HaltData(HaltData&& other) noexcept { *this = std::move(other); }
  HaltData& operator=(HaltData&& other) noexcept {
    if (this != &other) {
      delete[] firstText;
      delete[] secondText;
      reserved1 = other.reserved1;
      firstDay = other.firstDay;
      lastDay = other.lastDay;
      reserved2 = other.reserved2;
      firstText = std::exchange(other.firstText, nullptr);
      secondText = std::exchange(other.secondText, nullptr);
    }
    return *this;
  }

  int32_t reserved1 = 0;  // not interpreted
  int32_t firstDay = 0;   // yyyymmdd, the key
  int32_t lastDay = 0;    // yyyymmdd
  int32_t reserved2 = 0;  // not interpreted
  char* firstText = nullptr;
  char* secondText = nullptr;
};

}  // namespace Qn::Data
