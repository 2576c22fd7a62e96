/*
 * Grows a reusable byte block and reports lack of memory as the library's own exception.
 */
#include "core/zip/CopyBuffer.h"

#include <new>

#include "core/base/Exception.h"

namespace MorLib::Compress {

void CopyBuffer::Reserve(int32_t size) {
  if (Capacity() >= size)
    return;
  try {
    // The old bytes are not carried over.
    std::vector<BYTE> block(static_cast<size_t>(size));
    m_block.swap(block);
  } catch (const std::bad_alloc&) {
    throw Exception(CString(u"内存空间不足！"));
  }
}

}  // namespace MorLib::Compress
