/*
 * Checks the clipboard's rules: text stored in one format can be read in the other, handles that
 * are accepted belong to the clipboard, and only the thread that opened it may change it. The
 * fixture opens and empties the clipboard before each test and empties and closes it afterwards,
 * so a test that closes it has to open it again. Test data goes in as global memory blocks, whose
 * zeroing and lock counts are tested last, without the fixture.
 */
#include "platform/gui/Clipboard.h"
#include "platform/gui/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <string>
#include <thread>

namespace {

// The caller owns the block until SetClipboardData accepts it; a refused block must be freed by
// the caller.
HGLOBAL Block(const void* bytes, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  return block;
}

// Takes the whole block, so a text's end mark is part of the result and the expected strings count
// it.
std::string BytesOf(HANDLE block) {
  const std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
  }
  void TearDown() override {
    EmptyClipboard();
    CloseClipboard();
  }
};

TEST_F(ClipboardTest, TextIsOfferedInBothFormats) {
  const char16_t unicode[] = u"基金€😀";
  SetClipboardData(CF_UNICODETEXT, Block(unicode, sizeof unicode));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  // CP936: the emoji has no 8-bit form.
  EXPECT_EQ(BytesOf(GetClipboardData(CF_TEXT)), std::string("\xbb\xf9\xbd\xf0\x80?", 6) + '\0');

  // The 8-bit text made from the old Unicode text goes with it.
  const char16_t other[] = u"中";
  SetClipboardData(CF_UNICODETEXT, Block(other, sizeof other));
  // A length of 3 takes the two bytes of the character and the literal's own end mark.
  EXPECT_EQ(BytesOf(GetClipboardData(CF_TEXT)), std::string("\xd6\xd0", 3));

  // Emptied first, so that the Unicode text can only come from the 8-bit text set next.
  EmptyClipboard();
  const char ansi[] = "\xd6\xd0 a";
  SetClipboardData(CF_TEXT, Block(ansi, sizeof ansi));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  const std::string units = BytesOf(GetClipboardData(CF_UNICODETEXT));
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(units.data())), u"中 a");
}

TEST_F(ClipboardTest, EmptyAndCloseRules) {
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  const char16_t text[] = u"x";
  const HANDLE block = Block(text, sizeof text);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), block);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);  // needs it open
  // Asking whether a format is there works on a closed clipboard, unlike reading it, and shows
  // that closing kept the data.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  const HANDLE refused = Block(text, sizeof text);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, refused), nullptr);
  // The clipboard did not take this block, so it is still the test's to free.
  GlobalFree(refused);
  // Opened again because TearDown empties and closes the clipboard, and both need it open.
  ASSERT_TRUE(OpenClipboard(nullptr));
}

TEST_F(ClipboardTest, BitmapsAndPalettesBelongToTheClipboard) {
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  const LOGPALETTE logical = {0x300, 1, {{1, 2, 3, 0}}};
  HPALETTE palette = CreatePalette(&logical);
  const char dib[] = "packed";
  const HANDLE block = Block(dib, sizeof dib);
  EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
  EXPECT_EQ(SetClipboardData(CF_PALETTE, palette), palette);
  EXPECT_EQ(SetClipboardData(CF_DIB, block), block);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_EQ(GetClipboardData(CF_BITMAP), bitmap);
  EXPECT_EQ(BytesOf(GetClipboardData(CF_DIB)), std::string(dib, sizeof dib));
  // A new bitmap replaces and frees the old one; emptying frees the rest.
  HBITMAP second = CreateBitmap(1, 1, 1, 32, nullptr);
  SetClipboardData(CF_BITMAP, second);
  // A type of 0 means the handle no longer names an object, so the replaced bitmap has been
  // deleted.
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetObjectType(second), 0u);
  EXPECT_EQ(GetObjectType(palette), 0u);
}

// SetUp opened the clipboard on the main thread, so the second thread can neither open nor empty
// it.
TEST_F(ClipboardTest, OneThreadAtATime) {
  std::thread other([&] {
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_FALSE(EmptyClipboard());
  });
  other.join();
  EXPECT_TRUE(OpenClipboard(nullptr));  // the opener may open again
}

TEST(GlobalMemoryTest, BlocksAreZeroedAndCountTheirLocks) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 8u);
  const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 8), std::string(8, '\0'));
  GlobalLock(block);
  // Two locks are held. The first unlock leaves one and answers TRUE, the second reaches zero and
  // answers FALSE, and a third on the unlocked block answers FALSE too.
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalLock(nullptr), nullptr);
  EXPECT_EQ(GlobalSize(nullptr), 0u);
}

}  // namespace
