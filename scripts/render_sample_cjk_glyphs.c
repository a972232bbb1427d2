#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdio.h>
// Renders the full-width characters of the program's texts into
// fixtures/sample_cjk_glyphs.inc. scripts/sample_cjk_chars.txt (written by
// scripts/sample_cjk_chars.py) holds one character a line: Big5 lead byte,
// trail byte and Unicode code point, in decimal. The font comes from
// Debian's fonts-droid-fallback.
//   gcc -I/usr/include/freetype2 scripts/render_sample_cjk_glyphs.c -lfreetype -o /tmp/render
//   /tmp/render scripts/sample_cjk_chars.txt > fixtures/sample_cjk_glyphs.inc
int main(int argc, char** argv) {
  FT_Library lib; FT_Face face;
  if (argc != 2) return 2;
  if (FT_Init_FreeType(&lib) || FT_New_Face(lib, "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", 0, &face)) return 1;
  FILE* in = fopen(argv[1], "r");
  if (!in) return 1;
  unsigned lead, trail, cp;
  printf("// Generated: full-width glyphs of the program's texts, rendered from Droid Sans\n"
         "// Fallback (Apache License 2.0) at 12, 16 and 24 pixels, one row a word, the\n"
         "// top bit the leftmost column.\n");
  static const int kSizes[3] = {12, 16, 24};
  while (fscanf(in, "%u %u %u", &lead, &trail, &cp) == 3) {
    printf("{0x%02X, 0x%02X, {", lead, trail);
    for (int si = 0; si < 3; ++si) {
      const int size = kSizes[si];
      const int bits = size > 16 ? 32 : 16;
      unsigned long rows[24] = {0};
      FT_Set_Pixel_Sizes(face, 0, size);
      FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
      FT_GlyphSlot g = face->glyph;
      int asc = size * 7 / 8;
      int top = asc - g->bitmap_top; if (top < 0) top = 0;
      int left = g->bitmap_left; if (left < 0) left = 0;
      for (unsigned y = 0; y < g->bitmap.rows; ++y)
        for (unsigned x = 0; x < g->bitmap.width; ++x) {
          int on = (g->bitmap.buffer[y * g->bitmap.pitch + x / 8] >> (7 - x % 8)) & 1;
          int yy = top + (int)y, xx = left + (int)x;
          if (on && yy < size && xx < size) rows[yy] |= 1ul << (bits - 1 - xx);
        }
      if (si) printf("}, {");
      for (int r = 0; r < size; ++r)
        printf(bits > 16 ? "0x%08lX%s" : "0x%04lX%s", rows[r], r + 1 < size ? ", " : "");
    }
    printf("}},\n");
  }
  return 0;
}
