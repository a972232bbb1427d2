#pragma once
#include <cstdint>

#include "tests/support/fixture_writers.h"

// Ogg Vorbis clips made at test time with libvorbisenc.
namespace fixtures {

// A sine tone of frames sample frames (every channel alike), encoded as one
// Ogg Vorbis stream. The decoder gives back exactly frames frames.
Bytes MakeOggSine(int32_t frames, uint32_t rate = 22'050, uint16_t channels = 1, double hz = 440.0);
// A 0.2 s clip: 4,410 frames of 22,050 Hz mono.
Bytes MakeOggSineClip();
// A clip whose first page (the identification header) is damaged: no
// decoder opens it.
Bytes MakeCorruptOgg();

}  // namespace fixtures
