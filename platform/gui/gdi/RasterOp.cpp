#include "platform/gui/gdi/RasterOp.h"

namespace {

constexpr uint32_t kMask = 0x00FFFFFF;

}  // namespace

uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t result = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    const uint32_t pp = (i & 4) ? p : ~p;
    const uint32_t ss = (i & 2) ? s : ~s;
    const uint32_t dd = (i & 1) ? d : ~d;
    result |= pp & ss & dd;
  }
  return result & kMask;
}

Rop3Fn Rop3Function(uint8_t code) {
  switch (code) {
    case 0x00: return [](uint32_t, uint32_t, uint32_t) -> uint32_t { return 0; };
    case 0xFF: return [](uint32_t, uint32_t, uint32_t) -> uint32_t { return kMask; };
    case 0xCC: return [](uint32_t, uint32_t s, uint32_t) -> uint32_t { return s & kMask; };
    case 0x33: return [](uint32_t, uint32_t s, uint32_t) -> uint32_t { return ~s & kMask; };
    case 0xF0: return [](uint32_t p, uint32_t, uint32_t) -> uint32_t { return p & kMask; };
    case 0x0F: return [](uint32_t p, uint32_t, uint32_t) -> uint32_t { return ~p & kMask; };
    case 0xAA: return [](uint32_t, uint32_t, uint32_t d) -> uint32_t { return d & kMask; };
    case 0x55: return [](uint32_t, uint32_t, uint32_t d) -> uint32_t { return ~d & kMask; };
    case 0x88: return [](uint32_t, uint32_t s, uint32_t d) -> uint32_t { return s & d & kMask; };
    case 0xEE: return [](uint32_t, uint32_t s, uint32_t d) -> uint32_t { return (s | d) & kMask; };
    case 0x66: return [](uint32_t, uint32_t s, uint32_t d) -> uint32_t { return (s ^ d) & kMask; };
    case 0x44: return [](uint32_t, uint32_t s, uint32_t d) -> uint32_t { return s & ~d & kMask; };
    case 0x11: return [](uint32_t, uint32_t s, uint32_t d) -> uint32_t { return ~(s | d) & kMask; };
    case 0xBB: return [](uint32_t, uint32_t s, uint32_t d) -> uint32_t { return (~s | d) & kMask; };
    case 0xC0: return [](uint32_t p, uint32_t s, uint32_t) -> uint32_t { return p & s & kMask; };
    case 0x5A: return [](uint32_t p, uint32_t, uint32_t d) -> uint32_t { return (p ^ d) & kMask; };
    case 0xA0: return [](uint32_t p, uint32_t, uint32_t d) -> uint32_t { return p & d & kMask; };
    case 0xFA: return [](uint32_t p, uint32_t, uint32_t d) -> uint32_t { return (p | d) & kMask; };
    case 0xB8: return [](uint32_t p, uint32_t s, uint32_t d) -> uint32_t { return (((p ^ d) & s) ^ p) & kMask; };
    case 0xE2: return [](uint32_t p, uint32_t s, uint32_t d) -> uint32_t { return (((p ^ d) & s) ^ d) & kMask; };
  }
  return nullptr;
}

uint8_t Rop3OfRop2(int rop2) {
  const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
  uint8_t code = 0;
  for (int p = 0; p < 2; ++p)
    for (int s = 0; s < 2; ++s)
      for (int d = 0; d < 2; ++d)
        if ((table >> ((p << 1) | d)) & 1) code |= static_cast<uint8_t>(1 << ((p << 2) | (s << 1) | d));
  return code;
}
