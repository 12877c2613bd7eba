// The Ogg Vorbis opener that the two decoder files share (the .voi decoder
// and the music stream); the only header of the game that names libvorbisfile.
#pragma once
#include <cstdio>

#include <vorbis/vorbisfile.h>

// Opens the Ogg Vorbis stream that starts at byte start of file for
// libvorbisfile. The decoder sees the file from there on, so it seeks and
// measures the stream itself rather than the header in front of it. Returns
// ov_open_callbacks' result; on success the decoder owns the file and
// ov_clear closes it, on failure the caller still does.
int OpenOggAt(FILE* file, long start, OggVorbis_File* vf);
