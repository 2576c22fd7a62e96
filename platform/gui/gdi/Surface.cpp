#include "platform/gui/gdi/Surface.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// A window paints through an off-screen surface of its size that is made
// and freed on every paint; a fresh block of megabytes costs page faults on
// first touch. Blocks of at least kKeptMinimum pixels are kept, kKeptTotal
// pixels (32 MiB) at most, the oldest dropped first, for the next surface of
// the same size.
constexpr size_t kKeptMinimum = 256 * 256;
constexpr size_t kKeptTotal = 8 * 1024 * 1024;

struct KeptBlocks {
  std::mutex lock;
  std::vector<std::pair<size_t, uint32_t*>> blocks;  // pixel count, pixels; oldest first
  size_t total = 0;
};

// Never destroyed: surfaces may be freed during static destruction.
KeptBlocks& Kept() {
  static auto* kept = new KeptBlocks;
  return *kept;
}

// count zeroed pixels.
uint32_t* TakePixels(size_t count) {
  uint32_t* pixels = nullptr;
  if (count >= kKeptMinimum) {
    KeptBlocks& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    const auto same = std::find_if(kept.blocks.begin(), kept.blocks.end(),
                                   [count](const auto& block) { return block.first == count; });
    if (same != kept.blocks.end()) {
      pixels = same->second;
      kept.total -= count;
      kept.blocks.erase(same);
    }
  }
  if (!pixels) return new uint32_t[count]();
  std::fill_n(pixels, count, 0u);
  return pixels;
}

}  // namespace

void ReleasePixels::operator()(uint32_t* pixels) const {
  if (count >= kKeptMinimum && count <= kKeptTotal) {
    KeptBlocks& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    while (kept.total + count > kKeptTotal) {
      kept.total -= kept.blocks.front().first;
      delete[] kept.blocks.front().second;
      kept.blocks.erase(kept.blocks.begin());
    }
    kept.blocks.emplace_back(count, pixels);
    kept.total += count;
    return;
  }
  delete[] pixels;
}

bool Surface::Allowed(int width, int height) {
  return int64_t{std::max(width, 0)} * std::max(height, 0) <= kMaxPixels;
}

std::shared_ptr<Surface> Surface::Create(int width, int height, int bitsPerPixel, bool bottomUp) {
  if (!Allowed(width, height)) return nullptr;
  auto surface = std::make_shared<Surface>();
  surface->width = std::max(width, 0);
  surface->height = std::max(height, 0);
  surface->stride = std::max(surface->width, 1);
  surface->bitsPerPixel = bitsPerPixel;
  surface->bottomUp = bottomUp;
  const size_t count = static_cast<size_t>(surface->stride) * std::max(surface->height, 1);
  surface->storage = std::unique_ptr<uint32_t[], ReleasePixels>(TakePixels(count), ReleasePixels{count});
  surface->bits = surface->storage.get();
  return surface;
}

uint32_t Surface::Encode(COLORREF color) const {
  uint32_t r = GetRValue(color);
  uint32_t g = GetGValue(color);
  uint32_t b = GetBValue(color);
  if (bitsPerPixel == 1) {
    // The nearer of black and white by brightness.
    return (r * 3 + g * 6 + b) >= 1280 ? 0x00FFFFFFu : 0u;
  }
  if (bitsPerPixel == 16) {
    // 5 bits a channel, widened again the way displays do (top bits repeated).
    r = ((r >> 3) << 3) | (r >> 5);
    g = ((g >> 3) << 3) | (g >> 5);
    b = ((b >> 3) << 3) | (b >> 5);
  }
  return (r << 16) | (g << 8) | b;
}

void Surface::Fill(uint32_t pixel) {
  for (int y = 0; y < height; ++y) std::fill_n(Row(y), width, pixel);
}
