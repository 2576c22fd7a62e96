#pragma once
// The faults the stand-in's quote service plays on purpose: replies a client
// must refuse or must recover from.
namespace Qn::Services {

enum class QuoteFault {
  kNone,
  kShortQuote,       // quote replies cut to 200 bytes
  kOtherDay,         // quote records stamped the day before
  kShortBook,        // a book of 79 bytes
  kRatioRemainder,   // cp2 records of 45 bytes unpacked
  kDealsCountOver,   // a deals head that counts one record more than it holds
  kWrongEcho,        // a minute reply whose first slot is one past the one asked
  kShortBar,         // a minute reply whose last bar lacks a byte
  kNoClose,          // minute bars with a close of 0
  // Quote matrix replies:
  kDeltaFirst,       // a delta whatever version was asked (on zero rows when it is unknown)
  kWrongLength,      // a delta whose length field is one more than its payload
  kElevenColumns,    // a delta whose column count is 11
  kOutsideCell,      // a delta with a cell of column 13
  kExtraRow,         // a full matrix with one row more than the daily list
  kMatrixOtherDay,   // a full matrix dated the day before
  kBadStream,        // a full matrix whose zlib stream is damaged
  // Daily list replies:
  kListByteOver,     // a list one byte longer than its entries and suffixes
};

}  // namespace Qn::Services
