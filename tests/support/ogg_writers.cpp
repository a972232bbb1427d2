/*
 * Encodes a sine tone in memory as an Ogg Vorbis stream, and derives a short clip and a damaged
 * one from it. Samples pass through the Vorbis analysis as blocks, blocks become packets, and the
 * Ogg stream gathers packets into pages whose bytes are appended to the result.
 */
#include "tests/support/ogg_writers.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace fixtures {
namespace {

void Append(Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

Bytes MakeOggSine(int32_t frames, uint32_t rate, uint16_t channels, double hz) {
  vorbis_info info;
  vorbis_info_init(&info);
  // A failed set-up still needs vorbis_info_clear, which frees what the info holds.
  if (vorbis_encode_init_vbr(&info, channels, long(rate), 0.1f) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("vorbis_encode_init_vbr failed");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x5eed);  // a fixed serial keeps the bytes stable

  Bytes out;
  ogg_packet id, comm, code;
  vorbis_analysis_headerout(&dsp, &comment, &id, &comm, &code);
  ogg_stream_packetin(&stream, &id);
  ogg_stream_packetin(&stream, &comm);
  ogg_stream_packetin(&stream, &code);
  ogg_page page;
  // Flushing, rather than waiting for full pages, makes the audio start on a fresh page, as Vorbis
  // in Ogg requires.
  while (ogg_stream_flush(&stream, &page) != 0)
    Append(out, page);

  constexpr int32_t kChunk = 1024;
  // The <= gives one extra pass with n = 0, which ends the stream: 4,410 frames run as four chunks
  // of 1024, one of 314, then 0.
  for (int32_t done = 0; done <= frames;) {
    const int32_t n = std::min(kChunk, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, n);
      for (int32_t i = 0; i < n; ++i) {
        // Time counts from the start of the clip, so the wave runs on smoothly across chunks.
        const double t = double(done + i) / rate;
        const float v = float(0.5 * std::sin(2 * std::numbers::pi * hz * t));
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = v;
      }
    }
    vorbis_analysis_wrote(&dsp, n);  // 0 marks the end
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0)
          Append(out, page);
      }
    }
    if (n == 0) break;
    done += n;
  }
  while (ogg_stream_flush(&stream, &page) != 0)
    Append(out, page);

  // Torn down in reverse order of set-up; the info goes last because the dsp state points to it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

Bytes MakeOggSineClip() {
  return MakeOggSine(4'410);
}

// 28 is the 27 fixed bytes of a page header plus a segment table of one entry. The page checksum
// is not recomputed.
Bytes MakeCorruptOgg() {
  Bytes clip = MakeOggSineClip();
  // The identification header sits in the first page, after the 28-byte page
  // header; overwrite its packet type and "vorbis" tag.
  for (size_t i = 28; i < 35 && i < clip.size(); ++i)
    clip[i] = 0xEE;
  return clip;
}

}  // namespace fixtures
