// Blits into one image gathered and run row by row. A tick that draws many
// overlapping pictures onto a page (the background, then every character
// and its parts) would otherwise read and write each covered row of the
// page once per picture; run together, each row of the page is fetched
// once, every blit's part of it is done in the order given, and it is
// written back once. Every pixel goes through the same row loops in the
// same order, so the result is exactly that of running the blits one by
// one.
//
// While a batch is open, blits whose destination is its image are only
// recorded; a blit that reads that image runs the recorded ones first. The
// sources must stay alive and unchanged until the batch ends, and nothing
// but blits may write to its image meanwhile.
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/pixels/BlitClip.h"

class G_Image;

// One blit reduced to its clipped rectangle and its row loop.
struct RowBlit {
  using RowFn = void (*)(uint8_t* d, const uint8_t* s, int n, int weight);
  RowFn row = nullptr;
  int weight = 0;
  const G_Image* source = nullptr;
  BlitRect r;
};

class BlitBatch {
 public:
  // Opens a batch on dest (nothing, when batches are turned off).
  explicit BlitBatch(G_Image* dest);
  // Runs what is recorded and closes the batch.
  ~BlitBatch();
  BlitBatch(const BlitBatch&) = delete;
  BlitBatch& operator=(const BlitBatch&) = delete;

  void Add(const RowBlit& blit) { m_blits.push_back(blit); }
  // Runs the recorded blits, row by row; the batch stays open.
  void Flush();

  // Off: every blit runs at once, one after the other (the plain path that
  // tests and benchmarks compare with). On by default.
  static void SetEnabled(bool on);

 private:
  G_Image* m_dest = nullptr;
  std::vector<RowBlit> m_blits;
};

// Runs blit into dest now, or records it when dest has an open batch.
void RunBlit(G_Image& dest, const RowBlit& blit);
