// mirefall-picture: makes the game's scrambled pictures and reads them back.
//   encode IN OUT.tig                PNG into .tig
//   encode IN OUT.tic                BMP, JPEG or GIF into .tic as it is; a PNG as a 24-bit BMP
//   encode-tim IN OUT.TIM [--seed N] a picture's colours into .TIM with the per-file seed N
//   decode IN OUT.png                .tig, .tic or .TIM into PNG with its alpha
#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/pictures/PictureDecoders.h"
#include "graphics/pictures/PictureScramble.h"
#include "graphics/pixels/G_Image.h"
#include "picture_writer.h"
#include "png_io.h"

namespace {

// 1 reports a job that was started and failed, 2 a command line that fits no command.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage() {
  std::fprintf(stderr,
               "usage: mirefall-picture encode IN OUT.tig|OUT.tic\n"
               "       mirefall-picture encode-tim IN OUT.TIM [--seed N]\n"
               "       mirefall-picture decode IN.tig|IN.tic|IN.TIM OUT.png\n");
  return kExitUsage;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "mirefall-picture: %s\n", message.c_str());
  return kExitFailed;
}

bool ReadHost(const std::string& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

bool WriteHost(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The flush pushes buffered bytes out before the state is read, so a write that fails late is
  // still reported.
  return static_cast<bool>(out.flush());
}

// The last three letters of a name, as Load picks the kind.
bool HasKind(const std::string& name, const char* kind) {
  // Case is ignored and no dot is required, so "a.TIG" and "atig" both match "tig".
  return name.size() >= 3 && strcasecmp(name.c_str() + name.size() - 3, kind) == 0;
}

// Looks at the signature alone; a damaged PNG also passes and fails later in DecodePng.
bool IsPng(const std::vector<uint8_t>& bytes) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// Any input picture (PNG, BMP, JPEG, GIF) for its colours.
bool DecodeInput(const std::vector<uint8_t>& bytes, G_Image* out) {
  return IsPng(bytes) ? DecodePng(bytes.data(), bytes.size(), out) : DecodeTicData(bytes.data(), bytes.size(), out);
}

// The output name decides which inputs are accepted. Decoding here is mainly a check: apart from a
// PNG going into .tic, the input's own bytes are scrambled and written, not a re-encoded picture.
int Encode(const std::string& in, const std::string& out) {
  std::vector<uint8_t> bytes;
  if (!ReadHost(in, &bytes)) return Fail("cannot read " + in);
  G_Image picture;
  if (HasKind(out, "tig")) {
    if (!IsPng(bytes) || !DecodePng(bytes.data(), bytes.size(), &picture)) return Fail(in + " is not a readable PNG");
  } else if (HasKind(out, "tic")) {
    if (IsPng(bytes)) {
      if (!DecodePng(bytes.data(), bytes.size(), &picture)) return Fail(in + " is not a readable PNG");
      // From here bytes holds the BMP instead of the PNG. A 24-bit BMP has no alpha channel, so
      // the PNG's transparency is not carried over.
      bytes = tools::MakeBmp24(picture);
    } else if (!DecodeTicData(bytes.data(), bytes.size(), &picture)) {
      return Fail(in + " is not a BMP, JPEG or GIF picture the game reads");
    }
  } else {
    return Fail(out + ": the output name must end in .tig or .tic");
  }
  if (!WriteHost(out, tools::ScrambleWhole(std::move(bytes)))) return Fail("cannot write " + out);
  return 0;
}

// Unlike Encode, this writes a file made anew from the decoded pixels, so the input's own format
// does not matter once it is decoded.
int EncodeTim(const std::string& in, const std::string& out, uint32_t seed) {
  std::vector<uint8_t> bytes;
  if (!ReadHost(in, &bytes)) return Fail("cannot read " + in);
  G_Image picture;
  if (!DecodeInput(bytes, &picture)) return Fail(in + " is not a readable PNG, BMP, JPEG or GIF picture");
  tools::TimOptions options;
  options.seed = seed;
  if (!WriteHost(out, tools::MakeTim(picture, options))) return Fail("cannot write " + out);
  return 0;
}

// The input name picks the decoder. A .TIM goes to DecodeTim as read, while .tic and .tig bytes
// must first be descrambled, which happens in place in the buffer.
int Decode(const std::string& in, const std::string& out) {
  std::vector<uint8_t> bytes;
  if (!ReadHost(in, &bytes)) return Fail("cannot read " + in);
  G_Image picture;
  bool ok = false;
  if (HasKind(in, "TIM")) {
    const TimStatus status = DecodeTim(bytes.data(), bytes.size(), &picture);
    // Only this status gets its own message; other failures leave ok false and end in the general
    // one below.
    if (status == TimStatus::kWrongVersion) return Fail(in + " is another version or not a TIM file");
    ok = status == TimStatus::kOk;
  } else if (HasKind(in, "tic") || HasKind(in, "tig")) {
    DescrambleBuffer(bytes.data(), bytes.size());
    ok = HasKind(in, "tig") ? DecodePng(bytes.data(), bytes.size(), &picture)
                            : DecodeTicData(bytes.data(), bytes.size(), &picture);
  } else {
    return Fail(in + ": the name must end in .tig, .tic or .TIM");
  }
  if (!ok) return Fail("cannot decode " + in);
  picture.AnalyzeAlpha(0);
  tools::RgbaImage rgba{picture.Width(), picture.Height(), {}};
  rgba.pixels.reserve(static_cast<size_t>(picture.Width()) * picture.Height() * 4);
  for (int y = 0; y < picture.Height(); ++y) {
    const uint8_t* p = picture.Row(y);
    // The picture's pixels are taken as blue, green, red, alpha and reordered for the PNG: 10 20
    // 30 FF becomes 30 20 10 FF.
    for (int x = 0; x < picture.Width(); ++x, p += 4) rgba.pixels.insert(rgba.pixels.end(), {p[2], p[1], p[0], p[3]});
  }
  if (!tools::WritePng(out, rgba)) return Fail("cannot write " + out);
  std::printf("%dx%d alpha mode %d\n", picture.Width(), picture.Height(), picture.AlphaMode());
  return 0;
}

bool ParseSeed(const char* text, uint32_t* seed) {
  // strtoull sets errno on overflow but does not clear it on success, so an old value would reject
  // a good seed.
  errno = 0;
  char* end = nullptr;
  // Base 0 follows the prefix: "0x10" is 16, "010" is 8 and "10" is 10.
  const unsigned long long v = std::strtoull(text, &end, 0);
  // end == text catches an empty word and *end catches trailing characters, as in "12x". strtoull
  // accepts a minus sign and wraps the value, hence the test of the first character. On failure
  // *seed keeps its value.
  if (errno || end == text || *end || v > 0xFFFFFFFFull || text[0] == '-') return false;
  *seed = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The program name is left out, so args[0] is the command.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "encode") return Encode(args[1], args[2]);
  if (args.size() == 3 && args[0] == "decode") return Decode(args[1], args[2]);
  if (!args.empty() && args[0] == "encode-tim") {
    // Without --seed the seed stays 0. A malformed seed fails the first test, and with five words
    // the second as well, so it ends in the usage text rather than in a file made with seed 0.
    uint32_t seed = 0;
    if (args.size() == 5 && args[3] == "--seed" && ParseSeed(args[4].c_str(), &seed)) {
      return EncodeTim(args[1], args[2], seed);
    }
    if (args.size() == 3) return EncodeTim(args[1], args[2], seed);
  }
  return Usage();
}
