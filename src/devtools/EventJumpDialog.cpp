// The event jump: replays an event chosen from the list, as the event
// gallery does.
#include "devtools/DebugDialogs.h"
#include "devtools/JumpDialog.h"
#include "devtools/JumpList.h"
#include "screens/EventGallery.h"
#include "screens/Screens.h"

namespace {
int s_rememberedSel;
}  // namespace

int ShowEventJumpDialog() {
  const int event = RunJumpDialog(kJumpListEvents, &s_rememberedSel);
  if (event < 0) return 0;
  g_replayMode = 0;
  EvRoom_StartReplay(event);
  return 1;
}
