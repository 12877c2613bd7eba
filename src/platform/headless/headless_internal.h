// Shared by the files of the headless backend.
#pragma once

namespace plat::headless {

// Back to the state of a fresh start (called by Reset).
void ResetDisplayModes();
void ResetUi();

}  // namespace plat::headless
