/*
 * Decodes a .voi file into a WAVE image in memory by giving vorbisfile a view of the file that
 * begins at the Ogg stream instead of at byte 0. DecodeVoiToWave works out the stream's start from
 * the header and passes the open file to OpenOggAt, whose callbacks shift offsets by that start.
 * Once the open succeeds, ov_clear closes the file through CloseSource; before that, closing it is
 * the caller's job. Samples are decoded behind room left for the WAVE header, which is written
 * last, when their size is known.
 */
#include "sound/VoiDecoder.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/files.h"
#include "sound/OggOpen.h"
#include "sound/SoundFileLimit.h"

namespace {

// The decoder's view of a file: offsets are counted from the stream's start.
struct StreamSource {
  FILE* file;
  long start;
};

size_t ReadSource(void* out, size_t size, size_t count, void* source) {
  return std::fread(out, size, count, static_cast<StreamSource*>(source)->file);
}

int SeekSource(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<StreamSource*>(source);
  // Only an absolute offset needs the shift; SEEK_CUR and SEEK_END count from points that are the
  // same in both views.
  if (whence == SEEK_SET) offset += s->start;
  return std::fseek(s->file, static_cast<long>(offset), whence);
}

long TellSource(void* source) {
  auto* s = static_cast<StreamSource*>(source);
  const long at = std::ftell(s->file);
  // A failed ftell is passed on unshifted, still negative. With a start of 32, file position 132
  // is reported as 100.
  return at < 0 ? at : at - s->start;
}

int CloseSource(void* source) {
  auto* s = static_cast<StreamSource*>(source);
  const int result = std::fclose(s->file);
  delete s;
  return result;
}

void PutLe16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void PutLe32(uint8_t* p, uint32_t v) {
  PutLe16(p, v & 0xFFFF);
  PutLe16(p + 2, v >> 16);
}

void WriteWaveHeader(uint8_t* image, int channels, long rate, int bytesPerSample, uint32_t pcmBytes) {
  std::memcpy(image, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 46 + pcmBytes - 8.
  PutLe32(image + 4, 38 + pcmBytes);
  std::memcpy(image + 8, "WAVEfmt ", 8);
  PutLe32(image + 16, 18);
  PutLe16(image + 20, 1);
  PutLe16(image + 22, static_cast<uint32_t>(channels));
  PutLe32(image + 24, static_cast<uint32_t>(rate));
  PutLe32(image + 28, static_cast<uint32_t>(rate * channels * bytesPerSample));
  PutLe16(image + 32, static_cast<uint32_t>(channels * bytesPerSample));
  PutLe16(image + 34, static_cast<uint32_t>(8 * bytesPerSample));
  PutLe16(image + 36, 18);
  std::memcpy(image + 38, "data", 4);
  PutLe32(image + 42, pcmBytes);
}

}  // namespace

// On a negative result the file is still open and still the caller's to close.
int OpenOggAt(FILE* file, long start, OggVorbis_File* vf) {
  auto* source = new (std::nothrow) StreamSource{file, start};
  if (source == nullptr || std::fseek(file, start, SEEK_SET) != 0) {
    delete source;
    return OV_EREAD;
  }
  const ov_callbacks callbacks{ReadSource, SeekSource, CloseSource, TellSource};
  const int result = ov_open_callbacks(source, vf, nullptr, 0, callbacks);
  // On failure the decoder has let go of the source without closing it.
  if (result < 0) delete source;
  return result;
}

int DecodeVoiToWave(const char* path, int bytesPerSample, uint8_t** image) {
  const int w = bytesPerSample;
  if (w != 1 && w != 2) {
    std::fprintf(stderr, "word is error");
    return -1;
  }
  FILE* file = plat::OpenFile(path, "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "Open Error : %s", path);
    return -1;
  }
  // A header cut short, a count that points before the file, or a file
  // too large to be a sound, is no stream.
  uint8_t header[kVoiHeaderBytes];
  const bool headerRead = SoundFileFits(file) && std::fread(header, 1, sizeof header, file) == sizeof header;
  // The count is signed: 0xFE is -2 and puts the stream at 30, while 0x80 is -128 and gives -96,
  // which is refused below.
  const long start = kVoiHeaderBytes + static_cast<int8_t>(header[30]);
  OggVorbis_File vf;
  if (!headerRead || start < 0 || OpenOggAt(file, start, &vf) < 0) {
    std::fprintf(stderr, "Input does not appear to be an Ogg bitstream.\n");
    std::fclose(file);
    return -1;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  if (info == nullptr) {
    std::fprintf(stderr, "Get Info Error\n");
    ov_clear(&vf);
    return -1;
  }
  // The room is the announced sample count, checked before it is trusted.
  const int64_t frames = ov_pcm_total(&vf, -1);
  // One second of 16-bit stereo at 44100 Hz needs 44100 * 2 * 2 = 176400 bytes. A negative total
  // is an error code and becomes -1, so nothing is allocated.
  const int64_t capacity = frames >= 0 ? frames * info->channels * w : -1;
  uint8_t* out = nullptr;
  if (capacity >= 0 && capacity <= kMaxWaveImagePcmBytes) {
    out = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(capacity) + kWaveImageHeaderBytes));
  }
  if (out == nullptr) {
    std::fprintf(stderr, "malloc Error\n");
    ov_clear(&vf);
    return -1;
  }
  // 8-bit samples are asked for unsigned, as 8-bit WAVE data is.
  const int sgned = w == 2 ? 1 : 0;
  int64_t count = 0;
  for (;;) {
    int bitstream = 0;
    // The length passed is the room still left, so a stream longer than announced cannot write
    // past the buffer.
    const long n = ov_read(&vf, reinterpret_cast<char*>(out + kWaveImageHeaderBytes + count),
                           static_cast<int>(capacity - count), 0, w, sgned, &bitstream);
    if (n == 0) break;
    if (n < 0) {
      std::free(out);
      ov_clear(&vf);
      std::fprintf(stderr, "Decode Error\n");
      return -1;
    }
    count += n;
  }
  // info belongs to vf, so the header has to be written before ov_clear. It carries the bytes
  // really decoded, not the announced capacity.
  WriteWaveHeader(out, info->channels, info->rate, w, static_cast<uint32_t>(count));
  ov_clear(&vf);
  *image = out;
  return static_cast<int>(kWaveImageHeaderBytes + count);
}

void FreeVoiWave(uint8_t** image) {
  std::free(*image);
  *image = nullptr;
}
