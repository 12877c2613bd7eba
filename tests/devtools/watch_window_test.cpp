// The watch window: its lines follow the switch order, its buttons edit the
// list and the posted refresh reaches it only while it is open.
#include <gtest/gtest.h>

#include <cstdio>

#include "devtools/Watch.h"
#include "platform/headless.h"
#include "platform/ui.h"
#include "scenario/store/ScenarioLoader.h"

namespace {

namespace h = plat::headless;
constexpr int kLines = 1008;

void Pump() {
  plat::Message m;
  while (plat::PeekMessage(&m, true)) plat::DispatchMessage(m);
}

class WatchWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h::Reset();
    Watch_Reset();
    g_watchWnd = nullptr;
    for (auto& name : g_switchNames) name[0] = '\0';
    // Switches 0 to 19 are named; the window stops at the first unnamed one.
    for (int sw = 0; sw < 20; ++sw) std::snprintf(g_switchNames[sw], kTableNameLength, "sw%d", sw);
    plat::WindowDesc desc;
    owner = plat::CreateMainWindow(desc);
  }
  void TearDown() override {
    g_watchWnd = nullptr;
    h::Reset();
    Watch_Reset();
  }
  plat::Window* owner = nullptr;
};

TEST_F(WatchWindowTest, RemoveTakesTheSwitchShownOnTheSelectedLine) {
  Watch_Add(12);
  Watch_Add(3);
  Watch_Add(30);  // unnamed: listed but not shown
  ASSERT_EQ(WatchWnd_Open(owner), 1);
  ASSERT_NE(g_watchWnd, nullptr);
  EXPECT_EQ(plat::ui::ListCount(g_watchWnd, kLines), 2);
  EXPECT_EQ(plat::ui::ListGetSelection(g_watchWnd, kLines), 0);

  // Line 0 shows switch 3, the lower number, although 12 was added first.
  plat::PostMessage(g_watchWnd, plat::kMsgCommand, 1009, 0);
  Pump();
  EXPECT_EQ(Watch_Contains(3), 0);
  EXPECT_EQ(Watch_Contains(12), 1);
  EXPECT_EQ(plat::ui::ListCount(g_watchWnd, kLines), 1);
}

TEST_F(WatchWindowTest, RefreshAndRemoveAllAndClose) {
  ASSERT_EQ(WatchWnd_Open(owner), 1);
  EXPECT_EQ(plat::ui::ListCount(g_watchWnd, kLines), 0);
  Watch_AddNotify(5);
  Watch_AddNotify(7);
  Pump();
  EXPECT_EQ(plat::ui::ListCount(g_watchWnd, kLines), 2);

  plat::PostMessage(g_watchWnd, plat::kMsgCommand, 1010, 0);
  Pump();
  EXPECT_EQ(plat::ui::ListCount(g_watchWnd, kLines), 0);
  EXPECT_EQ(Watch_Contains(5), 0);
  EXPECT_EQ(g_watchFlags[7], 0);

  plat::Window* window = g_watchWnd;
  plat::PostMessage(window, plat::kMsgCommand, plat::kIdCancel, 0);
  Pump();
  EXPECT_EQ(g_watchWnd, nullptr);
  EXPECT_FALSE(plat::IsWindowAlive(window));
  Watch_AddNotify(4);  // no window: nothing is posted
  Pump();
  // Opening it again shows the current list.
  ASSERT_EQ(WatchWnd_Open(owner), 1);
  EXPECT_EQ(plat::ui::ListCount(g_watchWnd, kLines), 1);
}

}  // namespace
