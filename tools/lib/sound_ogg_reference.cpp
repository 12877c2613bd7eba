/*
 * Decodes a complete Ogg Vorbis stream by giving libvorbisfile read, seek and tell callbacks over
 * a cursor into the caller's vector. ok becomes true only when decoding reaches the end without an
 * error, so it must be checked before pcm is used: after a failure pcm may still hold the part
 * decoded so far.
 */
#include "sound_ogg_reference.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

namespace soundtools {
namespace {

struct Memory {
  const std::vector<uint8_t>* bytes;
  size_t pos;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  const size_t left = m->bytes->size() - m->pos;
  // The request is cut to the bytes left, so a read at the end returns 0, which libvorbisfile
  // takes as end of data.
  size_t n = size * count;
  if (n > left) n = left;
  if (n > 0) std::memcpy(out, m->bytes->data() + m->pos, n);
  m->pos += n;
  return size == 0 ? 0 : n / size;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                                                                       : static_cast<ogg_int64_t>(m->bytes->size());
  const ogg_int64_t at = base + offset;
  if (at < 0 || at > static_cast<ogg_int64_t>(m->bytes->size())) return -1;
  m->pos = static_cast<size_t>(at);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->pos); }

}  // namespace

ReferenceDecode DecodeOggReference(const std::vector<uint8_t>& ogg) {
  ReferenceDecode out;
  Memory memory{&ogg, 0};
  OggVorbis_File vf;
  // With no close callback the vector stays the caller's; ov_clear only frees decoder state.
  const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) < 0) return out;
  const vorbis_info* info = ov_info(&vf, -1);
  out.channels = info->channels;
  out.rate = info->rate;
  char chunk[4096];
  for (;;) {
    int bitstream = 0;
    // n counts bytes, not samples, and may be less than the chunk.
    const long n = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &bitstream);
    if (n == 0) break;
    if (n < 0) {
      ov_clear(&vf);
      return out;
    }
    out.pcm.insert(out.pcm.end(), chunk, chunk + n);
  }
  ov_clear(&vf);
  out.ok = true;
  return out;
}

}  // namespace soundtools
