// Entering and leaving menus from the game, and pausing sound around them.
#include "screens/Menu.h"

#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/text/BackLog.h"
#include "scenario/vm/GameState.h"
#include "scenario/vm/Opcodes.h"
#include "scenario/vm/Script.h"
#include "shell/Handles.h"
#include "sound/G_BgmStream.h"
#include "sound/Sound.h"

int g_menuReturnState;
int g_saveLoadReturnState;

namespace {


// Pauses the music and stops the other channels; markFading decides whether
// a channel fading out is marked to come back.
void PauseChannels(bool markFading) {
  for (int c = 0; c < kSoundChannels; ++c) {
    g_channelWasPlaying[c] = 0;
    if (!Sound_IsPlaying(c)) continue;
    if (c == 0) {
      g_channelWasPlaying[0] = 1;
      g_bgmStream->Pause();
      continue;
    }
    if (markFading || g_fadeSpeed[c] == -1) g_channelWasPlaying[c] = 1;
    Sound_Stop(c);
  }
}

}  // namespace

void Sound_PauseForMenu() { PauseChannels(false); }

void Sound_PauseAll() { PauseChannels(true); }

void Sound_ResumeAll() {
  for (int c = 0; c < kSoundChannels; ++c) {
    if (g_channelWasPlaying[c] == 1) Sound_Resume(c);
  }
}

void Menu_Enter() {
  // The bar's panel covers the message window: putting back what lies under
  // it takes both off the screen.
  if (ScriptIsCommand(kOpTalkStart) && g_sysBar) g_sysBar->restoreBack(g_scene->GetDrawImage());
  g_menuReturnState = g_gameState;
  Sound_PauseForMenu();
}

int Menu_WasInGame() { return g_menuReturnState == kStateStory || g_menuReturnState == kStateReplay ? 1 : 0; }

void Menu_Leave() {
  if (Menu_WasInGame() && ScriptIsCommand(kOpTalkStart)) HistoryDraw();
  g_gameState = g_menuReturnState;
  Sound_ResumeAll();
}
