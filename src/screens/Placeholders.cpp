// Stand-ins for the screens that are not built yet.
#include "screens/Screens.h"

void FishChar_Open() {}
void FishChar_Update() {}
void FishPoint_Open() {}
void FishPoint_Update() {}
void FishDic_Open() {}
int FishDic_Update() { return -1; }
int g_backState;
