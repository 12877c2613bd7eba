// The fishing game's data: the fish table and the fish pictures (on the
// line, caught, dictionary thumbnail and page), the points with their
// backgrounds and area maps, the partners with their faces, the parts
// sheet with its pictures, the rod poses, the strike cut-in and the key
// colours of the area maps.
#pragma once
#include <vector>

#include "output.h"
#include "painter.h"

namespace sample {

// fish: the sections of sample/fish.txt in table order; fishing: those of
// sample/fishing.txt (points and partners).
void MakeFishing(const std::vector<Section>& fish, const std::vector<Section>& fishing, const Library& lib,
                 Output& out);

}  // namespace sample
