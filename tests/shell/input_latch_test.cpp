// The per-tick input latch: edges, held states, the cursor, Ctrl, the flush
// and the sticky accumulators.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/WndProc.h"
#include "platform/headless.h"
#include "scenario/vm/GameState.h"
#include "shell/Input.h"
#include "support/vm_game.h"

namespace {

namespace h = plat::headless;

// Drives a started headless game and reads the input globals. Dispatching a queued message leaves
// a pending event, and InputUpdate turns pending events into the state of one tick, so new input
// shows only after a latch.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(vm.game().Started());
    vm.game().Run(3);
    // A press and its release are latched on separate ticks, so one update could still leave a
    // release pending; the second takes it.
    InputUpdate();
    InputUpdate();  // nothing pending from the start
  }
  // Dispatches what is queued (as the loop does between ticks), then latches a tick.
  static void Tick() {
    // The order matters: InputUpdate works on what the dispatched messages left, so latching first
    // would show the input a tick late.
    plat::Message m;
    while (plat::PeekMessage(&m, true)) plat::DispatchMessage(m);
    InputUpdate();
  }

  // The script sits in a long wait, so it does not reach #End while a test steps the game.
  testing_support::VmGame vm{"#Wait 100000\n#End\n"};
};

TEST_F(InputTest, APressAndAReleaseBetweenTwoTicksAreSeenOneTickEach) {
  for (const bool left : {true, false}) {
    int& held = left ? g_mouseLHeld : g_mouseRHeld;
    unsigned char& pressed = left ? g_mouseLPressed : g_mouseRPressed;
    unsigned char& released = left ? g_mouseLReleased : g_mouseRReleased;
    // Both events are queued before a single tick. The latch hands out the press first and holds
    // the release back for the next tick, so a fast click is not lost.
    h::PressButton(left);
    h::ReleaseButton(left);
    Tick();
    EXPECT_EQ(pressed, 1) << left;
    EXPECT_EQ(released, 0) << left;
    EXPECT_EQ(held, 1) << left;
    Tick();
    EXPECT_EQ(pressed, 0) << left;
    EXPECT_EQ(released, 1) << left << ": the click";
    EXPECT_EQ(held, 0) << left;
    Tick();
    EXPECT_EQ(released, 0) << left << ": an edge lasts one tick";
  }
}

TEST_F(InputTest, ThroughTheGameLoopTheClickComesOneTickAfterThePress) {
  h::SetCursor(400, 300);
  h::PressButton(true);
  h::ReleaseButton(true);
  int pressedTick = -1, releasedTick = -1;
  for (int step = 0; step < 10; ++step) {
    vm.game().Step();
    if (g_mouseLPressed && pressedTick < 0) pressedTick = step;
    if (g_mouseLReleased && releasedTick < 0) releasedTick = step;
  }
  ASSERT_GE(pressedTick, 0);
  // releasedTick stays -1 if no release is seen, so this also fails when the release is lost.
  EXPECT_GT(releasedTick, pressedTick);
  EXPECT_EQ(g_mouseX, 400);
  EXPECT_EQ(g_mouseY, 300);
}

// Only negative coordinates change, each axis on its own: (-5, 10) becomes (0, 10), while (900,
// 700) passes as it is. The raw cursor keeps the negative value.
TEST_F(InputTest, TheCursorIsClampedAtZeroOnly) {
  const struct {
    int x, y;
    int mouseX, mouseY;
  } cases[] = {{-5, 10, 0, 10}, {20, -7, 20, 0}, {-1, -1, 0, 0}, {900, 700, 900, 700}, {799, 599, 799, 599}};
  for (const auto& c : cases) {
    h::SetCursor(c.x, c.y);
    Tick();
    EXPECT_EQ(g_cursorRaw.x, c.x);
    EXPECT_EQ(g_cursorRaw.y, c.y);
    EXPECT_EQ(g_mouseX, c.mouseX);
    EXPECT_EQ(g_mouseY, c.mouseY);
  }
}

TEST_F(InputTest, WhileInactiveTheEdgesCountButTheCursorAndCtrlDoNot) {
  h::SetCursor(100, 100);
  h::PressKey(plat::kKeyControl);
  Tick();
  EXPECT_EQ(g_keyCtrl, 1);
  h::SetActive(false);
  h::SetCursor(300, 250);
  h::PressButton(true);
  Tick();
  EXPECT_EQ(g_mouseLPressed, 1);
  EXPECT_EQ(g_cursorRaw.x, 300);
  EXPECT_EQ(g_mouseX, 100);
  EXPECT_EQ(g_mouseY, 100);
  EXPECT_EQ(g_keyCtrl, 0) << "Ctrl held while inactive does not count";
  // Ctrl was not released meanwhile, so the next active tick reads it as held without a new press,
  // and the cursor catches up to 300.
  h::SetActive(true);
  Tick();
  EXPECT_EQ(g_mouseX, 300);
  EXPECT_EQ(g_keyCtrl, 1);
  h::ReleaseKey(plat::kKeyControl);
  h::ReleaseButton(true);
  Tick();
}

// Ctrl is read as a state at the latch, without a pending event such as the buttons have, so a tap
// between ticks leaves no trace.
TEST_F(InputTest, ACtrlPressBetweenTicksIsNotSeen) {
  h::PressKey(plat::kKeyControl);
  h::ReleaseKey(plat::kKeyControl);
  Tick();
  EXPECT_EQ(g_keyCtrl, 0);
}

TEST_F(InputTest, TheFlushDropsPendingClicksAndKeysButNotWhatIsHeld) {
  h::PressButton(false);
  Tick();
  ASSERT_EQ(g_mouseRHeld, 1);
  g_mouseRPressedAcc = 1;
  // A click and keys waiting in the queue, a release already taken, a cursor move.
  h::PressButton(true);
  h::ReleaseButton(true);
  h::SetCursor(50, 60);
  // Stands for a right release that was dispatched but not yet latched. The flush drops it, so the
  // button stays held until the release queued further down.
  g_evRUp = 1;
  g_keyReturn = g_keySpace = g_keyLeft = g_keyRight = 1;
  InputFlushMouse();
  plat::Message m;
  ASSERT_TRUE(plat::PeekMessage(&m, true));
  EXPECT_EQ(m.message, plat::kMsgMouseMove) << "cursor moves stay in the queue";
  EXPECT_FALSE(plat::PeekMessage(&m, false)) << "the click is gone";
  InputUpdate();
  EXPECT_EQ(g_mouseLPressed + g_mouseLReleased + g_mouseRReleased, 0);
  EXPECT_EQ(g_mouseRHeld, 1) << "held across the flush until its release";
  EXPECT_EQ(g_keyReturn + g_keySpace + g_keyLeft + g_keyRight, 0);
  EXPECT_EQ(g_mouseRPressedAcc, 1) << "the accumulators stay";
  h::ReleaseButton(false);
  Tick();
  EXPECT_EQ(g_mouseRReleased, 1);
  EXPECT_EQ(g_mouseRHeld, 0);
}

TEST_F(InputTest, ThePendingFlushCountsItsRequestDown) {
  g_mouseFlushRequests = 2;
  g_evLDown = 1;
  InputFlushMousePending();
  EXPECT_EQ(g_mouseFlushRequests, 1);
  EXPECT_EQ(g_evLDown, 0);
  g_mouseFlushRequests = 0;
}

TEST_F(InputTest, TheAccumulatorsCollectEdgesOverTicksUntilCleared) {
  InputClearClicks();
  h::PressButton(true);
  Tick();
  InputAccumulate();
  h::ReleaseButton(true);
  Tick();
  InputAccumulate();
  // An idle tick, with the edges and the held state back at 0, must not lower what was collected.
  Tick();
  InputAccumulate();
  EXPECT_EQ(g_mouseLPressedAcc, 1);
  EXPECT_EQ(g_mouseLReleasedAcc, 1);
  EXPECT_EQ(g_mouseLHeldAcc, 1);
  EXPECT_EQ(g_mouseRPressedAcc + g_mouseRReleasedAcc + g_mouseRHeldAcc, 0);
  InputClearClicks();
  EXPECT_EQ(g_mouseLPressedAcc + g_mouseLReleasedAcc + g_mouseLHeldAcc, 0);
}

}  // namespace
