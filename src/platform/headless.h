// Control of the headless backend, for tests and the harness: scripted input
// and box answers, recorded boxes, the front image and the refresh clock.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/window.h"

namespace plat::headless {

struct BoxRecord {
  std::string text;     // CP932, as the game passed it
  std::string caption;  // CP932
  unsigned flags = 0;
  int answer = 0;
};

// Every box shown since the last Reset, in order.
const std::vector<BoxRecord>& Boxes();
// Answers for the next boxes, in order; a box with no scripted answer gets
// the default button (OK, Cancel of OK/Cancel, No of Yes/No).
void QueueBoxAnswer(int answer);

// Input: cursor in client coordinates, buttons and keys become the window
// messages a real window would get.
void SetCursor(int x, int y);
void PressButton(bool left);
void ReleaseButton(bool left);
void PressKey(WParam key);   // key down message (the key stays down)
void ReleaseKey(WParam key);
void PostClose();            // the close button
void SetActive(bool active); // focus gained or lost

// The window's persistent front image: 800x600 top-down B, G, R, A.
const std::vector<uint8_t>& FrontImage();
int PresentCount();          // presents since Reset
int FullPresentCount();
int VerticalBlankWaits();

void Reset();

}  // namespace plat::headless
