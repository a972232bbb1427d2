// JPEG decoding through libjpeg: the picture stays compressed in memory and
// each rectangle is decoded from it when asked for, skipping the rows above it
// and cropping the columns beside it.
#include "graphics/jpg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE
#include <cstring>
#include <new>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include "platform/files.h"
#include "platform/message_box.h"

namespace {

// Memory libjpeg may take for one decode. Baseline pictures need a few rows;
// progressive ones hold every coefficient, so a huge progressive picture
// fails here instead of taking gigabytes.
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;

struct JpegError {
  jpeg_error_mgr Manager;
  jmp_buf Jump;
  int Code;
  char Text[JMSG_LENGTH_MAX];
};

[[noreturn]] void ExitWithError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  err->Code = cinfo->err->msg_code;
  (*cinfo->err->format_message)(cinfo, err->Text);
  longjmp(err->Jump, 1);
}

// Warnings about damaged data would otherwise give grey or scrambled blocks:
// they end the decode like errors. Harmless ones are ignored.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;
  switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      ExitWithError(cinfo);
    default:
      break;
  }
}

void OutputNothing(j_common_ptr) {}

void InstallErrorManager(jpeg_decompress_struct& cinfo, JpegError& err) {
  cinfo.err = jpeg_std_error(&err.Manager);
  err.Manager.error_exit = ExitWithError;
  err.Manager.emit_message = OnMessage;
  err.Manager.output_message = OutputNothing;
  err.Code = 0;
  err.Text[0] = '\0';
}

struct Header {
  int32_t Width;
  int32_t Height;
  int32_t Channels;
};

// Plain C-style bodies: nothing with a destructor lives across the jump.
bool ReadHeader(const uint8_t* data, size_t size, Header& out, JpegError& err) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  InstallErrorManager(cinfo, err);
  if (setjmp(err.Jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  out.Width = int32_t(std::min<JDIMENSION>(cinfo.image_width, INT32_MAX));
  out.Height = int32_t(std::min<JDIMENSION>(cinfo.image_height, INT32_MAX));
  out.Channels = cinfo.num_components;
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// The part of a picture one decode writes: picture columns X0..X1 and rows
// Y0..Y1 (exclusive) go to Scratch at (DestX, DestY).
struct RawJob {
  const uint8_t* Data;
  size_t Size;
  int32_t X0, Y0, X1, Y1;
  uint8_t* Scratch;
  int64_t Stride;
  int32_t DestX, DestY;
  uint8_t* Row;  // one full picture row of blue, green, red bytes
};

bool RunDecode(const RawJob& job, JpegError& err) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  InstallErrorManager(cinfo, err);
  if (setjmp(err.Jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(&cinfo, job.Data, static_cast<unsigned long>(job.Size));
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width < JDIMENSION(job.X1) || cinfo.image_height < JDIMENSION(job.Y1))
    ERREXIT(&cinfo, JERR_IMAGE_TOO_BIG);
  cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  JDIMENSION left = JDIMENSION(job.X0);
  JDIMENSION width = JDIMENSION(job.X1 - job.X0);
  if (width < cinfo.output_width) jpeg_crop_scanline(&cinfo, &left, &width);
  if (job.Y0 > 0) jpeg_skip_scanlines(&cinfo, JDIMENSION(job.Y0));
  const size_t skip = (size_t(job.X0) - left) * 3;
  const size_t bytes = size_t(job.X1 - job.X0) * 3;
  for (int32_t y = job.Y0; y < job.Y1; ++y) {
    JSAMPROW rows[1] = {job.Row};
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) ERREXIT(&cinfo, JERR_INPUT_EMPTY);
    uint8_t* to = job.Scratch + int64_t(job.DestY + (y - job.Y0)) * job.Stride + job.DestX * 3;
    std::memcpy(to, job.Row + skip, bytes);
  }
  jpeg_abort_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// Whole picture rows First.. (up to Last) into Out, RowBytes apart; RowsDone
// counts the rows written, also when an error ends the decode.
struct RowJob {
  const uint8_t* Data;
  size_t Size;
  int32_t First, Last;
  uint8_t* Out;
  int64_t RowBytes;
  volatile int32_t RowsDone;
};

bool RunRows(RowJob& job, JpegError& err) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  InstallErrorManager(cinfo, err);
  if (setjmp(err.Jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(&cinfo, job.Data, static_cast<unsigned long>(job.Size));
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_height < JDIMENSION(job.Last) || int64_t(cinfo.image_width) * 3 != job.RowBytes)
    ERREXIT(&cinfo, JERR_IMAGE_TOO_BIG);
  cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  if (job.First > 0) jpeg_skip_scanlines(&cinfo, JDIMENSION(job.First));
  for (int32_t y = job.First; y < job.Last; ++y) {
    JSAMPROW rows[1] = {job.Out + int64_t(y - job.First) * job.RowBytes};
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) ERREXIT(&cinfo, JERR_INPUT_EMPTY);
    job.RowsDone = job.RowsDone + 1;
  }
  jpeg_abort_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// Decoded rows of the picture decoded last. libjpeg cannot start in the
// middle of a picture, so every tile would otherwise parse all rows above
// it; one pass fills as many whole rows as this holds and the tiles beside
// and below are copied from it. One cache for all decoders (main thread).
constexpr int64_t kRowCacheBytes = 8LL * 1024 * 1024;
struct RowCache {
  uint64_t Owner = 0;  // serial of the decoder whose rows these are; 0 none
  int32_t Top = 0;
  int32_t Rows = 0;
  // Not cleared when allocated: every row read is decoded first.
  std::unique_ptr<uint8_t[]> Bytes;
  int64_t Capacity = 0;
};
RowCache& TheRowCache() {
  // Never destroyed, so a decoder freed late in the program's end still finds it.
  static RowCache* cache = new RowCache;
  return *cache;
}
uint64_t NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

uint8_t AddCapped(uint8_t v, uint32_t add) {
  const uint32_t s = uint32_t(v) + (add & 0xFF);
  return uint8_t(s > 255 ? 255 : s);
}

// One row of blue, green, red bytes to RGB565, pixel by pixel.
void ConvertRowPlain(uint16_t* d, const uint8_t* s, int32_t w, uint32_t ColourAdd) {
  for (int32_t x = 0; x < w; ++x) {
    uint8_t b = s[3 * x], g = s[3 * x + 1], r = s[3 * x + 2];
    if (b > 3 || g > 3 || r > 3) {
      b = AddCapped(b, ColourAdd);
      g = AddCapped(g, ColourAdd >> 8);
      r = AddCapped(r, ColourAdd >> 16);
    }
    d[x] = uint16_t((b >> 3) | ((g >> 2) << 5) | ((r >> 3) << 11));
  }
}

using RowConvert = void (*)(uint16_t*, const uint8_t*, int32_t, uint32_t);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same row sixteen pixels at a time where the processor has AVX2; the
// tail goes through the plain row. Every group reads its bytes before it
// writes the pixels behind them, so a row converted in place (Out at Raw) is
// read before it is overwritten.

// Eight pixels' blue, green, red bytes (24 bytes from the 32 at s) as blue,
// green, red, 0 words.
__attribute__((target("avx2"))) inline __m256i SpreadEight(__m256i raw) {
  const __m256i halves = _mm256_permute4x64_epi64(raw, 0x94);  // bytes 0..15 | 8..23
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 4,
                                          5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
  return _mm256_shuffle_epi8(halves, spread);
}

// Words of blue, green, red, 0 to RGB565 in the low half of each word, the
// offset added (capped) to pixels with a channel above 3.
template <bool Add>
__attribute__((target("avx2"))) inline __m256i PackEight(__m256i p, __m256i add) {
  if constexpr (Add) {
    const __m256i dark = _mm256_cmpeq_epi32(_mm256_and_si256(p, _mm256_set1_epi32(0x00FCFCFC)),
                                            _mm256_setzero_si256());
    p = _mm256_blendv_epi8(_mm256_adds_epu8(p, add), p, dark);
  }
  const __m256i b = _mm256_and_si256(_mm256_srli_epi32(p, 3), _mm256_set1_epi32(0x001F));
  const __m256i g = _mm256_and_si256(_mm256_srli_epi32(p, 5), _mm256_set1_epi32(0x07E0));
  const __m256i r = _mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(0xF800));
  return _mm256_or_si256(_mm256_or_si256(b, g), r);
}

template <bool Add>
__attribute__((target("avx2"))) void ConvertRowAvx2(uint16_t* d, const uint8_t* s, int32_t w,
                                                    uint32_t ColourAdd) {
  const __m256i add = _mm256_set1_epi32(int32_t(ColourAdd & 0x00FFFFFFu));
  int32_t x = 0;
  // Sixteen pixels read 56 bytes here.
  for (; x + 19 <= w; x += 16) {
    const __m256i a = SpreadEight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 3 * x)));
    const __m256i b =
        SpreadEight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 3 * x + 24)));
    const __m256i packed = _mm256_packus_epi32(PackEight<Add>(a, add), PackEight<Add>(b, add));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_permute4x64_epi64(packed, 0xD8));
  }
  // The last groups of eight read their 24 bytes alone, not past the row.
  const __m256i six = _mm256_setr_epi32(-1, -1, -1, -1, -1, -1, 0, 0);
  for (; x + 8 <= w; x += 8) {
    const __m256i a =
        SpreadEight(_mm256_maskload_epi32(reinterpret_cast<const int*>(s + 3 * x), six));
    const __m256i packed = _mm256_packus_epi32(PackEight<Add>(a, add), _mm256_setzero_si256());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                     _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0xD8)));
  }
  ConvertRowPlain(d + x, s + 3 * x, w - x, ColourAdd);
}

__attribute__((target("avx2"))) void ConvertRowAvx2Any(uint16_t* d, const uint8_t* s, int32_t w,
                                                       uint32_t ColourAdd) {
  if ((ColourAdd & 0x00FFFFFFu) == 0) {
    ConvertRowAvx2<false>(d, s, w, ColourAdd);
  } else {
    ConvertRowAvx2<true>(d, s, w, ColourAdd);
  }
}

RowConvert FastestRow() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? ConvertRowAvx2Any : ConvertRowPlain;
}
#else
RowConvert FastestRow() {
  return ConvertRowPlain;
}
#endif

int64_t RoundUp8(int64_t v) {
  return (v + 7) & ~int64_t(7);
}

}  // namespace

void ConvertBgrTo565Plain(uint16_t* Out, const uint8_t* Raw, int32_t w, int32_t h, int64_t Stride,
                          uint32_t ColourAdd) {
  for (int32_t y = 0; y < h; ++y)
    ConvertRowPlain(Out + int64_t(y) * w, Raw + int64_t(y) * Stride, w, ColourAdd);
}

void ConvertBgrTo565(uint16_t* Out, const uint8_t* Raw, int32_t w, int32_t h, int64_t Stride,
                     uint32_t ColourAdd) {
  const RowConvert convert = FastestRow();
  for (int32_t y = 0; y < h; ++y)
    convert(Out + int64_t(y) * w, Raw + int64_t(y) * Stride, w, ColourAdd);
}

int64_t TIJL_JpgToBmp::BandedBlockBytes(int32_t Width, int32_t Height) {
  if (Width <= 0 || Height <= 0) return -1;
  const int64_t w = Width, h = Height, stride = RowStride(Width);
  const int64_t area = w * h;
  int64_t bytes;
  if (area <= 2'097'152)
    bytes = stride * h + 16;
  else if (area <= 8'388'608)
    bytes = 2 * area + (stride - 2 * w) * (h / 4) + 64;
  else
    bytes = 2 * area + (stride - 2 * w) * (h / 16) + 64;
  // The block holds at least the whole converted rectangle.
  return bytes >= 2 * area ? bytes : -1;
}

std::string TIJL_JpgToBmp::ErrorText(int32_t Code) {
  jpeg_error_mgr mgr;
  jpeg_std_error(&mgr);
  std::string text = "Bogus message code";
  if (Code > 0 && Code <= mgr.last_jpeg_message) text = mgr.jpeg_message_table[Code];
  return text + "(" + std::to_string(Code) + ")";
}

TIJL_JpgToBmp::~TIJL_JpgToBmp() {
  Close();
}

void TIJL_JpgToBmp::Close() {
  Opened = false;
  RowCache& cache = TheRowCache();
  if (Serial_ != 0 && cache.Owner == Serial_) {
    // The rows of a picture that is gone are given back.
    cache.Owner = 0;
    cache.Bytes.reset();
    cache.Capacity = 0;
  }
  Serial_ = 0;
}

bool TIJL_JpgToBmp::OpenFile(const std::string& Name) {
  Close();
  Width = Height = Channels = 0;
  Stream.clear();
  FileName = Name;
  if (!platform::ReadWholeFile(Name, Stream)) Stream.clear();
  return ReadParameters();
}

bool TIJL_JpgToBmp::OpenStream(const std::vector<uint8_t>& Bytes) {
  Close();
  Width = Height = Channels = 0;
  FileName.clear();
  Stream = Bytes;
  return ReadParameters();
}

bool TIJL_JpgToBmp::ReadParameters() {
  if (Stream.empty()) return false;
  JpegError err;
  Header header{};
  if (!ReadHeader(Stream.data(), Stream.size(), header, err)) return false;
  // Four-channel pictures are not shown; oversized ones are refused.
  if (header.Channels != 1 && header.Channels != 3) return false;
  if (header.Width <= 0 || header.Height <= 0 || header.Width > MaxSide || header.Height > MaxSide)
    return false;
  Width = header.Width;
  Height = header.Height;
  Channels = header.Channels;
  Serial_ = NextSerial();
  Opened = true;
  return true;
}

const uint8_t* TIJL_JpgToBmp::CachedRows(const TRect& Inside) {
  const int64_t rowBytes = int64_t(Width) * 3;
  const int32_t need = Inside.Bottom - Inside.Top;
  if (need > kRowCacheBytes / rowBytes) return nullptr;
  RowCache& cache = TheRowCache();
  if (cache.Owner != Serial_ || Inside.Top < cache.Top || Inside.Bottom > cache.Top + cache.Rows) {
    const int32_t rows = int32_t(std::min<int64_t>(kRowCacheBytes / rowBytes, Height - Inside.Top));
    cache.Owner = 0;
    if (cache.Capacity < rows * rowBytes) {
      cache.Bytes.reset();
      cache.Capacity = 0;
      cache.Bytes.reset(new uint8_t[size_t(rows * rowBytes)]);
      cache.Capacity = rows * rowBytes;
    }
    RowJob job{Stream.data(),     Stream.size(), Inside.Top, Inside.Top + rows,
               cache.Bytes.get(), rowBytes,      0};
    JpegError err;
    const bool ok = RunRows(job, err);
    if (job.RowsDone > 0) {
      cache.Owner = Serial_;
      cache.Top = Inside.Top;
      cache.Rows = job.RowsDone;
    }
    // Rows past the ones asked for may fail without harm to this rectangle.
    if (!ok && job.RowsDone < need) {
      platform::ShowMessage(std::string(err.Text) + "(" + std::to_string(err.Code) + ")");
      Close();
      return nullptr;
    }
  }
  return cache.Bytes.get() + int64_t(Inside.Top - cache.Top) * rowBytes;
}

bool TIJL_JpgToBmp::DecodeRaw(const TRect& Rect, uint8_t* Scratch, int64_t Bytes) {
  if (!Opened) return false;
  const int64_t w = int64_t(Rect.Right) - Rect.Left, h = int64_t(Rect.Bottom) - Rect.Top;
  if (w <= 0 || h <= 0 || w > INT32_MAX) return false;
  const int64_t stride = RowStride(int32_t(w));
  if (stride * h > Bytes) return false;
  std::memset(Scratch, 0, size_t(stride * h));
  TRect inside;
  if (!IntersectRect(inside, Rect, ::Rect(0, 0, Width, Height))) return true;
  const int64_t rowBytes = int64_t(Width) * 3;
  if (FitsRowCache(inside)) {
    const uint8_t* rows = CachedRows(inside);
    if (rows == nullptr) return false;
    const size_t bytes = size_t(inside.Right - inside.Left) * 3;
    for (int32_t y = inside.Top; y < inside.Bottom; ++y) {
      const uint8_t* from = rows + int64_t(y - inside.Top) * rowBytes + int64_t(inside.Left) * 3;
      std::memcpy(Scratch + int64_t(y - Rect.Top) * stride + int64_t(inside.Left - Rect.Left) * 3,
                  from, bytes);
    }
    return true;
  }
  // Taller than the cache holds: decoded straight, cropped to the columns.
  std::vector<uint8_t> row(size_t(Width) * 3);
  RawJob job{Stream.data(),
             Stream.size(),
             inside.Left,
             inside.Top,
             inside.Right,
             inside.Bottom,
             Scratch,
             stride,
             inside.Left - Rect.Left,
             inside.Top - Rect.Top,
             row.data()};
  JpegError err;
  if (RunDecode(job, err)) return true;
  std::memset(Scratch, 0, size_t(stride * h));
  platform::ShowMessage(std::string(err.Text) + "(" + std::to_string(err.Code) + ")");
  Close();
  return false;
}

bool TIJL_JpgToBmp::FitsRowCache(const TRect& Inside) const {
  return Inside.Bottom - Inside.Top <= kRowCacheBytes / (int64_t(Width) * 3);
}

bool TIJL_JpgToBmp::DecodeRectTo16(uint16_t* Out, const TRect& Rect, uint32_t ColourAdd,
                                   uint8_t* Scratch) {
  if (!Opened || Out == nullptr) return false;
  const int64_t w = int64_t(Rect.Right) - Rect.Left, h = int64_t(Rect.Bottom) - Rect.Top;
  if (w <= 0 || h <= 0 || w > MaxSide * 2 || h > MaxSide * 2) return false;
  TRect inside;
  const bool any = IntersectRect(inside, Rect, ::Rect(0, 0, Width, Height));
  if (!any || FitsRowCache(inside)) {
    // Converted straight from the decoded rows; what lies outside the
    // picture is black.
    const uint8_t* rows = any ? CachedRows(inside) : nullptr;
    if (any && rows == nullptr) return false;
    const int64_t rowBytes = int64_t(Width) * 3;
    const int64_t left = any ? inside.Left - Rect.Left : w;
    const int64_t cols = any ? inside.Right - inside.Left : 0;
    for (int64_t y = 0; y < h; ++y) {
      uint16_t* d = Out + y * w;
      const int64_t py = Rect.Top + y;
      if (!any || py < inside.Top || py >= inside.Bottom) {
        std::memset(d, 0, size_t(w) * 2);
        continue;
      }
      std::memset(d, 0, size_t(left) * 2);
      ConvertBgrTo565(d + left, rows + (py - inside.Top) * rowBytes + int64_t(inside.Left) * 3,
                      int32_t(cols), 1, 0, ColourAdd);
      std::memset(d + left + cols, 0, size_t(w - left - cols) * 2);
    }
    return true;
  }
  const int64_t bytes = RowStride(int32_t(w)) * h;
  std::vector<uint8_t> own;
  if (Scratch == nullptr) {
    own.resize(size_t(bytes));
    Scratch = own.data();
  }
  if (!DecodeRaw(Rect, Scratch, bytes)) return false;
  ConvertBgrTo565(Out, Scratch, int32_t(w), int32_t(h), RowStride(int32_t(w)), ColourAdd);
  return true;
}

void TIJL_JpgToBmp::DecodeRectBanded(std::unique_ptr<uint16_t[]>& Out, const TRect& Rect,
                                     uint32_t ColourAdd) {
  if (!Opened) return;
  const int64_t w64 = int64_t(Rect.Right) - Rect.Left, h64 = int64_t(Rect.Bottom) - Rect.Top;
  if (w64 <= 0 || h64 <= 0 || w64 > MaxSide * 2 || h64 > MaxSide * 2) return;
  const int32_t w = int32_t(w64), h = int32_t(h64);
  const int64_t blockBytes = BandedBlockBytes(w, h);
  if (blockBytes < 0) return;
  Out.reset(new uint16_t[size_t((blockBytes + 1) / 2)]());
  auto* block = reinterpret_cast<uint8_t*>(Out.get());
  const int64_t stride = RowStride(w);
  const int64_t area = int64_t(w) * h;
  const int halvings = area <= 2'097'152 ? 0 : area <= 8'388'608 ? 2 : 4;

  int64_t pos = 0;
  int32_t top = Rect.Top, remaining = h;
  // Decodes rows top..top+rows raw at pos and converts them in place into
  // their rows of Out.
  auto band = [&](int32_t rows) {
    const TRect r = ::Rect(Rect.Left, top, Rect.Right, top + rows);
    if (!DecodeRaw(r, block + pos, blockBytes - pos)) return false;
    ConvertBgrTo565(Out.get() + int64_t(top - Rect.Top) * w, block + pos, w, rows, stride,
                    ColourAdd);
    pos = RoundUp8(pos + int64_t(rows) * 2 * w);
    top += rows;
    remaining -= rows;
    return true;
  };
  bool ok = true;
  for (int k = 0; ok && k < halvings; ++k)
    ok = band(remaining - remaining / 2);
  if (ok && remaining > 0) ok = band(remaining);
  if (!ok) std::memset(block, 0, size_t(blockBytes));
}
