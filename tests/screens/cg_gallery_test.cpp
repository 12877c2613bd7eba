// The CG gallery's percentage and the search for a CG's pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/App.h"
#include "scenario/store/DataFiles.h"
#include "screens/CgGallery.h"
#include "support/temp_dir.h"

namespace {

// Sets the gallery's globals by hand and calls its functions without a running game. The rate
// tests fill the seen flags and the CG count before CgRoom_CalcRate; the picture search needs
// g_baseDir to point at a temporary folder first.
void SeeFirst(int seen) {
  std::memset(g_cgFlags, 0, sizeof g_cgFlags);
  for (int i = 0; i < seen; ++i) g_cgFlags[i] = 1;
}

TEST(CgGalleryRate, SeenShareOfTheCgCount) {
  struct Case {
    int count, seen, rate;
  } cases[] = {{20, 7, 35}, {3, 1, 33}, {20, 20, 100}, {512, 0, 0}};
  for (const Case& c : cases) {
    g_systemData.cgCount = c.count;
    SeeFirst(c.seen);
    CgRoom_CalcRate();
    // The fraction is dropped: 1 of 3 gives 33.
    EXPECT_EQ(g_cgRate, c.rate) << c.count << " " << c.seen;
  }
}

TEST(CgGalleryRate, CountOutsideTheFlagTableIsKeptInIt) {
  // A count of 0 would divide by zero; one above 512 would read past the flags.
  SeeFirst(1);
  g_systemData.cgCount = 0;
  CgRoom_CalcRate();
  // With one flag set, 100 means that a count of 0 was taken as 1.
  EXPECT_EQ(g_cgRate, 100);
  SeeFirst(512);
  g_systemData.cgCount = 5000;
  CgRoom_CalcRate();
  EXPECT_EQ(g_cgRate, 100);
  EXPECT_EQ(CgRoom_Count(), 512);
}

TEST(CgGalleryVariants, FindsTheExistingPicturesUnderTheBaseDirectory) {
  testing_support::TempDir dir;
  dir.Make("cg/cg-001.tig", "x");
  dir.Make("cg/cg-001b.tig", "x");
  dir.Make("cg/cg-002c.tig", "x");
  // The closing slash is needed because names are appended to the base folder as they are.
  std::snprintf(g_baseDir, sizeof g_baseDir, "%s/", dir.path().c_str());

  CgRoom_FindVariants("cg\\cg-001");
  ASSERT_EQ(g_cgVariantCount, 2);
  EXPECT_STREQ(g_cgVariants[0], "cg\\cg-001.tig");
  EXPECT_STREQ(g_cgVariants[1], "cg\\cg-001b.tig");
  EXPECT_EQ(g_cgVariantNext, 0);

  CgRoom_FindVariants("cg\\cg-002");
  // Neither the plain picture nor the b one exists here, so a gap does not stop the search.
  ASSERT_EQ(g_cgVariantCount, 1);
  EXPECT_STREQ(g_cgVariants[0], "cg\\cg-002c.tig");

  CgRoom_FindVariants("cg\\cg-003");
  // A search without a find clears the earlier count.
  EXPECT_EQ(g_cgVariantCount, 0);
}

}  // namespace
