#include "core/zip/EntryDeflater.h"

#include <utility>

namespace MorLib::Compress {

namespace {

constexpr size_t kOutputSize = 1 << 16;

}  // namespace

EntryDeflater::~EntryDeflater() {
  if (m_made)
    deflateEnd(&m_stream);
}

bool EntryDeflater::Start(zipFile zip, OpenEntry open) {
  if (m_made) {
    if (deflateReset(&m_stream) != Z_OK)
      return false;
  } else {
    if (deflateInit2(&m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      return false;
    m_made = true;
    m_out.resize(kOutputSize);
  }
  m_zip = zip;
  m_open = std::move(open);
  m_opened = false;
  m_crc = crc32(0, nullptr, 0);
  m_size = 0;
  return true;
}

bool EntryDeflater::Write(const void* data, uInt size) {
  m_crc = crc32(m_crc, static_cast<const Bytef*>(data), size);
  m_size += size;
  return Deflate(data, size, Z_NO_FLUSH);
}

bool EntryDeflater::Close() {
  // Finishing writes at least an empty block, so the entry is open unless opening failed.
  const bool finished = Deflate(nullptr, 0, Z_FINISH);
  m_open = nullptr;
  return m_opened && zipCloseFileInZipRaw64(m_zip, m_size, m_crc) == ZIP_OK && finished;
}

bool EntryDeflater::Deflate(const void* data, uInt size, int flush) {
  m_stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
  m_stream.avail_in = size;
  for (;;) {
    m_stream.next_out = m_out.data();
    m_stream.avail_out = static_cast<uInt>(m_out.size());
    const int result = deflate(&m_stream, flush);
    if (result == Z_STREAM_ERROR || !Output(static_cast<uInt>(m_out.size() - m_stream.avail_out)))
      return false;
    // Room left in the output means deflate took all the input it was given.
    if (flush == Z_FINISH ? result == Z_STREAM_END : m_stream.avail_out != 0)
      return true;
  }
}

// Writes the first size bytes of the output, opening the entry before its first.
bool EntryDeflater::Output(uInt size) {
  if (size == 0)
    return true;
  if (!m_opened) {
    if (!m_open(m_stream.data_type == Z_TEXT ? 1 : 0))
      return false;
    m_opened = true;
  }
  return zipWriteInFileInZip(m_zip, m_out.data(), size) == ZIP_OK;
}

}  // namespace MorLib::Compress
