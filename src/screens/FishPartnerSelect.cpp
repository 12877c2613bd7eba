// Free fishing's partner selection (states 29 and 30).
#include "graphics/pixels/G_Image.h"
#include "graphics/scene/G_Button.h"
#include "graphics/scene/G_Scene.h"
#include "scenario/vm/GameState.h"
#include "screens/FreeFishing.h"
#include "screens/Screens.h"
#include "shell/Handles.h"
#include "shell/Input.h"
#include "sound/Sound.h"

// Lets the player pick a fishing partner by clicking a figure, then goes on to the point selection
// or back to the extra menu. FishChar_Open loads the panel; FishChar_Update first calls
// FishChar_Hover, which finds the figure under the mouse and repaints the picture, and then
// updates the panel so that its buttons land on top. The choice stays in g_partnerSelected between
// visits.
const PartnerArea kPartnerAreas[kPartnerCount] = {
    {160, 440, 320, 160, 312, 160}, {160, 440, 0, 160, 0, 160},     {160, 400, 480, 200, 396, 200},
    {160, 440, 640, 160, 608, 160}, {160, 340, 160, 260, 156, 260},
};

G_Button* g_partnerPanel;
int g_partnerSelected;
int g_partnerHover = -1;
int g_partnerClicked = -1;
// Nonzero once the free-fishing music has been started; the point selection shares it, so moving
// between the two screens does not restart the track.
int g_freeFishMusic;

namespace {

constexpr int kOk = 10000;
constexpr int kBack = 10001;
constexpr int kFirstPicture = 10002;

bool InArea(const PartnerArea& a) {
  // Half-open across: partner 0 covers x 320 to 479 and partner 2 starts at 480, so neighbours
  // never both match.
  return a.x <= g_mouseX && g_mouseX < a.x + a.w && a.y <= g_mouseY && g_mouseY < kPartnerAreaBottom;
}

// Partner i's highlighted picture at its place; a holder without a picture
// of its own draws nothing.
void DrawPartner(G_Image* drawImage, int i) {
  if (G_Image* picture = g_partnerPanel->imageOf(kFirstPicture + i)) {
    picture->Draw(drawImage, 0, 0, 0, 0, kPartnerAreas[i].drawX, kPartnerAreas[i].drawY);
  }
}

}  // namespace

void FishChar_Open() {
  G_Button_Delete(&g_partnerPanel);
  g_partnerPanel = new G_Button();
  g_partnerPanel->G_Button_Load("ext\\fishChar.btn", 0, 0);
  // OK and back are drawn at every update, over the panel picture that the
  // partners' drawing puts back each frame.
  g_partnerPanel->setState(kOk, kBtnNormal, kBtnTypeOverdrawn);
  g_partnerPanel->setState(kBack, kBtnNormal, kBtnTypeOverdrawn);
  for (int i = 0; i < kPartnerCount; ++i) g_partnerPanel->setState(kFirstPicture + i, kBtnNormal, kBtnTypeInert);
  g_partnerPanel->update(g_scene->GetDrawImage(), true);
  g_gameState = kStateFishPartner;
  if (!g_freeFishMusic) {
    Sound_Play(0, "bgm\\tm09.voi", 1);
    g_freeFishMusic = 1;
  }
}

void FishChar_Hover() {
  g_partnerHover = g_partnerClicked = -1;
  for (int i = 0; i < kPartnerCount; ++i) {
    if (!InArea(kPartnerAreas[i])) continue;
    g_partnerHover = i;
    if (g_mouseLReleased) g_partnerClicked = i;
    break;
  }
  G_Image* drawImage = g_scene->GetDrawImage();
  if (G_Image* panel = g_partnerPanel->panelImage()) panel->Copy(drawImage, 0, 0, 800, 600, 0, 0);
  // The full copy above wiped last frame's figures. The hovered one is skipped when it is also the
  // selected one, so it is not drawn twice.
  DrawPartner(drawImage, g_partnerSelected);
  if (g_partnerHover != -1 && g_partnerHover != g_partnerSelected) DrawPartner(drawImage, g_partnerHover);
}

void FishChar_Update() {
  FishChar_Hover();
  const int id = g_partnerPanel->update(g_scene->GetDrawImage(), false);
  // A button's answer wins: a click that it took does not also change the partner.
  if (id == -1 && g_partnerClicked != -1) g_partnerSelected = g_partnerClicked;
  if (id == kOk) {
    G_Button_Delete(&g_partnerPanel);
    g_gameState = kStateFishPointOpen;
  } else if (id == kBack) {
    G_Button_Delete(&g_partnerPanel);
    g_gameState = kStateExtraOpen;
    g_freeFishMusic = 0;
    Sound_SetFade(0, 3);
  }
}
