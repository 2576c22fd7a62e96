#pragma once
// The K-line queries of the stand-in (t=8), answered from the day files of its
// data folder (KLineFiles) in K-line packets:
//   st=0&mf=V           the K-line index (security id, version, size) as a
//                       whole file; an empty body when V is its current version
//   st=1&code=C&v=V&s=S the day file of C: the bars after S when V is the
//                       file's version and S a length of head and whole bars
//                       that the file reaches, else the whole file
// Packets are zlib-compressed unless compression is switched off; the packets
// last built for each file are kept while its content stays the same, since
// compressing a long file takes longer than the client's whole work. A security
// without a valid file is answered 404, a query without st or with a bad
// number 400; parameter names count in any case.
//
// Faults, one per query type, are played on purpose until cleared or for a
// number of queries. Thread-safe.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr int kKLineServiceType = 8;

// The query types, by their st value.
enum class KLineQuery { kIndex = 0, kFile = 1 };

enum class KLineFault {
  kNone,
  kHeadOnly,         // an 8-byte packet: no data
  kSevenBytes,       // a 7-byte packet
  kLengthOneOff,     // the packet's totalLength is one more than its length
  kCorruptStream,    // compressed, and the zlib stream does not decompress
  kUnpackedTooLong,  // compressed, and unpackedLength is 48 more than the data
  kNotFound,         // status 404
  kNoAnswer,         // the connection closes without an answer
};

class KLineService {
 public:
  explicit KLineService(const std::string& dataFolder);

  ScriptedAnswer Answer(const Query& query);

  // The fault for the next `times` queries of the type (0: until cleared).
  void SetFault(KLineQuery query, KLineFault fault, int times = 0);
  void SetCompression(bool compress);
  // No faults, compression on.
  void Clear();

 private:
  friend bool ControlKLines(const Query&, KLineService&, std::string&);

  ScriptedAnswer IndexAnswer(int32_t heldVersion, bool compress);
  ScriptedAnswer FileAnswer(int32_t securityId, int32_t version, int64_t size, bool compress);
  // The packet of the file's data from `from` (0: the whole file), built or kept.
  std::string FilePacket(int32_t securityId, const std::string& file, size_t from, bool compress);

  struct Built {
    std::string file;
    std::string packet;
  };

  const std::string m_folder;
  std::mutex m_lock;  // m_built
  std::map<std::tuple<int32_t, size_t, bool>, Built> m_built;  // by security, from, compression
  FaultSwitches<KLineFault> m_faults;
  std::atomic<bool> m_compress{true};
};

// Sets the service from the query of a control request (POST /_control/kline):
// "st=1&fault=zlib&times=1", "compress=0", "clear=1". Fault names: none,
// head, seven, length, zlib, unpacked, 404, drop. False, with the reason, for
// anything else.
bool ControlKLines(const Query& query, KLineService& service, std::string& error);

}  // namespace Qn::Services
