#pragma once
// The heads of the files the update services keep current: every ex-file
// starts with blk_QnExFile_FileHead, every daily K-line file with
// blk_KLine_File_Header. The services compare them with their indexes and
// rewrite the version stamps when they append; the readers skip them.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct blk_QnExFile_FileHead {
  int32_t version;    // compared with the per-kind index entry; replaced on append
  int32_t revision;   // likewise
  int32_t structId;   // record structure; a mismatch means the whole file is fetched again
  uint8_t reserved[8];  // kept as it is on append
};

struct blk_KLine_File_Header {
  int32_t headLength;  // 32
  int32_t reserved1;
  int32_t reserved2;
  int32_t recordSize;   // 48 for the bars the K-line service appends
  int32_t recordCount;  // raised by (appended bytes / 48) on append
  int32_t reserved3;
  int32_t reserved4;
  int32_t version;  // compared with the K-line index entry
};

#pragma pack(pop)

static_assert(sizeof(blk_QnExFile_FileHead) == 20);
static_assert(offsetof(blk_QnExFile_FileHead, revision) == 4);
static_assert(offsetof(blk_QnExFile_FileHead, structId) == 8);
static_assert(offsetof(blk_QnExFile_FileHead, reserved) == 12);
static_assert(sizeof(blk_KLine_File_Header) == 32);
static_assert(offsetof(blk_KLine_File_Header, recordSize) == 12);
static_assert(offsetof(blk_KLine_File_Header, recordCount) == 16);
static_assert(offsetof(blk_KLine_File_Header, version) == 28);

namespace Qn::Drive::Engine {

constexpr int32_t kKLineBarSize = 48;

// The head of an ex-file of that many bytes; false when it is shorter than a
// head (such a file counts as having none).
bool ReadExFileHead(const uint8_t* data, size_t length, blk_QnExFile_FileHead& head);

// A K-line file is valid when it holds a head whose headLength is 32 and
// whose recordCount x recordSize + 32 is exactly its length, both fields not
// negative (computed in 64 bits, so no count can wrap into a match).
bool IsValidKLineFile(const uint8_t* data, size_t length);
// The head of a valid K-line file; false for any other.
bool ReadKLineFileHead(const uint8_t* data, size_t length, blk_KLine_File_Header& head);

}  // namespace Qn::Drive::Engine
