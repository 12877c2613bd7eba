// The config screen (sys\config.btn): radio groups of ten levels, on/off
// pairs and the character whose voice is edited (7: all of them).
#include "screens/ConfigScreen.h"

#include <cstring>

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/store/DataFiles.h"
#include "scenario/vm/GameState.h"
#include "screens/Menu.h"
#include "screens/Screens.h"
#include "shell/AppCalls.h"
#include "shell/Handles.h"
#include "shell/Input.h"
#include "sound/Sound.h"

// Edits the settings on a working copy and applies them only when the player confirms. Config_Open
// copies g_settings into g_configWork; clicks change that copy, and Config_SetButtons compares it
// with g_configShown to update just the buttons whose value differs. Config_Update runs these
// steps each frame, so a click shows on the panel one frame later. Leaving by button 10020 writes
// the copy back, saves and applies it, while 10021 drops it.
G_Button* g_configPanel;
ConfigBlock g_configWork;
ConfigBlock g_configShown;

namespace {

constexpr int kVoiceChar = 10;    // the character edited, 7 for all
constexpr int kVoiceOn = 11;      // + character
constexpr int kVoiceLevel = 23;   // + character
constexpr int kAllCharacters = 7;

struct LevelGroup {
  int index;
  int firstButton;
};
// In the order a click is looked up.
constexpr LevelGroup kLevelGroups[] = {{0, 10032}, {9, 10062}, {7, 10052}, {2, 10042}, {1, 10022}};

struct OnOffPair {
  int index;
  int onButton;   // selected when the value is 1
  int offButton;  // selected for any other value
};
constexpr OnOffPair kPairs[] = {{35, 10002, 10003}, {6, 10004, 10008}, {8, 10005, 10009}, {3, 10007, 10011}};

// Picks one of ten buttons. A value outside 0 to 9 matches none, and all ten get the same state.
void SetLevelButtons(int firstButton, int value) {
  for (int i = 0; i < 10; ++i) g_configPanel->setState(firstButton + i, 0, i == value ? 1 : 2);
}

void SetPair(int onButton, int offButton, bool on) {
  g_configPanel->setState(onButton, on ? kBtnSelected : kBtnNormal, 0);
  g_configPanel->setState(offButton, on ? kBtnNormal : kBtnSelected, 0);
}

// Sets the voice switch of the edited character, or of all when 7 is chosen.
void SetVoiceValue(int base, int value) {
  ConfigBlock& w = g_configWork;
  if (w[kVoiceChar] == kAllCharacters) {
    // Slot 7 is written along with 0 to 6, because the panel reads that slot while all characters
    // are chosen. For the level base 23 this fills entries 23 to 30.
    for (int c = 0; c <= kAllCharacters; ++c) w[base + c] = value;
  } else {
    w[base + w[kVoiceChar]] = value;
  }
}

void CloseConfig() {
  G_Button_Delete(&g_configPanel);
  Menu_Leave();
}

}  // namespace

void Config_SetButtons() {
  ConfigBlock& w = g_configWork;
  ConfigBlock& s = g_configShown;
  for (const LevelGroup& g : kLevelGroups) {
    if (w[g.index] != s[g.index]) SetLevelButtons(g.firstButton, w[g.index]);
  }
  const int c = w[kVoiceChar];
  // One set of voice buttons serves all characters, so a new choice must redraw it even if no
  // voice value changed. Going from character 2 to 5 moves the level shown from entry 25 to 28,
  // and comparing entry 28 with its own old value would miss that.
  const bool charChanged = c != s[kVoiceChar];
  if (charChanged || w[kVoiceLevel + c] != s[kVoiceLevel + c]) SetLevelButtons(10072, w[kVoiceLevel + c]);
  if (charChanged || w[kVoiceOn + c] != s[kVoiceOn + c]) SetPair(10006, 10010, w[kVoiceOn + c] == 1);
  // Kept out of kPairs because any nonzero value counts as on here, while the pairs accept only 1.
  if (w[4] != s[4]) SetPair(10001, 10000, w[4] != 0);
  for (const OnOffPair& p : kPairs) {
    if (w[p.index] != s[p.index]) SetPair(p.onButton, p.offButton, w[p.index] == 1);
  }
  if (charChanged) {
    for (int i = 0; i <= kAllCharacters; ++i) g_configPanel->setState(10012 + i, i == c ? kBtnSelected : kBtnNormal, 0);
  }
}

int Config_RadioClick(int id) {
  ConfigBlock& w = g_configWork;
  // Tested apart from the table, since the entry it writes depends on the character chosen.
  if (id >= 10072 && id < 10082) {
    SetVoiceValue(kVoiceLevel, id - 10072);
    return 1;
  }
  for (const LevelGroup& g : kLevelGroups) {
    if (id >= g.firstButton && id < g.firstButton + 10) {
      w[g.index] = id - g.firstButton;
      return 1;
    }
  }
  return 0;
}

void Config_Open() {
  g_configWork = g_settings;
  // The edited character indexes the block: a value from the settings file
  // outside 0..7 would reach other settings or past the block.
  if (g_configWork[kVoiceChar] < 0 || g_configWork[kVoiceChar] > kAllCharacters) g_configWork[kVoiceChar] = 0;
  // Makes the shown character differ from the one just limited to 0..7, so the first
  // Config_SetButtons sets the voice and character buttons whatever the settings hold.
  std::memset(&g_configShown, 0xFF, sizeof g_configShown);
  G_Button_Delete(&g_configPanel);
  g_configPanel = new G_Button();
  g_configPanel->G_Button_Load("sys\\config.btn", 0, 0);
  Config_SetButtons();
  g_configPanel->update(g_scene->GetDrawImage(), true);
  g_gameState = kStateConfig;
}

int Config_Update() {
  Config_SetButtons();
  // Copied after the buttons are set and before the click is handled. Copying later would hide the
  // click's change from the next comparison.
  g_configShown = g_configWork;
  const int id = g_configPanel->update(g_scene->GetDrawImage(), false);
  // Level clicks are finished at this point, and ids outside 10000 to 10021 have nothing to
  // change.
  if (Config_RadioClick(id) || id < 10000 || id > 10021) return id;
  ConfigBlock& w = g_configWork;
  switch (id) {
    case 10000: w[4] = 0; break;
    case 10001: w[4] = 1; break;
    case 10002: w[35] = 1; break;
    case 10003: w[35] = 0; break;
    case 10004: w[6] = 1; break;
    case 10008: w[6] = 0; break;
    case 10005: w[8] = 1; break;
    case 10009: w[8] = 0; break;
    case 10007: w[3] = 1; break;
    case 10011: w[3] = 0; break;
    case 10006: SetVoiceValue(kVoiceOn, 1); break;
    case 10010: SetVoiceValue(kVoiceOn, 0); break;
    case 10020:
      // Must come before the calls below, which take no arguments and so cannot be handed the
      // working copy.
      g_settings = g_configWork;
      SaveSysData();
      Sound_ApplySettings();
      ApplyScreenSetting();
      CloseConfig();
      break;
    case 10021: CloseConfig(); break;
    // Gives 0 to 7, the range the voice entries are indexed with; 10019 gives 7.
    default: w[kVoiceChar] = id - 10012; break;  // 10012-10019
  }
  return id;
}
