// The sounds of two seeded trips, a normal one and a challenge: every play
// and stop of the sound facade is logged by a stand-in wrapped around
// Sound_Play and Sound_Stop at link time (tests/CMakeLists.txt), and each
// effect must sound on its channel in exactly the ticks that call for it.
#include <map>
#include <set>

#include "e2e/fishing_game.h"
#include "shell/Records.h"
#include "sound/Sound.h"

namespace fishing_e2e {
namespace {

struct SoundCall {
  int step;
  bool play;  // else a stop
  int channel;
  std::string file;
  int state;            // the trip's state at the call, -1 without a trip
  std::string reaction;  // the voice of the partner's reaction at the call (in state 16: reaction 4)
};

std::string ReactionVoice() {
  const int n = g_fishParts && g_fishParts->state == 16 ? 4 : g_fishTrip.reaction;
  return n >= 0 && n < kPartnerReactionCount ? std::string(FieldText(g_fishPartner.reactions[n].voice)) : "";
}

int s_step;
std::vector<SoundCall> s_calls;

}  // namespace
}  // namespace fishing_e2e

extern "C" {
void __real__Z10Sound_PlayiPKci(int channel, const char* file, int loop);
void __real__Z10Sound_Stopi(int channel);

void __wrap__Z10Sound_PlayiPKci(int channel, const char* file, int loop) {
  using namespace fishing_e2e;
  s_calls.push_back({s_step, true, channel, file, g_fishParts ? g_fishParts->state : -1, ReactionVoice()});
  __real__Z10Sound_PlayiPKci(channel, file, loop);
}

void __wrap__Z10Sound_Stopi(int channel) {
  using namespace fishing_e2e;
  s_calls.push_back({s_step, false, channel, "", g_fishParts ? g_fishParts->state : -1, ""});
  __real__Z10Sound_Stopi(channel);
}
}

namespace fishing_e2e {
namespace {

// What a tick changed, seen between the frame steps.
struct Tick {
  int step;
  int before = -1, after = -1;  // the trip's state (-1: none)
  int floatBefore = 0, floatAfter = 0;
  int splashBefore = 0, splashAfter = 0;
  int rippleKind = 0, rippleCountdown = 0;
  bool voiceBefore = false, voiceAfter = false;  // channel 1 playing
};

struct Effect {
  const char* file;
  bool (*when)(const Tick&);
};
const Effect kEffects[] = {
    {"se\\tse098.VOI", [](const Tick& k) { return k.before == 1 && k.after == 2; }},  // the cast
    {"se\\tse057.VOI",  // the lure's first splash
     [](const Tick& k) { return (k.before == 2 || k.before == 3) && k.splashBefore == 0 && k.splashAfter == 1; }},
    {"se\\tse105.VOI",  // the bite window opens
     [](const Tick& k) { return k.before == 4 && k.floatBefore != 2 && k.floatAfter == 2; }},
    {"se\\tse127.VOI", [](const Tick& k) { return k.before == 4 && k.after == 10; }},  // the fish leaves
    {"se\\tse062.VOI", [](const Tick& k) { return k.before == 7 && k.after == 8; }},   // landed
    {"se\\tse103.VOI", [](const Tick& k) { return k.before == 7 && k.after == 11; }},  // got away
    {"se\\tse055.VOI",  // a new ripple of a middling pull
     [](const Tick& k) { return k.before == 7 && k.rippleCountdown == 10 && k.rippleKind == 1; }},
    {"se\\tse056.VOI",  // a new ripple of a strong pull
     [](const Tick& k) { return k.before == 7 && k.rippleCountdown == 10 && k.rippleKind >= 2; }},
};

class FishingSounds : public FishingGame {
 protected:
  void SetUp() override {
    FishingGame::SetUp();
    s_calls.clear();
    // A short fight that a reeling player wins, and pulls that cross both
    // ripple thresholds every second.
    Params([](FishingParams& p) {
      p.fightTimeMin = 3;
      p.fightTimeMax = 4;
      p.reelSpeed = 600;
    });
    std::vector<PullPattern> pulls(kPullPatternCount);
    EditTable("fish/fish_pull.dat", pulls.data(), sizeof(PullPattern) * pulls.size(), [&pulls] {
      for (PullPattern& p : pulls) {
        if (p.name[0] == '\0') continue;
        for (int32_t& s : p.steps) s = 0;
        p.steps[0] = 80;
        p.steps[1] = 200;
      }
    });
  }

  // Plays a trip to its end, aiming for minAim ticks before each cast; in
  // the casts of letGo the fish is not struck, in those of noReel it is not
  // reeled. Screens are clicked from their third tick on.
  void PlayTrip(uint32_t seed, int minAim, std::set<int> letGo, std::set<int> noReel) {
    int cast = 0, stay = 0, water = -1;
    bool held = false, lastVoice = false, aimed = false;
    Tick last;
    onStep = [&](int step) {
      // A step that took a message instead of a frame leaves the gate as it
      // was; the water frame moves on every tick (no cut-in in this game).
      if (g_fishFrameDrawn && g_fishWaterIndex != water) {
        water = g_fishWaterIndex;
        Tick k;
        k.step = step - 1;
        k.before = last.after;
        k.after = State();
        k.floatBefore = last.floatAfter;
        k.floatAfter = Fishing_FloatKind();
        k.splashBefore = last.splashAfter;
        k.splashAfter = g_fishTrip.splashCounter;
        k.rippleKind = g_fishTrip.rippleKind;
        k.rippleCountdown = g_fishTrip.rippleCountdown;
        k.voiceBefore = lastVoice;
        k.voiceAfter = Sound_IsPlaying(1) != 0;
        ticks.push_back(k);
        last = k;
        if (k.before == 1 && k.after == 2) ++cast;
        stay = k.after == k.before ? stay + 1 : 0;
      }
      lastVoice = Sound_IsPlaying(1) != 0;
      s_step = step;
      const int state = State();
      bool hold = false;
      switch (state) {
        case 1:
          if (!aimed) plat::headless::SetCursor(400, 330);  // each move is a message of its own
          aimed = true;
          hold = stay >= minAim && std::abs(g_fishTrip.gauge - 200) <= 40;
          break;
        case 4: hold = !letGo.count(cast) && Fishing_FloatKind() == 2; break;
        case 7: hold = !noReel.count(cast) && g_fishTrip.tension / 10 < g_fishTrip.limit - 60; break;
        case 9: case 10: case 11: case 12: case 14: case 15: case 16: case 17: case 18:
          hold = stay >= 2 && step % 6 < 3;
          break;
        default: break;
      }
      if (hold != held) {
        if (hold)
          plat::headless::PressButton(true);
        else
          plat::headless::ReleaseButton(true);
        held = hold;
      }
    };
    Start(seed);
    EXPECT_TRUE(RunUntil([] { return g_fishParts == nullptr; }, 30000)) << "the trip did not end, state " << State();
    onStep = nullptr;
    m_game.reset();
  }

  std::vector<Tick> ticks;
};

TEST_F(FishingSounds, EachSoundPlaysOnItsChannelInTheTicksThatCallForIt) {
  // The normal trip: a catch, a fish let go until it leaves, one not
  // reeled until it gets away, and a last cast; the player aims long enough
  // for the partner's aiming remarks.
  Story(NormalTrip());
  PlayTrip(11, 75, {2}, {3});
  const std::vector<Tick> normal = ticks;
  const std::vector<SoundCall> normalCalls = s_calls;
  // The challenge: two catches of 5 points win it.
  Fish([](FishRecord* kinds) {
    for (int f = 0; f < 3; ++f) kinds[f].points = 5;
  });
  Story(ChallengeTrip());
  ticks.clear();
  s_calls.clear();
  PlayTrip(12, 0, {}, {});
  // The challenge's steps follow the normal trip's.
  constexpr int kSecondTrip = 1000000;
  std::vector<Tick> all = normal;
  for (Tick k : ticks) {
    k.step += kSecondTrip;
    all.push_back(k);
  }
  std::vector<SoundCall> calls = normalCalls;
  for (SoundCall c : s_calls) {
    c.step += kSecondTrip;
    calls.push_back(c);
  }

  std::map<int, const Tick*> tickAt;
  for (const Tick& k : all) tickAt[k.step] = &k;
  // Every effect of the trip is one of the table's, on channel 2; every
  // voice the partner's reaction, on channel 1.
  std::map<std::string, std::set<int>> played;
  for (const SoundCall& c : calls) {
    if (!c.play || c.state < 0) continue;
    if (c.file.rfind("se\\", 0) == 0) {
      EXPECT_EQ(c.channel, 2) << c.file << " at step " << c.step;
      played[c.file].insert(c.step);
      EXPECT_TRUE(tickAt.count(c.step)) << c.file << " outside a tick, step " << c.step;
    } else if (c.file.rfind("voice\\", 0) == 0) {
      EXPECT_EQ(c.channel, 1) << c.file;
      EXPECT_EQ(c.file, c.reaction) << "the voice of the reaction shown, in state " << c.state;
      played["voice in state " + std::to_string(c.state)].insert(c.step);
    }
  }
  for (const Effect& e : kEffects) {
    std::set<int> wanted;
    for (const Tick& k : all)
      if (e.when(k)) wanted.insert(k.step);
    EXPECT_FALSE(wanted.empty()) << e.file << " never called for";
    EXPECT_EQ(played[e.file], wanted) << e.file;
  }
  // The partner speaks while aiming, at the cast, after a miss, at a catch,
  // at the result, at the challenge's start and catch, and when it is won.
  for (int state : {1, 2, 9, 10, 11, 12, 14, 15, 16})
    EXPECT_FALSE(played["voice in state " + std::to_string(state)].empty()) << "no voice in state " << state;

  // A click that leaves states 9, 14 and 15 stops channel 1, cutting a voice
  // short (the end of a trip pauses every channel).
  std::set<int> stops;
  for (const SoundCall& c : calls)
    if (!c.play && c.channel == 1 && c.state >= 0 && tickAt.count(c.step) && tickAt[c.step]->after != -1)
      stops.insert(c.step);
  std::set<int> leaves, cut;
  for (const Tick& k : all) {
    const bool left = (k.before == 9 || k.before == 14 || k.before == 15) && k.after != k.before;
    if (!left) continue;
    leaves.insert(k.step);
    if (k.voiceBefore) cut.insert(k.before);
    if (k.after != 16) {
      EXPECT_FALSE(k.voiceAfter) << "state " << k.before << " at step " << k.step;
    }
  }
  EXPECT_EQ(stops, leaves);
  EXPECT_EQ(cut, (std::set<int>{9, 14, 15})) << "a voice still playing was stopped in each";
}

}  // namespace
}  // namespace fishing_e2e
