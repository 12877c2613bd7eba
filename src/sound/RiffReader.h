// A RIFF reader over bytes in memory, in the manner of the multimedia I/O
// chunk calls: descend into a chunk, read from it, ascend out of it, and
// search for a RIFF form or a chunk inside a parent.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t FourCC(const char (&code)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24;
}

struct RiffChunk {
  uint32_t id = 0;
  uint32_t size = 0;        // as declared; includes the form type of RIFF and LIST chunks
  uint32_t formType = 0;    // RIFF and LIST chunks only
  size_t dataOffset = 0;    // where the chunk's data starts (the form type for RIFF and LIST)
};

class RiffReader {
 public:
  RiffReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  // From the current position, the next "RIFF" chunk of the given form type;
  // the position is then just after its form type.
  bool FindRiff(uint32_t formType, RiffChunk* out);
  // The chunk at the current position, whatever its identifier; the position
  // is then at its data (after the form type for RIFF and LIST chunks).
  bool Descend(RiffChunk* out);
  // From the current position, the chunk with the given identifier inside
  // parent; the position is then at its data.
  bool FindChunk(uint32_t id, const RiffChunk& parent, RiffChunk* out);
  // Moves to the end of chunk (its data padded to an even size).
  void Ascend(const RiffChunk& chunk);
  // Copies at most n bytes from the current position, not limited to the
  // current chunk; returns the count copied.
  size_t Read(void* out, size_t n);
  size_t Remaining() const { return m_size - m_pos; }

 private:
  // The end of a chunk's padded data, which may lie past the end of the bytes.
  static uint64_t EndOf(const RiffChunk& chunk);

  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};
