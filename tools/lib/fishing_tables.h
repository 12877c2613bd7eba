// The fishing game's data files as record kinds, so that
// recordtools::WriteRecords makes them from a small text and
// recordtools::DumpRecords describes them (syntax: tools/README.md,
// mirefall-data; every byte not named is 0). Field names follow the file
// layouts of src/fishing/FishingData.h and G_FishParts.h:
//
//   fish_point (one record): music fight_music background area_map
//     water_top water_frames[8] reserved, and per area A (0-15) and entry
//     E (0-4) areaA_fishE (text) and areaA_weightE, areaA_reservedE
//       water_top = 200  water_frames = 1 2 3  area0_fish0 = "アユ"  area0_weight0 = 10
//   fish_partner (one record): head[32] (bytes), and per reaction R (0-34)
//     faceR voiceR textR (texts; text34 holds 64 bytes, the file's end)
//     and posR = X Y
//   fish_pull, 20 records: name steps[16]
//   fish, 60 records: name reserved1[32] sizes[5] pull1 pull2_start pull2
//     points reserved2[320]
//   fish_rod, 20 records: tip[22] (x y of frames 0-10)
//   fishing_params (one record): the 27 values by name (bite_wait_min ...)
//   fish_rule, 18 records: fish min_size max_count fish_index count
//   fishing_parts, 100 records: name image id src_x src_y cell_w cell_h
//     cols rows dest_x dest_y
#pragma once
#include <string>
#include <vector>

#include "records_schema.h"

namespace fishingtools {

const recordtools::RecordKind& PointKind();
const recordtools::RecordKind& PartnerKind();
const recordtools::RecordKind& PullKind();
const recordtools::RecordKind& FishKind();
const recordtools::RecordKind& RodKind();
const recordtools::RecordKind& ParamsKind();
const recordtools::RecordKind& RuleKind();
const recordtools::RecordKind& PartsKind();
// All of the above.
const std::vector<const recordtools::RecordKind*>& FishingKinds();

}  // namespace fishingtools

namespace fishingtools {

// The fishing files a trip needs, written into the game folder dir (a host
// path): the shared tables under "fish\" with three difficulties, the parts
// sheet and its pictures, the menu panels, the sounds, and one point
// ("fish\point1.dat", two areas), one partner for a normal trip
// ("fish\mina.dat", character 1), one for the challenge ("fish\mina_ex.dat",
// whose reaction 4 is the full-screen picture) and one rule
// ("fish\rule1.dat"). False with a message on the first file not written.
bool WriteFishingData(const std::string& dir, std::string* error);

}  // namespace fishingtools
