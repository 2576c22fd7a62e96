#pragma once
// A security's ex-dividend events (data kind 7): built from its block of the
// divided file, completed from its hint file, and their price adjustment.
#include <cstdint>

#include "data/datafile/DataFile.h"
#include "data/records/CorporateActionRecords.h"
#include "driver/engine/FileHeads.h"

namespace Qn::Data {

using ExdividendEvents = DataFile<blk_QnExFile_FileHead, ExdividendData>;
using ExdividendHints = DataFile<blk_QnExFile_FileHead, ExdividendDataHint>;

// The ex-file folder of the hint files (file number: the security id).
inline constexpr int32_t kExdividendHintFolder = 30060;

// Replaces the events with the block's `count` delivered events (mark 0, no
// description) and builds the key map. False, the events untouched, when
// `bytes` is not count x 20; false, the events cleared, when the array
// cannot be had.
bool FillExdividendData(ExdividendEvents& events, const void* block, int32_t count, int32_t bytes);

// Makes `to` a copy of the loaded events `from`, with its key map; false
// when `from` is not loaded or the array cannot be had.
bool CopyExdividendData(const ExdividendEvents& from, ExdividendEvents& to);

// Copies each hint's mark and description into the event of exactly its
// date (hints in file order; a hint without its event is passed over).
// Answers how many hints there were.
int32_t ApplyExdividendHints(ExdividendEvents& events, ExdividendHints& hints);

// Loads the security's hint file through the data engine and applies it;
// true when the file held hints (the merge is then done for good).
bool MergeExdividendHints(ExdividendEvents& events, int32_t securityId);

// The event's price factor: reference / price before forward (for prices
// before the event), its inverse backward; 1 unless both prices are positive.
double ExdividendFactor(const ExdividendData& event, bool forward);

}  // namespace Qn::Data
