// The fishing screen's standing elements drawn from the parts sheet: the
// water, the heads-up display (HUD) with the float, the bait left and the
// distance, and single parts at their default places.
#pragma once

// Trip values the HUD shows. The index into the point's water frame list
// advances once per tick.
extern int g_fishWaterIndex;
// Set by the fight: the reel handle's step 0-7 while reeling, 1 while the
// player gives line, and the distance to the lure in tens of pixels.
extern int g_fishPumpIndex;
extern int g_fishGivingLine;
extern int g_fishDistance;

// Frame n of a part at its default position on the drawing image.
void Fishing_DrawPartAt(int part, int frame);
// A ripple drawn at once (G_FishParts::DrawPartCentred).
void Fishing_QueueSplash(int x, int y, int kind, int countdown);
// The band and the water frame of the list entry at g_fishWaterIndex,
// restarting the list at an entry of 0 or after the eighth. Returns -1,
// the button result a tick starts with.
int Fishing_DrawWater();
// The HUD of the trip state, each tick: the base, the bait left, and the
// state's label with the float (waiting for a bite) or the reel (fight).
void Fishing_DrawHud();
// The distance label (part 12), then the distance as parts 13 (tens, when
// not 0) and 14 (units).
void Fishing_DrawDistance();
// The float's kind (0 still water, 1 nibbling, 2 bite window) picks the
// table of offsets that the HUD steps through, one a tick. SetReelAnim
// sets kind 0-2 and starts its table from the beginning.
void Fishing_SetReelAnim(int kind);
int Fishing_FloatKind();
