// BMP files as skins come from the user's folder: whatever the bytes, a
// picture read from them has the size it claims, within the limit, and its
// pixels hold no bits beyond 0x00RRGGBB.
#include <cstdint>
#include <span>

#include "fuzz/FuzzCheck.h"
#include "platform/gui/gdi/BmpDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto picture = DecodeBmp(std::span<const uint8_t>(data, size));
  if (!picture) return 0;
  FUZZ_CHECK(picture->width > 0 && picture->width <= kMaxBmpSide, "width out of range");
  FUZZ_CHECK(picture->height > 0 && picture->height <= kMaxBmpSide, "height out of range");
  FUZZ_CHECK(picture->pixels.size() == static_cast<size_t>(picture->width) * picture->height, "pixel count");
  for (const uint32_t p : picture->pixels) FUZZ_CHECK((p >> 24) == 0, "a pixel with bits above the colour");
  return 0;
}
