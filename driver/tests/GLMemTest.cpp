/*
 * Checks the reference-counted buffer pool GLMem and the slices that share its buffers. The pool
 * is reached through static calls, so a test brings the arena up, by GLMem::Init or an ArenaScope,
 * and gives its buffers back before the next test can start afresh. Request sizes sit right at the
 * edge of what fits, which ties the expected values to the pool's 12-byte headers. The slice tests
 * follow reference counts through copies, handover and disposal, then ask whether the arena is
 * free again.
 */
#include "driver/mem/GLMem.h"

#include <gtest/gtest.h>

#include <memory>

#include "driver/mem/MemSlice.h"
#include "driver/tests/ArenaScope.h"

namespace {

using Qn::Drive::Mem::GLMem;
using Qn::Drive::Mem::MemSlice;

// The overhead is 48 bytes, four headers of 12, so an arena of 49 gives a 1-byte buffer and one of
// 100 gives 52. Below 24 bytes not even the two sentinels fit and Init returns 0; from 24 to 48
// Init succeeds although no buffer can be had.
TEST(GLMemTest, ArenaSizeDecidesTheLargestBuffer) {
  struct Case {
    unsigned arena;
    int init;
    unsigned largest;  // 0: no buffer at all
  };
  // Two sentinels, one header per block and one behind every buffer.
  const Case cases[] = {
      {23, 0, 0}, {24, 1, 0}, {35, 1, 0}, {36, 1, 0},   {48, 1, 0},
      {49, 1, 1}, {100, 1, 52}, {kEngineArena, 1, kLargestOfEngineArena},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arena);
    ASSERT_EQ(GLMem::Init(c.arena), c.init);
    EXPECT_EQ(GLMem::GetBuf(0), nullptr);
    EXPECT_EQ(GLMem::GetBuf(c.largest + 1), nullptr);
    if (c.largest > 0) {
      uint8_t* buffer = GLMem::GetBuf(c.largest);
      EXPECT_NE(buffer, nullptr);
      GLMem::ReBuf(buffer);
    }
    GLMem::UnInit();
  }
}

TEST(GLMemTest, SecondInitKeepsTheFirstArena) {
  const ArenaScope arena(100);
  EXPECT_EQ(GLMem::Init(kEngineArena), 0);
  // 53 bytes would fit the larger arena but not the 100-byte one still in use.
  EXPECT_EQ(GLMem::GetBuf(53), nullptr);
  const MemSlice slice(52);
  EXPECT_FALSE(slice.IsEmpty());
}

TEST(GLMemTest, ReleaseMergesOnePairOfFreeBlocksPerPass) {
  const ArenaScope arena;
  uint8_t* first = GLMem::GetBuf(100);
  uint8_t* second = GLMem::GetBuf(100);
  uint8_t* third = GLMem::GetBuf(100);
  uint8_t* held = GLMem::GetBuf(100);
  GLMem::ReBuf(first);
  GLMem::ReBuf(third);
  // Freed last, so that it has a free neighbour on both sides. Joining it to the first gives 100 +
  // 12 + 100 = 212 bytes, because the header between them becomes usable space; 200 bytes and the
  // header behind them just fit.
  GLMem::ReBuf(second);

  // First and second are one block of 212 bytes now.
  uint8_t* merged = GLMem::GetBuf(200);
  EXPECT_EQ(merged, first);
  GLMem::ReBuf(merged);
  // The third stays apart, so 300 bytes come from behind the held block...
  uint8_t* elsewhere = GLMem::GetBuf(300);
  EXPECT_GT(elsewhere, held);
  // ...until the next release merges it too.
  GLMem::ReBuf(elsewhere);
  // The three joined blocks span 324 bytes, enough for 300 and a header of 12.
  uint8_t* all = GLMem::GetBuf(300);
  EXPECT_EQ(all, first);
  GLMem::ReBuf(all);
  GLMem::ReBuf(held);
}

TEST(GLMemTest, UnInitKeepsTheArenaUntilTheLastBufferIsBack) {
  ASSERT_EQ(GLMem::Init(kEngineArena), 1);
  MemSlice slice(16);
  slice.DataPtr()[15] = 0x5A;
  // The slice still holds a buffer, so the arena refuses new buffers and a new Init while its
  // memory lives on. Copying the slice still works, and the last Dispose ends the arena.
  GLMem::UnInit();

  EXPECT_EQ(GLMem::GetBuf(1), nullptr);
  EXPECT_EQ(GLMem::Init(kEngineArena), 0);
  MemSlice copy = slice;
  slice.Dispose();
  EXPECT_EQ(copy.DataPtr()[15], 0x5A);
  copy.Dispose();

  EXPECT_EQ(GLMem::Init(kEngineArena), 1);
  GLMem::UnInit();
}

TEST(GLMemTest, PointersOutsideTheArenaAreIgnored) {
  const ArenaScope arena;
  auto heap = std::make_unique<uint8_t[]>(32);
  GLMem::AddRef(heap.get());
  GLMem::ReBuf(heap.get());
  GLMem::ReBuf(nullptr);
  {
    MemSlice adopted;
    // The slice releases this pointer at the end of the scope. The pool must ignore it, because
    // the unique_ptr still owns the memory and frees it later.
    adopted.Takeover(heap.get(), 32);
    EXPECT_EQ(adopted.Size(), 32u);
  }
  // The arena is untouched, and so is the heap buffer (ASan watches it).
  EXPECT_TRUE(EngineArenaIsFree());
}

// A request no block holds used to fail in an arena of fixed size.
TEST(GLMemTest, ALargerRequestAddsABlockWithinTheLimit) {
  // With a limit of 248, a request of 100 needs a block of 148, which fills the limit exactly,
  // while 101 needs one byte too many. In the last row the request plus 48 is 2^32, one more than
  // 32 bits can hold.
  struct Case {
    uint64_t limit;
    unsigned request;
    bool given;
  };
  // A 100-byte arena holds at most 52 bytes; more needs another block of 100
  // bytes or of the request and 48, whichever is larger, within the limit.
  const Case cases[] = {
      {0, 53, false},   {100, 53, false},  {200, 53, false},
      {201, 53, true},  {248, 100, true},  {248, 101, false},
      {UINT64_MAX, UINT32_MAX - 47, false},  // a block past 32-bit offsets
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limit << " " << c.request);
    ASSERT_EQ(GLMem::Init(100, c.limit), 1);
    uint8_t* buffer = GLMem::GetBuf(c.request);
    EXPECT_EQ(buffer != nullptr, c.given);
    if (buffer) {
      buffer[c.request - 1] = 1;  // ASan watches the end of the block
      EXPECT_EQ(RefCount(buffer), 1);
    }
    GLMem::ReBuf(buffer);
    GLMem::UnInit();
  }
}

TEST(GLMemTest, AnAddedBlockServesLaterBuffersAndGoesBackWithItsLast) {
  const ArenaScope arena(100, 200);
  uint8_t* held = GLMem::GetBuf(52);  // the first block is full
  uint8_t* first = GLMem::GetBuf(30);
  // Uses up the added block exactly: 64 bytes are free at first, the first buffer takes 30 + 12,
  // and the remaining 22 are 10 + 12.
  uint8_t* second = GLMem::GetBuf(10);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(second, first + 30 + 12) << "first fit in the added block, behind the first buffer";
  GLMem::ReBuf(first);
  EXPECT_EQ(GLMem::GetBuf(52), nullptr) << "the block stays while a buffer is out, so no other fits";
  GLMem::ReBuf(second);
  uint8_t* again = GLMem::GetBuf(52);
  EXPECT_NE(again, nullptr) << "the emptied block went back, so a new one fits the limit";
  GLMem::ReBuf(again);
  GLMem::ReBuf(held);
}

TEST(GLMemTest, ReferencesOfAnAddedBlocksBufferKeepItsBlock) {
  // The limit covers the first 100 bytes and one block of 100 + 48, so a later GetBuf(100) can
  // succeed only after the earlier added block went back.
  const ArenaScope arena(100, 248);
  const MemSlice held(52);
  auto body = std::make_unique<MemSlice>(100);
  ASSERT_FALSE(body->IsEmpty());
  MemSlice copy = *body;
  EXPECT_EQ(RefCount(copy.DataPtr()), 2);
  body.reset();
  EXPECT_EQ(RefCount(copy.DataPtr()), 1);
  EXPECT_EQ(GLMem::GetBuf(100), nullptr) << "the block stays with its holder";
  GLMem::AddRef(copy.DataPtr());
  GLMem::ReBuf(copy.DataPtr());
  EXPECT_EQ(RefCount(copy.DataPtr()), 1);
  copy.Dispose();
  uint8_t* again = GLMem::GetBuf(100);
  EXPECT_NE(again, nullptr);
  GLMem::ReBuf(again);
}

TEST(GLMemTest, UnInitWaitsForTheBuffersOfEveryBlock) {
  for (const bool addedBlockLast : {true, false}) {
    SCOPED_TRACE(addedBlockLast);
    ASSERT_EQ(GLMem::Init(100, 1000), 1);
    uint8_t* inFirst = GLMem::GetBuf(52);
    uint8_t* inAdded = GLMem::GetBuf(200);
    ASSERT_NE(inAdded, nullptr);
    inAdded[199] = 0x5A;
    GLMem::UnInit();
    EXPECT_EQ(GLMem::GetBuf(1), nullptr);

    GLMem::ReBuf(addedBlockLast ? inFirst : inAdded);
    EXPECT_EQ(GLMem::Init(100), 0) << "a buffer is still out";
    // In the other order this buffer has already been given back and must not be read.
    if (addedBlockLast)
      EXPECT_EQ(inAdded[199], 0x5A);
    GLMem::ReBuf(addedBlockLast ? inAdded : inFirst);
    EXPECT_EQ(GLMem::Init(100), 1);
    GLMem::UnInit();
  }
}

TEST(MemSliceTest, CopiesShareOneBlockUntilTheLastIsGone) {
  const ArenaScope arena;
  const uint8_t bytes[] = {1, 2, 3, 4};
  auto first = std::make_unique<MemSlice>(bytes, 4);
  MemSlice second;
  second = *first;
  EXPECT_EQ(second.DataPtr(), first->DataPtr());
  EXPECT_EQ(RefCount(second.DataPtr()), 2);
  // Self-assignment must neither lose nor add a reference.
  second = second;
  EXPECT_EQ(RefCount(second.DataPtr()), 2);

  first.reset();
  EXPECT_EQ(RefCount(second.DataPtr()), 1);
  EXPECT_EQ(second.DataPtr()[3], 4);
  EXPECT_EQ(GLMem::GetBuf(kLargestOfEngineArena), nullptr);
  second.Dispose();
  EXPECT_TRUE(second.IsEmpty());
  EXPECT_TRUE(EngineArenaIsFree());
}

TEST(MemSliceTest, HandoverLeavesASharingSliceValid) {
  const ArenaScope arena;
  MemSlice kept(8);
  MemSlice given = kept;
  given.Seek(3, 0);
  uint8_t* buffer = nullptr;
  unsigned length = 0;
  // Passes the slice's own reference to the caller, so the count stays 2 and the caller owes a
  // ReBuf. The length is the whole 8 bytes although the position stood at 3.
  given.Handover(buffer, length);

  EXPECT_TRUE(given.IsEmpty());
  EXPECT_EQ(given.GetCurPos(), 0);
  EXPECT_EQ(buffer, kept.DataPtr());
  EXPECT_EQ(length, 8u);
  EXPECT_EQ(RefCount(buffer), 2);
  kept.Dispose();
  EXPECT_EQ(RefCount(buffer), 1);
  GLMem::ReBuf(buffer);
  EXPECT_TRUE(EngineArenaIsFree());
}

TEST(MemSliceTest, AFullArenaLeavesTheSliceEmpty) {
  const ArenaScope arena(100);
  const uint8_t bytes[60] = {7};
  MemSlice slice(bytes, 60);
  EXPECT_TRUE(slice.IsEmpty());
  EXPECT_EQ(slice.Size(), 0u);
  slice.New(0);
  EXPECT_TRUE(slice.IsEmpty());
  // Fits only if the refused 60-byte request left nothing allocated, since 52 bytes are the most
  // this arena can give.
  slice.CpyFrom(bytes, 52);
  ASSERT_EQ(slice.Size(), 52u);
  EXPECT_EQ(slice.DataPtr()[0], 7);
}

// Origins 1 and 2 are the reverse of SEEK_CUR and SEEK_END in C, so those constants must not be
// passed. From the end, -2 gives 10 - 2 = 8; from the current position, -5 gives 4 - 5 = -1, which
// is refused.
TEST(MemSliceTest, SeekKeepsItsOwnOriginOrder) {
  const ArenaScope arena;
  struct Case {
    int32_t offset;
    unsigned from;  // 0 the start, 1 the end, 2 the current position
    int32_t position;
  };
  // From position 4 of a 10-byte slice; a target outside 0 to 10 changes nothing.
  const Case cases[] = {
      {-1, 0, 4}, {11, 0, 4}, {10, 0, 10}, {0, 0, 0},  {-2, 1, 8}, {1, 1, 4},
      {-10, 1, 0}, {3, 2, 7}, {-4, 2, 0},  {-5, 2, 4}, {1, 3, 4},
  };
  MemSlice slice(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " from " << c.from);
    slice.Seek(4, 0);
    slice.Seek(c.offset, c.from);
    EXPECT_EQ(slice.GetCurPos(), c.position);
    EXPECT_EQ(slice.Size(), 10u - static_cast<unsigned>(c.position));
  }
  slice.SeekToEnd();
  EXPECT_EQ(slice.Size(), 0u);
  slice.SeekToBegin();
  EXPECT_EQ(slice.Size(), 10u);
}

}  // namespace
