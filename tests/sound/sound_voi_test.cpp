// Whole-file decoding of .voi files into WAVE images.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sound/VoiDecoder.h"
#include "sound_ogg_reference.h"
#include "sound_tone.h"
#include "sound_voi_writer.h"
#include "support/temp_dir.h"

namespace {

using soundtools::DecodeOggReference;
using soundtools::EncodeOggVorbis;
using soundtools::MakeVoi;
using soundtools::ToneSamples;

// The cast on the top byte keeps the shift unsigned; as an int, a value of 0x80 or more there
// would run into the sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

class VoiDecodeTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    // Make creates the file empty and returns its full path; WriteBytes then fills it. A name used
    // twice in one test simply replaces the earlier file. The check below is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    const std::string path = m_dir.Make(name);
    EXPECT_TRUE(soundtools::WriteBytes(path, bytes));
    return path;
  }
  // Decodes and returns stderr's text.
  std::string Decode(const std::string& path, int w, int* size, uint8_t** image) {
    ::testing::internal::CaptureStderr();
    *size = DecodeVoiToWave(path.c_str(), w, image);
    // GoogleTest allows one stderr capture at a time, so this call must always follow the capture
    // begun above, whether or not the decoding worked.
    return ::testing::internal::GetCapturedStderr();
  }
  // Deleted with the fixture, so the paths from Write are good until the end of the test.
  testing_support::TempDir m_dir;
};

TEST_F(VoiDecodeTest, ShortAndLongStreamsDecodeToTheReferenceWhateverTheHeaderCount) {
  // Streams under about 1.5 s are the ones that come out empty when the
  // file is positioned before the decoder opens it.
  for (double seconds : {0.1, 0.7, 1.4, 3.0}) {
    for (int channels : {1, 2}) {
      // The length is in frames: 0.1 s gives 4410 for one channel as well as for two.
      const auto ogg = EncodeOggVorbis(ToneSamples(static_cast<long>(seconds * 44100), channels, 44100, 440, 12000),
                                       channels, 44100);
      const auto reference = DecodeOggReference(ogg);
      ASSERT_TRUE(reference.ok);
      // Uses the same truncating product as the encoding call, so both sides agree on the frame
      // count. Samples are 16-bit: 3.0 s in stereo is 132300 * 2 * 2 = 529200 bytes.
      ASSERT_EQ(reference.pcm.size(), static_cast<size_t>(seconds * 44100) * channels * 2);
      // Only the argument for the header count varies; the Ogg data is the same each time and so
      // must be the result.
      for (int extra : {0, 16, -2}) {
        SCOPED_TRACE(testing::Message() << seconds << " s, " << channels << " ch, n " << extra);
        const std::string path = Write("t.voi", MakeVoi(ogg, extra));
        uint8_t* image = nullptr;
        int size = 0;
        EXPECT_EQ(Decode(path, 2, &size, &image), "");
        // The image is a 46-byte header followed by the samples. A wrong size has to stop the test
        // here, because the comparison below reads that many bytes from the image.
        ASSERT_EQ(size, static_cast<int>(46 + reference.pcm.size()));
        EXPECT_EQ(std::memcmp(image + 46, reference.pcm.data(), reference.pcm.size()), 0);
        // The RIFF size leaves out its own tag and size field (8 bytes), the data size the whole
        // header. For 0.1 s in mono the image has 8866 bytes, and the fields hold 8858 and 8820.
        EXPECT_EQ(Le32(image + 4), static_cast<uint32_t>(size - 8));
        EXPECT_EQ(Le32(image + 42), static_cast<uint32_t>(size - 46));
        // Takes the pointer's address, as it must also reset the caller's pointer to null.
        FreeVoiWave(&image);
        EXPECT_EQ(image, nullptr);
      }
    }
  }
}

TEST_F(VoiDecodeTest, HeaderOfAMonoStream) {
  const auto ogg = EncodeOggVorbis(ToneSamples(2205, 1, 22050, 300, 8000), 1, 22050);
  uint8_t* image = nullptr;
  int size = 0;
  Decode(Write("m.voi", MakeVoi(ogg)), 2, &size, &image);
  // 2205 frames of one 16-bit channel are 4410 bytes, so the image has 4456.
  ASSERT_EQ(size, 46 + 2205 * 2);
  EXPECT_EQ(std::memcmp(image, "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(image + 8, "WAVEfmt ", 8), 0);
  // With a format chunk of 18 bytes the data tag comes at 12 + 8 + 18 = 38 and the samples at 46.
  EXPECT_EQ(Le32(image + 16), 18u);
  EXPECT_EQ(Le16(image + 20), 1);       // PCM
  EXPECT_EQ(Le16(image + 22), 1);       // channels
  EXPECT_EQ(Le32(image + 24), 22050u);  // rate
  // Rate times block alignment: 22050 * 2.
  EXPECT_EQ(Le32(image + 28), 44100u);  // bytes per second
  EXPECT_EQ(Le16(image + 32), 2);       // block alignment
  EXPECT_EQ(Le16(image + 34), 16);      // bits
  EXPECT_EQ(Le16(image + 36), 18);
  EXPECT_EQ(std::memcmp(image + 38, "data", 4), 0);
  FreeVoiWave(&image);

  // One byte per sample: unsigned 8-bit samples, as 8-bit WAVE data is.
  Decode(Write("m.voi", MakeVoi(ogg)), 1, &size, &image);
  // Stops on a wrong size, since the loop below reads every byte up to it.
  ASSERT_EQ(size, 46 + 2205);
  EXPECT_EQ(Le16(image + 32), 1);
  EXPECT_EQ(Le16(image + 34), 8);
  // A tone of amplitude 8000 (31 in 8 bits) swings around 128; signed
  // samples would swing around 0 and wrap to 225..255.
  int low = 255, high = 0;
  // The extremes start reversed, so the first sample replaces both.
  for (int i = 46; i < size; ++i) {
    low = std::min<int>(low, image[i]);
    high = std::max<int>(high, image[i]);
  }
  // The tone should span about 97 to 159. The outer limits, 88 and 168, leave room for the loss of
  // the encoding; the inner ones, 108 and 148, reject silence or a tone that is far too quiet.
  EXPECT_GT(low, 128 - 40);
  EXPECT_LT(high, 128 + 40);
  EXPECT_LT(low, 128 - 20);
  EXPECT_GT(high, 128 + 20);
  FreeVoiWave(&image);
}

TEST_F(VoiDecodeTest, AStreamOfNoSamplesGivesTheBareHeader) {
  const auto ogg = EncodeOggVorbis({}, 2, 44100);
  uint8_t* image = nullptr;
  int size = 0;
  EXPECT_EQ(Decode(Write("z.voi", MakeVoi(ogg)), 2, &size, &image), "");
  ASSERT_EQ(size, 46);
  // With no samples the RIFF size is the rest of the header, 46 - 8 = 38. An empty stream is thus
  // a success and still has an image to free.
  EXPECT_EQ(Le32(image + 4), 38u);
  EXPECT_EQ(Le32(image + 42), 0u);
  FreeVoiWave(&image);
}

TEST_F(VoiDecodeTest, FailuresLeaveTheirMessageAndNothingAllocated) {
  const auto ogg = EncodeOggVorbis(ToneSamples(44100 * 3, 2, 44100, 440, 12000), 2, 44100);
  std::vector<uint8_t> garbage(4000, 0x5A);
  // A damaged page in the middle of a stream of many pages: a hole.
  std::vector<uint8_t> corrupt =
      MakeVoi(EncodeOggVorbis(ToneSamples(44100 * 3, 2, 44100, 440, 12000), 2, 44100, 1.0f));
  // Flipping all the bits changes the byte whatever its value was.
  corrupt[corrupt.size() / 2] ^= 0xFF;
  std::vector<uint8_t> beforeTheFile = MakeVoi(ogg);
  // The cast stores 0xD8, the low byte of -40; the rest of the file stays as MakeVoi built it.
  beforeTheFile[30] = static_cast<uint8_t>(-40);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int w;
    std::string message;
  };
  const Case cases[] = {
      {"garbage", MakeVoi(garbage), 2, "Input does not appear to be an Ogg bitstream.\n"},
      {"short header", std::vector<uint8_t>(20, 0), 2, "Input does not appear to be an Ogg bitstream.\n"},
      {"count before the file", beforeTheFile, 2, "Input does not appear to be an Ogg bitstream.\n"},
      {"corrupt pages", corrupt, 2, "Decode Error\n"},
      {"word size", MakeVoi(ogg), 3, "word is error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A non-null marker that the decoder did not allocate: a failing call that stored null or a
    // buffer would show up below. It must never be passed to FreeVoiWave.
    uint8_t* image = reinterpret_cast<uint8_t*>(&garbage);  // must stay untouched
    int size = 0;
    // The whole of stderr is compared, so a missing or additional line break counts as a failure
    // too.
    EXPECT_EQ(Decode(Write("bad.voi", c.bytes), c.w, &size, &image), c.message);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(image, reinterpret_cast<uint8_t*>(&garbage));
  }
  uint8_t* image = nullptr;
  int size = 0;
  // Built by hand because Make would create the file.
  const std::string missing = m_dir.path() + "/none.voi";
  EXPECT_EQ(Decode(missing, 2, &size, &image), "Open Error : " + missing);
  EXPECT_EQ(size, -1);
}

}  // namespace
