// The memory of a fishing trip goes back to the system when the trip ends:
// its pictures are large blocks, and trip after trip the heap keeps none of
// them once freed (kept, they made a long session's memory grow).
#include <malloc.h>

#include "e2e/fishing_game.h"

namespace fishing_e2e {
namespace {

// The bytes the heap holds that nothing uses: freed and not given back.
size_t HeldFree() { return mallinfo2().fordblks; }

class TripMemory : public FishingGame {};

TEST_F(TripMemory, TripsInARowLeaveNoFreedPicturesInTheHeap) {
  std::string story = StoryHead();
  for (int trip = 0; trip < 3; ++trip) {
    story += "#FishingPoint \"fish\\point1.dat\"\n#FishingPartner 1 \"fish\\mina.dat\"\n"
             "#FishingRule \"fish\\rule1.dat\"\n#Fishing trip_score\n";
  }
  Story(story + "#TalkStart \"\" \"end\"\n#TalkEnd\n#End\n");
  Start(7);
  for (int trip = 0; trip < 3; ++trip) {
    if (trip > 0) {
      ASSERT_TRUE(RunUntil([] { return g_fishParts != nullptr; }, 200)) << "trip " << trip;
    }
    ASSERT_TRUE(Play()) << "trip " << trip << " never ended";
    EXPECT_LT(HeldFree(), size_t{4} << 20) << "after trip " << trip;
  }
}

}  // namespace
}  // namespace fishing_e2e
