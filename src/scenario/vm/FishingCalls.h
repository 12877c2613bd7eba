// The fishing game as the script machine sees it: #FishingPoint and the
// other set-up commands fill the trip's names and numbers, #Fishing starts
// it and the fishing wait state runs it. The fishing game (fishing/) defines
// these (fishing/Fishing.h includes this header).
#pragma once

// The trip the script sets up before #Fishing: the point, partner and rule
// files (an empty rule name means no rule), the partner's character number,
// 1 for the challenge variant, and the switch that receives the result.
extern char g_fishPointName[260];
extern char g_fishPartnerName[260];
extern char g_fishRuleName[260];
extern int g_fishPartnerNo;
extern int g_fishExMode;
extern int g_fishResultVar;
// Starts a trip; then one frame per frame step: 1 while it goes on, 0 when
// it ended (the result is then in switch g_fishResultVar).
void Fishing_Start();
int Fishing_Update();
// Leaves a running trip without its results, when the game is put back to a
// fresh start (a load, the title, the story's end): the parts sheet and the
// menus are freed; nothing is written.
void Fishing_Leave();
