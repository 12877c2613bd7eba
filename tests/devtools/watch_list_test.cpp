// The watch list: order, removal, capacity and the flags that mirror it.
#include <gtest/gtest.h>

#include <vector>

#include "devtools/Watch.h"

namespace {

// Collects the used entries in list order; -1 marks a free one.
std::vector<int> Listed() {
  std::vector<int> listed;
  for (int entry : g_watchList) {
    if (entry != -1) listed.push_back(entry);
  }
  return listed;
}

int FreeEntries() {
  int free = 0;
  // Each comparison adds 1 for a free entry and 0 for a used one.
  for (int entry : g_watchList) free += entry == -1;
  return free;
}

class WatchListTest : public ::testing::Test {
 protected:
  void SetUp() override { Watch_Reset(); }
};

TEST_F(WatchListTest, AddingTwiceListsOnceInOrderOfAdding) {
  Watch_Add(12);
  Watch_Add(3);
  Watch_Add(12);
  EXPECT_EQ(Listed(), (std::vector<int>{12, 3}));
  EXPECT_EQ(g_watchList[0], 12);
  EXPECT_EQ(g_watchList[1], 3);
  EXPECT_EQ(g_watchFlags[12], 1);
  EXPECT_EQ(g_watchFlags[3], 1);
  EXPECT_EQ(Watch_Contains(3), 1);
  EXPECT_EQ(Watch_Contains(4), 0);
}

// Removal closes the gap: 7 moves from entry 1 + 1 to entry 1, so the used entries stay together
// at the front and the free ones behind them.
TEST_F(WatchListTest, RemovingTheMiddleEntryKeepsTheOthersFirst) {
  Watch_Add(5);
  Watch_Add(6);
  Watch_Add(7);
  Watch_Remove(6);
  EXPECT_EQ(g_watchList[0], 5);
  EXPECT_EQ(g_watchList[1], 7);
  EXPECT_EQ(FreeEntries(), kWatchListSize - 2);
  EXPECT_EQ(g_watchFlags[6], 0);
  EXPECT_EQ(g_watchFlags[7], 1);
  Watch_Remove(100);  // not listed: nothing changes
  EXPECT_EQ(Listed(), (std::vector<int>{5, 7}));
}

TEST_F(WatchListTest, FullListTakesNoMore) {
  // Fills the list with switches 0 to kWatchListSize - 1. Switch 500 must lie outside that range,
  // or it would already be listed.
  for (int sw = 0; sw < kWatchListSize; ++sw) Watch_Add(sw);
  Watch_Add(500);
  EXPECT_EQ(FreeEntries(), 0);
  EXPECT_EQ(Watch_Contains(500), 0);
  EXPECT_EQ(g_watchFlags[500], 0);
  // Removing the last entry frees it again.
  Watch_Remove(kWatchListSize - 1);
  EXPECT_EQ(g_watchList[kWatchListSize - 1], -1);
}

TEST_F(WatchListTest, RebuildFlagsMirrorsTheList) {
  Watch_Add(9);
  // Both flags are set against the list on purpose, one too many and one missing, so the rebuild
  // has to clear as well as set.
  g_watchFlags[40] = 1;  // as #WatchSw leaves it when the list is full
  g_watchFlags[9] = 0;
  Watch_RebuildFlags();
  EXPECT_EQ(g_watchFlags[9], 1);
  EXPECT_EQ(g_watchFlags[40], 0);
}

// With no watch window open, the notifying calls must still update the list and must cope with the
// null g_watchWnd.
TEST_F(WatchListTest, ResetNotifyWithoutWindowEmptiesTheList) {
  g_watchWnd = nullptr;
  Watch_AddNotify(2);
  EXPECT_EQ(Watch_Contains(2), 1);
  NotifySwitchChanged(2);
  Watch_ResetNotify();
  EXPECT_EQ(FreeEntries(), kWatchListSize);
  EXPECT_EQ(g_watchFlags[2], 0);
}

}  // namespace
