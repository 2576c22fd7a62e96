#pragma once
// Raster operations on 0x00RRGGBB pixels. A ternary operation (ROP3) is the
// truth table over pattern, source and destination bits; a binary one
// (ROP2) the truth table over pen and destination bits.
#include <cstdint>

#include "platform/gui/WinDef.h"

using Rop3Fn = uint32_t (*)(uint32_t pattern, uint32_t source, uint32_t dest);

constexpr uint8_t RopCode(DWORD rop) { return static_cast<uint8_t>(rop >> 16); }
constexpr bool RopUsesSource(uint8_t code) { return (((code >> 2) ^ code) & 0x33) != 0; }
constexpr bool RopUsesPattern(uint8_t code) { return (((code >> 4) ^ code) & 0x0F) != 0; }
constexpr bool RopUsesDest(uint8_t code) { return (((code >> 1) ^ code) & 0x55) != 0; }

uint32_t Rop3(uint8_t code, uint32_t pattern, uint32_t source, uint32_t dest);
// Null for the codes that have no direct expression.
Rop3Fn Rop3Function(uint8_t code);

// One of the 256 operations, ready to apply to pixels.
struct RopOp {
  uint8_t code;
  Rop3Fn direct;
  explicit RopOp(uint8_t c = 0xAA) : code(c), direct(Rop3Function(c)) {}
  uint32_t operator()(uint32_t pattern, uint32_t source, uint32_t dest) const {
    return direct ? direct(pattern, source, dest) : Rop3(code, pattern, source, dest);
  }
};
// The ROP3 code that applies a ROP2 (R2_*) of a pen or brush to the destination.
uint8_t Rop3OfRop2(int rop2);
