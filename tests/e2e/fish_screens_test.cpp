// The fish dictionary and free fishing played from the title with the
// harness program on the minimal data folder, checked on the shots it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/pixels/G_Image.h"
#include "graphics/scene/TextRender.h"
#include "platform/process.h"
#include "png_io.h"
#include "records_datafolder.h"
#include "records_fishscreens.h"
#include "scenario/store/DataFiles.h"
#include "screens/FreeFishing.h"
#include "shell/Records.h"
#include "support/colour_checks.h"
#include "support/temp_dir.h"

namespace {

using recordtools::Colour;
using testing_support::GreyOf;
using testing_support::NearColour;
using recordtools::ScreenRect;
using testing_support::ReadHostFile;
using testing_support::TempDir;

// The environment variable has to be set, because a std::string cannot be built from the null
// pointer getenv returns for a missing one.
std::string HarnessPath() { return std::string(std::getenv("MIREFALL_BUILD_DIR")) + "/tests/mirefall-harness"; }

// Gives the middle as "x y", the form the harness script takes after click and cursor: {680, 56,
// 48, 32} becomes "704 72".
std::string Centre(const ScreenRect& r) { return std::to_string(r.x + r.w / 2) + " " + std::to_string(r.y + r.h / 2); }

// The title's and the extra menu's buttons: a column of 40-pixel rows from (20, 20).
std::string MenuButton(int id) { return "80 " + std::to_string(35 + 40 * (id - 10000)); }

struct Shots {
  std::string dir;
  tools::RgbaImage Read(const std::string& name) const {
    tools::RgbaImage image;
    EXPECT_TRUE(tools::ReadPng(dir + "/" + name, &image)) << name;
    return image;
  }
};

// Pixels lie row by row, four bytes each, and the alpha byte is dropped. In a shot 800 wide, (400,
// 300) starts at byte (300 * 800 + 400) * 4 = 961600. The point must lie inside the image; nothing
// here checks it.
Colour At(const tools::RgbaImage& image, int x, int y) {
  const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// The dictionary's cells are buttons numbered from 10006, so cells 0 to 14 are 10006 to 10020.
Colour CellMiddle(const tools::RgbaImage& shot, int cell) {
  const ScreenRect r = recordtools::FishDicButton(10006 + cell);
  return At(shot, r.x + r.w / 2, r.y + r.h / 2);
}

Colour ButtonMiddle(const tools::RgbaImage& shot, const ScreenRect& r) { return At(shot, r.x + r.w / 2, r.y + r.h / 2); }

// Frame 0 is the normal look, 1 the lit one and 3 the disabled one. The tests tell a button's
// state by comparing its middle pixel with these colours.
const Colour kNormal = recordtools::ButtonFrameColour(0);
const Colour kLit = recordtools::ButtonFrameColour(1);  // also the selected look
const Colour kDisabled = recordtools::ButtonFrameColour(3);

// Whether the rectangle of the shot holds exactly text drawn on a plain
// background, as the game's renderer draws it.
::testing::AssertionResult ShowsText(const tools::RgbaImage& shot, const ScreenRect& r, Colour background,
                                     const std::string& text, int size) {
  // The expected text is drawn at the same place on a canvas of its own, then only the rectangle
  // is compared. The match is exact, without the tolerance of NearColour, and takes in the
  // background pixels too, so leftovers of an earlier, longer text count as differences.
  G_Image expected;
  expected.Create(800, 600);
  expected.Fill(background.r, background.g, background.b, 0, 0, 800, 600);
  drawString(&expected, text.c_str(), r.x, r.y, size, 255, 255, 255);
  int differing = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      int red, green, blue;
      expected.GetPixel(x, y, &red, &green, &blue);
      const Colour got = At(shot, x, y);
      differing += got.r != red || got.g != green || got.b != blue;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ from \"" << text << "\"";
}

// Gives each test a fresh temporary folder with a minimal game in it. A test first adjusts the
// data files if it needs to, then calls Play, which runs the harness as a separate process, and at
// last reads the shots that the script asked for. Nothing is shared with the game but these files,
// so data must be written before Play and shots read after it.
class FishScreensRun : public ::testing::Test {
 protected:
  void SetUp() override {
    data = dir.MakeDir("game");
    std::string error;
    ASSERT_TRUE(recordtools::WriteMinimalDataFolder(data, &error)) << error;
    shots.dir = dir.MakeDir("shots");
  }
  // Changes one field of the existing system.dat and writes the rest back as it was. The size
  // check guards the memcpy: the file must be exactly one SystemInfo. "game/sys/system.dat" is the
  // same file as the one read, named from the temporary folder.
  void SetFishCount(int count) {
    SystemInfo info;
    const std::string bytes = ReadHostFile(data + "/sys/system.dat");
    ASSERT_EQ(bytes.size(), sizeof info);
    std::memcpy(&info, bytes.data(), sizeof info);
    info.fishKindCount = count;
    dir.Make("game/sys/system.dat", std::string(reinterpret_cast<const char*>(&info), sizeof info));
  }
  // Writes the whole flag table anew, so fish caught in an earlier case do not carry over. The
  // numbers must be below kFishFlagCount, but may exceed the fish count in system.dat.
  void SetCaught(const std::vector<int>& fish) {
    int32_t flags[kFishFlagCount] = {};
    for (int n : fish) flags[n] = 1;
    dir.Make("game/data/sys/ff.dat", std::string(reinterpret_cast<const char*>(flags), sizeof flags));
  }
  // Runs the harness on the script; the run must end with the steps, not
  // with an error box.
  void Play(const std::string& script, int ticks) {
    const std::string file = dir.Make("input.txt", script);
    const std::string log = dir.path() + "/log.txt";
    ASSERT_EQ(plat::RunProcessAndWait(HarnessPath(), {HarnessPath(), "--data", data, "--ticks", std::to_string(ticks),
                                                      "--script", file, "--shots", shots.dir, "--log", log}),
              0);
    // The log has to hold this one line and nothing else, so any further message fails the test
    // even when the exit code is 0.
    EXPECT_EQ(ReadHostFile(log), "running tick " + std::to_string(ticks) + "\n");
  }

  TempDir dir;
  std::string data;
  Shots shots;
};

// From the title to the dictionary's first page; then the first fish's page
// opened and closed, the next page, the last page's tab, back to the extra
// menu and into the dictionary again.
std::string DictionaryScript() {
  using recordtools::FishDicButton;
  // Each line is a tick, a command and its arguments. MenuButton(10002) is "80 115" and
  // MenuButton(10004) is "80 195". Before page0.png the cursor is parked at 20 590, off the cells,
  // so that none shows its hover look; hover.png is taken with the cursor on cell 0, one tick
  // before the click. Shots follow their click by several ticks to let the screen change.
  return "20 click " + MenuButton(10002) + "\n30 click " + MenuButton(10004) +
         "\n40 cursor 20 590\n44 shot page0.png\n45 cursor " + Centre(FishDicButton(10006)) +
         "\n49 shot hover.png\n50 click " + Centre(FishDicButton(10006)) + "\n58 shot entry.png\n60 click 20 590" +
         "\n68 shot closed.png\n70 click " + Centre(FishDicButton(10004)) + "\n78 shot page1.png\n80 click " +
         Centre(FishDicButton(10002)) + "\n88 shot page2.png\n90 click " + Centre(FishDicButton(10005)) +
         "\n100 click " + MenuButton(10004) + "\n110 shot again.png\n";
}

// Room for three half-width characters of size 32, 16 pixels each, which is why the expected rates
// are padded to three places.
constexpr ScreenRect kRate{680, 56, 48, 32};
const Colour kDicBack = recordtools::DictionaryBackColour();

TEST_F(FishScreensRun, DictionaryShowsWhatWasCaught) {
  struct Case {
    int fishCount;
    std::vector<int> caught;
    // Fish 12 lies beyond a count of 10 and must not count: {0, 3, 12} is 2 of 10, " 20". The last
    // case shows that the rate follows the count in system.dat, as one fish of one is 100.
    const char* rate;
  } cases[] = {{10, {}, "  0"}, {10, {0, 3, 12}, " 20"}, {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "100"}, {1, {0}, "100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("rate ") + c.rate + ", fish count " + std::to_string(c.fishCount));
    SetFishCount(c.fishCount);
    SetCaught(c.caught);
    // The script's last step is at tick 110, so 112 ticks leave room for it to finish.
    Play(DictionaryScript(), 112);
    const bool firstCaught = !c.caught.empty();
    const Colour thumb = recordtools::FishThumbColour(0);

    const tools::RgbaImage page0 = shots.Read("page0.png");
    EXPECT_TRUE(ShowsText(page0, kRate, kDicBack, c.rate, 32));
    for (int n = 0; n < 15; ++n) {
      const bool caught = std::find(c.caught.begin(), c.caught.end(), n) != c.caught.end();
      // The range test comes first: fish 12 is flagged as caught, yet with a count of 10 its cell
      // must show no data. A caught fish is grey here because the cursor is elsewhere; under the
      // cursor it takes its full colour, as hover.png shows.
      const Colour want = n >= c.fishCount ? recordtools::NoDataColour()
                          : caught         ? GreyOf(recordtools::FishThumbColour(n))
                                           : recordtools::LockedColour();
      EXPECT_TRUE(NearColour(CellMiddle(page0, n), want)) << "fish " << n;
    }
    EXPECT_TRUE(NearColour(ButtonMiddle(page0, recordtools::FishDicButton(10000)), kLit)) << "tab of page 1";
    EXPECT_TRUE(NearColour(ButtonMiddle(page0, recordtools::FishDicButton(10003)), kDisabled)) << "no page before";
    EXPECT_TRUE(NearColour(ButtonMiddle(page0, recordtools::FishDicButton(10004)), kNormal));

    EXPECT_TRUE(NearColour(CellMiddle(shots.Read("hover.png"), 0), firstCaught ? thumb : recordtools::LockedColour()));
    const tools::RgbaImage entry = shots.Read("entry.png");
    if (firstCaught) {
      // Two points far apart, the second near the right edge, show that the fish's page covers the
      // dictionary and is not just a larger thumbnail.
      EXPECT_TRUE(NearColour(At(entry, 400, 300), recordtools::FishPageColour(0))) << "the fish's own page";
      EXPECT_TRUE(NearColour(At(entry, 790, 50), recordtools::FishPageColour(0)));
    } else {
      EXPECT_TRUE(NearColour(At(entry, 400, 300), At(page0, 400, 300))) << "a locked fish opens nothing";
    }
    const tools::RgbaImage closed = shots.Read("closed.png");
    EXPECT_TRUE(NearColour(At(closed, 400, 300), At(page0, 400, 300))) << "a click closes the page";
    EXPECT_TRUE(ShowsText(closed, kRate, kDicBack, c.rate, 32));

    const tools::RgbaImage page1 = shots.Read("page1.png");
    EXPECT_TRUE(NearColour(ButtonMiddle(page1, recordtools::FishDicButton(10001)), kLit));
    EXPECT_TRUE(NearColour(ButtonMiddle(page1, recordtools::FishDicButton(10003)), kNormal));
    // No case has more than 10 fish, and page 1 begins at fish 15, so its cells are all empty.
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(NearColour(CellMiddle(page1, i), recordtools::NoDataColour())) << i;
    const tools::RgbaImage page2 = shots.Read("page2.png");
    EXPECT_TRUE(NearColour(ButtonMiddle(page2, recordtools::FishDicButton(10002)), kLit));
    EXPECT_TRUE(NearColour(ButtonMiddle(page2, recordtools::FishDicButton(10004)), kDisabled)) << "no page after";
    const tools::RgbaImage again = shots.Read("again.png");
    // The dictionary was left from its last page and entered again through the extra menu, so the
    // page has to outlive the screen.
    EXPECT_TRUE(NearColour(ButtonMiddle(again, recordtools::FishDicButton(10002)), kLit)) << "the last page is kept";
    EXPECT_TRUE(ShowsText(again, kRate, kDicBack, c.rate, 32));
  }
}

// Samples 120 pixels below the area's top, in the middle of its width.
Colour PartnerMiddle(const tools::RgbaImage& shot, int i) {
  const PartnerArea& a = kPartnerAreas[i];
  return At(shot, a.x + a.w / 2, a.y + 120);
}

// Checks that partner lit, and no other, is shown lit. It suits only shots where the cursor is off
// the partners or on the chosen one, since the one under the mouse lights up too.
void ExpectLit(const tools::RgbaImage& shot, int lit, const char* when) {
  for (int i = 0; i < kPartnerCount; ++i) {
    EXPECT_TRUE(NearColour(PartnerMiddle(shot, i), i == lit ? recordtools::PartnerLitColour(i) : recordtools::PartnerDimColour()))
        << "partner " << i << " " << when;
  }
}

TEST_F(FishScreensRun, FreeFishingChoosesPartnerAndPointAndComesBack) {
  using recordtools::FishCharButton;
  using recordtools::FishPointButton;
  const PartnerArea& area3 = kPartnerAreas[3];
  // An area has no height of its own; all of them end at kPartnerAreaBottom, so the height is
  // worked out from there.
  const std::string partner3 = Centre({area3.x, area3.y, area3.w, kPartnerAreaBottom - area3.y});
  // After the click on partner 3 the cursor moves to 400 100 before chosen.png, so a lit partner
  // there is the chosen one and not merely the one under the mouse. The other cursor moves before
  // shots likewise take it off the button just clicked.
  Play("20 click " + MenuButton(10002) + "\n30 click " + MenuButton(10003) + "\n40 shot partners.png\n41 cursor " +
           partner3 + "\n45 shot hover.png\n46 click " + partner3 + "\n52 cursor 400 100\n56 shot chosen.png\n57 click " +
           Centre(FishCharButton(10000)) + "\n65 cursor 400 20\n69 shot point.png\n70 click " +
           Centre(FishPointButton(10008)) + "\n76 cursor 400 20\n80 shot point6.png\n81 click " +
           Centre(FishPointButton(10000)) + "\n95 cursor 400 100\n99 shot back.png\n",
       100);
  const tools::RgbaImage partners = shots.Read("partners.png");
  ExpectLit(partners, 0, "at the start");
  EXPECT_TRUE(NearColour(ButtonMiddle(partners, FishCharButton(10000)), kNormal));
  const tools::RgbaImage hover = shots.Read("hover.png");
  // Two partners are lit at once here, so ExpectLit does not fit.
  EXPECT_TRUE(NearColour(PartnerMiddle(hover, 0), recordtools::PartnerLitColour(0))) << "the chosen one";
  EXPECT_TRUE(NearColour(PartnerMiddle(hover, 3), recordtools::PartnerLitColour(3))) << "the one under the mouse";
  ExpectLit(shots.Read("chosen.png"), 3, "after the click");

  // The name box: the point's name centred in 40 columns at 140,474.
  constexpr ScreenRect kName{140, 474, 480, 24};
  const Colour kNameBox = recordtools::NameBoxColour();
  const tools::RgbaImage point = shots.Read("point.png");
  // Five full-width characters take 10 of the 40 columns, leaving (40 - 10) / 2 = 15 spaces in
  // front. The three characters of the later name take 6, which leaves 17.
  EXPECT_TRUE(ShowsText(point, kName, kNameBox, std::string(15, ' ') + "北の入り江", 24));
  EXPECT_TRUE(NearColour(ButtonMiddle(point, FishPointButton(10002)), kLit)) << "the first point chosen";
  const tools::RgbaImage point6 = shots.Read("point6.png");
  EXPECT_TRUE(ShowsText(point6, kName, kNameBox, std::string(17, ' ') + "霧の奥", 24));
  // Points are buttons from 10002 on, so 10008 is point 6. The first point must go back to normal,
  // as only one is chosen at a time.
  EXPECT_TRUE(NearColour(ButtonMiddle(point6, FishPointButton(10008)), kLit));
  EXPECT_TRUE(NearColour(ButtonMiddle(point6, FishPointButton(10002)), kNormal));

  // The story sees free fishing and goes straight back to the partners,
  // partner 3 still chosen.
  ExpectLit(shots.Read("back.png"), 3, "after the trip");
}

}  // namespace
