/*
 * Encodes 16-bit samples as an Ogg Vorbis stream in memory, puts a .voi header before such a
 * stream, and moves byte vectors to and from host files. In the encoder, samples go through
 * libvorbis analysis into packets, packets into an ogg stream, and finished pages into the result
 * vector.
 */
#include "sound_voi_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

namespace soundtools {
namespace {

constexpr int kSerial = 0x4D46;  // fixed, so that output is reproducible
constexpr long kFramesPerBlock = 1024;

void AppendPage(const ogg_page& page, std::vector<uint8_t>* out) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate,
                                     float quality) {
  std::vector<uint8_t> out;
  if (channels < 1 || rate <= 0) return out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerial);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  // Vorbis needs these three header packets first and in this order. The flush below then ends
  // their page, so that audio starts on a new one.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, &out);

  // An incomplete last frame is dropped: 5 samples in 2 channels make 2 frames.
  const long frames = static_cast<long>(samples.size()) / channels;
  long done = 0;
  bool ended = false;
  while (!ended) {
    const long n = frames - done < kFramesPerBlock ? frames - done : kFramesPerBlock;
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (long f = 0; f < n; ++f) {
        for (int c = 0; c < channels; ++c) {
          // Scales to the float range libvorbis expects: -32768 becomes -1.0.
          buffer[c][f] = samples[static_cast<size_t>(done + f) * channels + c] / 32768.0f;
        }
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    } else {
      // Writing 0 frames makes libvorbis release its last blocks. 2500 frames are written as 1024,
      // 1024, 452 and then 0.
      vorbis_analysis_wrote(&dsp, 0);  // end of stream
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (!ended && ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, &out);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // Once the end is marked, leftover packets are forced out and the loop stops even if no page
    // carried the end flag.
    if (n <= 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, &out);
      ended = true;
    }
  }

  // info is cleared last because the dsp state refers to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::vector<uint8_t> MakeVoi(const std::vector<uint8_t>& ogg, int extra) {
  std::vector<uint8_t> out(32, 0);
  // A negative count is stored as two's complement, -2 as 0xFE, and the filler loop then adds
  // nothing.
  out[30] = static_cast<uint8_t>(static_cast<int8_t>(extra));
  for (int i = 0; i < extra; ++i) out.push_back(static_cast<uint8_t>(0xA5));
  out.insert(out.end(), ogg.begin(), ogg.end());
  return out;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed even after a short write, and a failing close counts too, since buffered
  // bytes may only reach the disk there.
  return std::fclose(f) == 0 && ok;
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>* bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  bytes->clear();
  unsigned char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
  // fread returns 0 both at the end and on an error; ferror tells them apart.
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

}  // namespace soundtools
