#pragma once
// Golden pictures of the fund chart: PNG files in marketview/tests/golden/,
// compared with a small tolerance because text is antialiased and its
// rendering may shift by a shade between font versions. A pixel matches when
// each channel is within kChannelTolerance of the golden one; a picture
// matches when it has the golden size and at most kDifferingShare of its
// pixels do not.
//
// To rewrite the pictures after a deliberate change of the chart's look, run
//   QN_UPDATE_GOLDEN=1 build/<folder>/marketview/tests/marketview_tests
//   --gtest_filter='*Golden*'
// then look at the new files before committing them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gui/backend/Headless.h"

namespace golden {

constexpr int kChannelTolerance = 48;
constexpr double kDifferingShare = 0.005;

inline std::string Path(const std::string& name) { return std::string(QN_MARKETVIEW_GOLDEN) + "/" + name; }

inline bool Updating() {
  const char* flag = std::getenv("QN_UPDATE_GOLDEN");
  return flag && std::string(flag) == "1";
}

// The PNG's pixels; false when it cannot be read.
inline bool ReadPng(const std::string& path, Image& image) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_surface_flush(surface);
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    image.pixels.clear();
    image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      for (int x = 0; x < image.width; ++x)
        image.pixels.push_back(RGB((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF));
    }
  }
  cairo_surface_destroy(surface);
  return ok;
}

inline bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= kChannelTolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= kChannelTolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= kChannelTolerance;
}

// Whether the picture matches the expected one within the tolerance; the
// failure says how many pixels differ and where the first one is.
inline ::testing::AssertionResult SamePicture(const Image& expected, const Image& actual) {
  if (expected.width != actual.width || expected.height != actual.height)
    return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                         << expected.width << "x" << expected.height;
  int differing = 0;
  int firstX = -1;
  int firstY = -1;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x)
      if (!Near(expected.At(x, y), actual.At(x, y))) {
        if (differing++ == 0) firstX = x, firstY = y;
      }
  const int allowed = static_cast<int>(kDifferingShare * actual.width * actual.height);
  if (differing <= allowed) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ (" << allowed << " allowed), the first at ("
                                       << firstX << ", " << firstY << ")";
}

// Checks the picture against the golden file of that name, or with
// QN_UPDATE_GOLDEN=1 writes it there. A failing picture is left in the
// temporary folder beside the golden's name for a look.
inline ::testing::AssertionResult MatchesGolden(const Image& actual, const std::string& name) {
  const std::string path = Path(name);
  if (Updating()) {
    if (!WritePng(actual, path)) return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess();
  }
  Image expected;
  if (!ReadPng(path, expected))
    return ::testing::AssertionFailure() << "cannot read " << path << " (QN_UPDATE_GOLDEN=1 writes it)";
  ::testing::AssertionResult same = SamePicture(expected, actual);
  if (!same) {
    const std::string seen = "/tmp/" + name;
    WritePng(actual, seen);
    same << "; the picture is in " << seen;
  }
  return same;
}

}  // namespace golden
