// The event gallery's percentage, label lookup, marking of seen scenes and
// the debug unlock.
#include <gtest/gtest.h>

#include <cstring>

#include "scenario/store/DataFiles.h"
#include "screens/EventGallery.h"
#include "screens/Screens.h"

namespace {

class EventGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(g_eventPages, 0, sizeof g_eventPages);
    std::memset(g_evFlags, 0, sizeof g_evFlags);
    std::memset(g_scenarioEvTable, 0, sizeof g_scenarioEvTable);
  }
  static void Entry(int page, int i, const char* label, const char* thumb = "") {
    std::strcpy(g_eventPages[page][i].label, label);
    std::strcpy(g_eventPages[page][i].thumbnail, thumb);
  }
  static void Event(int n, const char* label, int offset) {
    std::strcpy(g_scenarioEvTable[n].label, label);
    g_scenarioEvTable[n].offset = offset;
  }
};

TEST_F(EventGalleryTest, RateIsSeenShareOfThePagesEntries) {
  for (int i = 0; i < 6; ++i) Entry(1, i, "ev");
  g_evFlags[15 + 0] = g_evFlags[15 + 2] = g_evFlags[15 + 5] = 1;
  g_evFlags[0] = 1;  // another page's flag does not count
  g_evPage = 1;
  EvRoom_CalcRate();
  EXPECT_EQ(g_evRate, 50);
  // Flags left on the empty cells (an older flag file) are no scenes seen.
  for (int i = 6; i < 15; ++i) g_evFlags[15 + i] = 1;
  EvRoom_CalcRate();
  EXPECT_EQ(g_evRate, 50);
  for (int i = 0; i < 6; ++i) g_evFlags[15 + i] = 1;
  EvRoom_CalcRate();
  EXPECT_EQ(g_evRate, 100);
  g_evPage = 3;
  EvRoom_CalcRate();
  EXPECT_EQ(g_evRate, 0);
  g_evPage = 0;
}

TEST_F(EventGalleryTest, LabelLookupIsExactAndTakesTheFirst) {
  Event(0, "ev_a", 100);
  Event(4, "ev_b", 200);
  Event(7, "ev_b", 300);
  EXPECT_EQ(EvLabel_Find("ev_b"), 200);
  EXPECT_EQ(EvLabel_Find("ev_a"), 100);
  EXPECT_EQ(EvLabel_Find("EV_A"), -1);
  EXPECT_EQ(EvLabel_Find("ev"), -1);
}

TEST_F(EventGalleryTest, MarkSeenMarksEveryEntryWithTheLabel) {
  Event(3, "ev_x", 0);
  Entry(0, 2, "ev_x");
  Entry(4, 14, "ev_x");
  Entry(0, 3, "ev_y");
  EvRoom_MarkSeen(3);
  EXPECT_EQ(g_evFlags[2], 1);
  EXPECT_EQ(g_evFlags[4 * 15 + 14], 1);
  EXPECT_EQ(g_evFlags[3], 0);
  // An event number from outside the table changes nothing.
  Event(0, "ev_y", 0);
  EvRoom_MarkSeen(-1);
  EvRoom_MarkSeen(512);
  EXPECT_EQ(g_evFlags[3], 0);
  // An unused record (empty label) marks none of the empty cells.
  EvRoom_MarkSeen(9);
  int marked = 0;
  for (int i = 0; i < 5 * 15; ++i) marked += g_evFlags[i];
  EXPECT_EQ(marked, 2);
}

TEST_F(EventGalleryTest, UnlockAllSeesEveryFishCgAndEntry) {
  g_systemData.fishKindCount = 45;
  g_systemData.cgCount = 30;
  for (int& f : g_fishFlags) f = 7;
  for (int& f : g_cgFlags) f = 7;
  Entry(2, 5, "ev");
  g_evFlags[6] = 9;  // an entry without a label keeps its value
  Extras_UnlockAll();
  for (int i = 0; i < 60; ++i) EXPECT_EQ(g_fishFlags[i], i < 45 ? 1 : 0) << i;
  EXPECT_EQ(g_fishFlags[60], 7);
  EXPECT_EQ(g_fishFlags[61], 7);
  for (int i = 0; i < kCgFlagCount; ++i) EXPECT_EQ(g_cgFlags[i], i < 30 ? 1 : 0) << i;
  EXPECT_EQ(g_evFlags[2 * 15 + 5], 1);
  EXPECT_EQ(g_evFlags[6], 9);
  EXPECT_EQ(g_evFlags[0], 0);
}

}  // namespace
