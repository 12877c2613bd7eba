// The panel a player sees on top in the current game state, and where its
// buttons are, so that scripts and tests press buttons by their ids.
#pragma once
#include <string>

class G_Button;

namespace harness {

// The open panel of the current game state (the system bar in the story),
// or null when the state shows none.
G_Button* OpenPanel();
// The centre of the first button with the id on the open panel; false with
// a message naming the state and the panel's buttons when there is none.
bool ButtonCentre(int id, int* x, int* y, std::string* error);

}  // namespace harness
