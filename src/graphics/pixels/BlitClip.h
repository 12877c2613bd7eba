// The clip every blit shares, computed in 64 bits so that sizes and
// positions from data files cannot overflow.
#pragma once

struct BlitRect {
  int sx = 0, sy = 0;  // top-left in the source
  int w = 0, h = 0;
  int dx = 0, dy = 0;  // top-left in the destination
};

// w or h 0 means the whole source. The rectangle is cut to the destination
// (negative dx, dy move the source start instead) and then to the source
// (negative sx, sy move the destination start instead). False when nothing
// is left; otherwise *out lies inside both pictures.
bool ClipBlit(int srcW, int srcH, int dstW, int dstH, int sx, int sy, int w, int h, int dx, int dy, BlitRect* out);

// The part of (x, y, w, h) that lies inside (cx, cy, cw, ch), as
// left/top/right/bottom in 64 bits; false when it is empty.
bool IntersectRect(long long x, long long y, long long w, long long h, long long cx, long long cy, long long cw,
                   long long ch, long long* left, long long* top, long long* right, long long* bottom);
