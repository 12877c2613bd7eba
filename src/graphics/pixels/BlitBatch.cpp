#include "graphics/pixels/BlitBatch.h"

#include <algorithm>

#include "graphics/pixels/G_Image.h"

namespace {

bool g_batchesEnabled = true;
constexpr int kPrefetchLines = 8;

const uint8_t* SourceRow(const RowBlit& b, int destLine) {
  return b.source->Row(b.r.sy + destLine - b.r.dy) + 4 * b.r.sx;
}

}  // namespace

BlitBatch::BlitBatch(G_Image* dest) {
  if (!g_batchesEnabled || dest == nullptr || dest->m_batch != nullptr) return;
  m_dest = dest;
  m_dest->m_batch = this;
  m_blits.reserve(64);
}

BlitBatch::~BlitBatch() {
  if (m_dest == nullptr) return;
  Flush();
  m_dest->m_batch = nullptr;
}

void BlitBatch::Flush() {
  if (m_blits.empty()) return;
  int top = m_blits.front().r.dy, bottom = top;
  for (const RowBlit& b : m_blits) {
    top = std::min(top, b.r.dy);
    bottom = std::max(bottom, b.r.dy + b.r.h);
  }
  for (int line = top; line < bottom; ++line) {
    uint8_t* row = m_dest->Row(line);
    for (const RowBlit& b : m_blits) {
      if (line < b.r.dy || line >= b.r.dy + b.r.h) continue;
      // The sources are read as many separate streams at once, more than
      // the processor follows by itself: ask for their rows a little ahead.
      if (line + kPrefetchLines < b.r.dy + b.r.h) {
        const uint8_t* ahead = SourceRow(b, line + kPrefetchLines);
        for (int i = 0; i < 4 * b.r.w; i += 64) __builtin_prefetch(ahead + i);
      }
      b.row(row + 4 * b.r.dx, SourceRow(b, line), b.r.w, b.weight);
    }
  }
  m_blits.clear();
}

void BlitBatch::SetEnabled(bool on) { g_batchesEnabled = on; }

void RunBlit(G_Image& dest, const RowBlit& blit) {
  dest.Changed();
  // What a batch holds for the source must be drawn before it is read.
  if (blit.source->m_batch) blit.source->m_batch->Flush();
  if (dest.m_batch && blit.source != &dest) {
    dest.m_batch->Add(blit);
    return;
  }
  for (int line = blit.r.dy; line < blit.r.dy + blit.r.h; ++line) {
    blit.row(dest.Row(line) + 4 * blit.r.dx, SourceRow(blit, line), blit.r.w, blit.weight);
  }
}
