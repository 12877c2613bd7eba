// Button panels (not built yet: a panel loads nothing and draws nothing).
#pragma once

class G_Button {
 public:
  int G_Button_Load(const char* name, int x, int y);
};

// Puts the picture under the panel back, deletes the panel, nulls the pointer.
void G_Button_Delete(G_Button** panel);
