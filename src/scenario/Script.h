// The script VM: the last command read, and the keyword table.
#pragma once

extern int g_curFileIndex;
extern int g_curLine;
extern int g_hdrOpcode;
// The keyword of opcode 1..101 ("#Gosub" for 1); null for any other opcode.
const char* KeywordName(int opcode);

extern int g_scriptActive;
extern int g_conTextFlag;
void ScriptLeaveHook();
