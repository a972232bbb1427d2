/*
 * Encodes pictures as JPEG in memory and builds packs, tiled pictures and perspective row tables
 * from plain values. MakeJpeg flattens a picture into interleaved samples for Encode, which turns
 * a libjpeg error into a false return; MakeJpeg throws only after the output buffer is released.
 * The row table functions share PxlRecords, so a table file and its bare records hold the same
 * bytes.
 */
#include "tests/support/jpeg_writers.h"

#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace fixtures {

namespace {

struct EncodeError {
  // Must stay the first member: libjpeg hands back a pointer to it, which FailEncode casts to the
  // whole EncodeError.
  jpeg_error_mgr Manager;
  jmp_buf Jump;
};

// libjpeg does not expect error_exit to return, and its default handler ends the process. The jump
// resumes at the setjmp in Encode instead.
[[noreturn]] void FailEncode(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<EncodeError*>(cinfo->err)->Jump, 1);
}

// Plain C-style body: nothing with a destructor lives across the jump.
bool Encode(const uint8_t* pixels, int32_t width, int32_t height, int channels,
            const JpegOptions& options, uint8_t** out, unsigned long* outSize) {
  jpeg_compress_struct cinfo{};
  EncodeError err{};
  cinfo.err = jpeg_std_error(&err.Manager);
  err.Manager.error_exit = FailEncode;
  // Set before the first call that can fail. After a jump, control comes back here with 1; cinfo
  // began zeroed, so destroying it works even if its creation failed.
  if (setjmp(err.Jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, outSize);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = channels;
  cinfo.in_color_space = channels == 1 ? JCS_GRAYSCALE : channels == 4 ? JCS_CMYK : JCS_RGB;
  // Chooses its settings from in_color_space, so that must be set first. The quality, progression
  // and sampling calls follow because this one would overwrite them.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, options.Quality, TRUE);
  if (options.Progressive) jpeg_simple_progression(&cinfo);
  cinfo.restart_in_rows = options.RestartRows;
  // The defaults subsample the chroma of RGB input. With factors of 1 an MCU row is 8 pixel lines,
  // so RestartRows = 2 puts a marker after every 16 lines.
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  const size_t pitch = size_t(width) * size_t(channels);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {const_cast<uint8_t*>(pixels) + pitch * cinfo.next_scanline};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

Bytes MakeJpeg(const Picture& pic, const JpegOptions& options) {
  if (pic.Width <= 0 || pic.Height <= 0) throw std::invalid_argument("empty picture");
  const int channels = options.Greyscale ? 1 : options.Cmyk ? 4 : 3;
  std::vector<uint8_t> samples(size_t(pic.Width) * size_t(pic.Height) * size_t(channels));
  for (size_t i = 0; i < pic.Pixels.size(); ++i) {
    const Rgb& p = pic.Pixels[i];
    uint8_t* s = &samples[i * size_t(channels)];
    if (channels == 1) {
      // The weights add up to 1000, and 500 rounds to nearest: pure red gives (76245 + 500) / 1000
      // = 76.
      s[0] = uint8_t((p.R * 299 + p.G * 587 + p.B * 114 + 500) / 1000);
    } else {
      s[0] = p.R;
      s[1] = p.G;
      s[2] = p.B;
      if (channels == 4) s[3] = 0;
    }
  }
  uint8_t* out = nullptr;
  unsigned long outSize = 0;
  const bool ok = Encode(samples.data(), pic.Width, pic.Height, channels, options, &out, &outSize);
  Bytes result;
  if (ok && out) result.assign(out, out + outSize);
  // The buffer comes from libjpeg's malloc, so it is freed here on success and failure alike,
  // before the throw; free accepts null.
  std::free(out);
  if (!ok) throw std::runtime_error("JPEG encoding failed");
  return result;
}

Bytes MakeJpegPack(const std::vector<JpegPackEntry>& entries, bool secondFormat) {
  std::vector<PackEntry> packed;
  packed.reserve(entries.size());
  for (const JpegPackEntry& e : entries)
    packed.push_back({e.Name + ".jpg", e.Jpeg});
  return secondFormat ? MakePackSecondFormat(packed) : MakePackFirstFormat(packed);
}

// For example, tile (1, 0) gets R = 8 * 12 + 4 = 100, G = 4 * 10 + 2 = 42 and B = 8 * 10 + 4 = 84.
Rgb TileColour(int32_t column, int32_t row) {
  // Red and blue in the middle of a 5-bit step, green of a 6-bit step, so the
  // small rounding of a JPEG round trip keeps the RGB565 value; distinct for
  // 24 columns and 45 rows and never nearly black.
  return Rgb{uint8_t(8 * (5 + (column * 7) % 24) + 4), uint8_t(4 * (10 + (row * 11) % 45) + 2),
             uint8_t(8 * (5 + ((column + row) * 5) % 24) + 4)};
}

Picture TiledPicture(int32_t width, int32_t height) {
  Picture pic(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      pic.At(x, y) = TileColour(x / 64, y / 64);
  return pic;
}

}  // namespace fixtures

namespace fixtures {

namespace {

void PutLe32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

Bytes PxlRecords(int32_t srcPitch, const std::vector<PxlRow>& rows) {
  // One 32-bit word holds eight codes, so a pitch of 32 gives two words and 16 codes a row. A
  // pitch of zero or less leaves just the two row numbers.
  const size_t words = size_t(srcPitch > 0 ? srcPitch / 16 : 0);
  Bytes out;
  for (const PxlRow& row : rows) {
    PutLe32(out, uint32_t(row.SrcRow));
    PutLe32(out, uint32_t(row.DstRow));
    for (size_t w = 0; w < words; ++w) {
      uint32_t word = 0;
      for (size_t n = 0; n < 8; ++n) {
        const size_t k = w * 8 + n;
        // The first code takes the lowest four bits: 1, 2, 3 make 0x321. Higher bits of a code are
        // masked off, and codes beyond the last word are dropped.
        if (k < row.Codes.size()) word |= uint32_t(row.Codes[k] & 15) << (4 * n);
      }
      PutLe32(out, word);
    }
  }
  return out;
}

Bytes MakePxlBits(int32_t srcPitch, int32_t dstPitch, const std::vector<PxlRow>& rows) {
  Bytes out;
  PutLe32(out, uint32_t(srcPitch));
  PutLe32(out, 0);
  PutLe32(out, uint32_t(dstPitch));
  PutLe32(out, 0);
  PutLe32(out, uint32_t(rows.size()));
  const Bytes records = PxlRecords(srcPitch, rows);
  out.insert(out.end(), records.begin(), records.end());
  return out;
}

}  // namespace fixtures
