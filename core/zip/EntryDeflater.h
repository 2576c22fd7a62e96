#pragma once
// The raw deflate stream through which a zip object compresses the files it
// adds, at the settings minizip uses for its own entries (default level, no
// zlib header), so the archive's bytes are the same. Made once and reset for
// each entry: minizip makes and frees zlib's state (about 270 KB) per entry,
// and the heap handed back to the system each time cost several times the
// compression of a small file.
#include <minizip/zip.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace MorLib::Compress {

class EntryDeflater {
 public:
  // Opens the archive's entry raw with the internal file attributes given.
  using OpenEntry = std::function<bool(uLong internalAttributes)>;

  EntryDeflater() = default;
  ~EntryDeflater();
  EntryDeflater(const EntryDeflater&) = delete;
  EntryDeflater& operator=(const EntryDeflater&) = delete;

  // Starts a stream into an entry of the archive, opened just before its
  // first bytes: by then zlib has guessed whether the data is text, which
  // minizip marks in the entry's internal attributes. False when zlib cannot
  // make its state.
  bool Start(zipFile zip, OpenEntry open);
  // Compresses the bytes into the entry.
  bool Write(const void* data, uInt size);
  // Ends the stream and closes the entry with the size and CRC of the bytes written.
  bool Close();

 private:
  bool Deflate(const void* data, uInt size, int flush);
  bool Output(uInt size);

  z_stream m_stream = {};
  bool m_made = false;
  std::vector<Bytef> m_out;
  zipFile m_zip = nullptr;
  OpenEntry m_open;
  bool m_opened = false;
  uLong m_crc = 0;
  uint64_t m_size = 0;
};

}  // namespace MorLib::Compress
