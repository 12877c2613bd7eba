// The label jump: continues the script at a label chosen from the list.
#include "devtools/DebugDialogs.h"
#include "devtools/JumpDialog.h"
#include "devtools/JumpList.h"
#include "scenario/vm/Script.h"

namespace {
int s_rememberedSel;
}  // namespace

int ShowLabelJumpDialog() {
  const int label = RunJumpDialog(kJumpListLabels, &s_rememberedSel);
  if (label < 0) return 0;
  ScriptJumpLabel(label);
  return 1;
}
