/*
 * Walks RIFF chunks by moving one position through a byte array it does not own. The searches
 * descend into a chunk and, if it does not match, ascend past it, so nested chunks are skipped
 * unseen. The position never passes the end, which keeps Remaining from wrapping.
 */
#include "sound/RiffReader.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

// Summed in 64 bits so that a huge declared size cannot wrap; data at 20 with size 5 ends at 26.
uint64_t RiffReader::EndOf(const RiffChunk& chunk) {
  return static_cast<uint64_t>(chunk.dataOffset) + chunk.size + (chunk.size & 1u);
}

bool RiffReader::Descend(RiffChunk* out) {
  if (Remaining() < 8) return false;
  RiffChunk c;
  c.id = ReadLe32(m_data + m_pos);
  c.size = ReadLe32(m_data + m_pos + 4);
  size_t pos = m_pos + 8;
  c.dataOffset = pos;
  if (c.id == FourCC("RIFF") || c.id == FourCC("LIST")) {
    if (m_size - pos < 4) return false;
    c.formType = ReadLe32(m_data + pos);
    pos += 4;
  }
  m_pos = pos;
  *out = c;
  return true;
}

void RiffReader::Ascend(const RiffChunk& chunk) {
  m_pos = static_cast<size_t>(std::min<uint64_t>(EndOf(chunk), m_size));
}

bool RiffReader::FindRiff(uint32_t formType, RiffChunk* out) {
  RiffChunk c;
  while (Descend(&c)) {
    if (c.id == FourCC("RIFF") && c.formType == formType) {
      *out = c;
      return true;
    }
    Ascend(c);
  }
  return false;
}

bool RiffReader::FindChunk(uint32_t id, const RiffChunk& parent, RiffChunk* out) {
  const uint64_t end = EndOf(parent);
  RiffChunk c;
  // Only the chunk's start is held to the parent; its declared size may exceed the bytes left, so
  // callers check Remaining.
  while (m_pos < end && Descend(&c)) {
    if (c.id == id) {
      *out = c;
      return true;
    }
    Ascend(c);
  }
  return false;
}

size_t RiffReader::Read(void* out, size_t n) {
  const size_t count = std::min(n, Remaining());
  if (count > 0) std::memcpy(out, m_data + m_pos, count);
  m_pos += count;
  return count;
}
