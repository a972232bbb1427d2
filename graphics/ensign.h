#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registration.h"

// A guild emblem: 24 x 24 pixels of 4 bits, stored column by column (pixel
// (x, y) is number x * 24 + y; an even number in the high half of its byte),
// each an index into the 16-colour emblem palette. A palette colour of 0 is
// transparent; index 15 always is. An emblem file (".ens") is these 288
// bytes and nothing else.
inline constexpr int32_t kEnsignSide = 24;
inline constexpr int32_t kEnsignBytes = 288;
using TEnsignPixels = std::array<uint8_t, kEnsignBytes>;

// All zero (every emblem transparent) until InitEnsignPalette.
extern std::array<uint16_t, 16> EnsignPalette;
uint16_t EnsignPaletteColor(uint8_t Index);
void InitEnsignPalette();

// Pixel n (0..575) of an emblem; ERangeError for another n.
uint8_t GetEnsignPixel(const TEnsignPixels& Emblem, int32_t N);
// Replaces pixel n with palette index Index (its low four bits), keeping the
// other pixel of the byte. An n outside 0..575 changes nothing, so an editor's
// stray click never writes past the emblem.
void SetEnsignPixel(TEnsignPixels& Emblem, int32_t N, uint8_t Index);

// Reads an emblem file of the installation ("user\MySample.ens"), named the
// game's way through the path resolver, which refuses names outside the
// installation. False when the file is missing, refused or unreadable (Emblem
// unchanged), and when it holds fewer than 288 bytes: then Emblem holds the
// bytes that were read and keeps the rest. Bytes past the 288th are ignored.
bool LoadEnsignFile(std::string_view FileName, TEnsignPixels& Emblem);
// Creates or replaces the file with the 288 bytes (never half a file); false
// when the name is refused, its folder is missing or the write fails.
bool SaveEnsignFile(std::string_view FileName, const TEnsignPixels& Emblem);

// The emblem files of the user folder: the player's own drawing, the
// numbered samples (at least two digits: "user\sample07.ens") and the names
// of every "*.ens" there, sorted.
inline constexpr const char* kMySampleEnsignFile = "user\\MySample.ens";
std::string EnsignSampleFileName(int32_t N);
std::vector<std::string> ListEnsignFiles();

// Draws the emblem with its top-left corner at (X, Y) into a buffer of
// Width x Height pixels whose rows are Pitch bytes apart; pixels outside the
// buffer and transparent pixels are skipped.
void DrawEnsignClipped(int32_t Width, int32_t Height, const TEnsignPixels& Emblem, uint16_t* Buffer,
                       int32_t Pitch, int32_t X, int32_t Y);
// DrawEnsignClipped into the frame buffer (the screen's size and pitch). The
// game's unused surface argument is left out.
void DrawEnsign(const TEnsignPixels& Emblem, int32_t X, int32_t Y);

// The 16-bit colours numbered 1 to 53 (RGB565); 0 for 0 and above 53.
uint16_t EnsignColorByNumber(uint8_t N);

// The 11 chat text colour choices, in the text renderer's $00BBGGRR form.
// Zero until InitTextColors, which the start-up runs before any text is
// drawn; read-only afterwards.
extern std::array<uint32_t, 11> TextColors;
void InitTextColors();

// Fills the start-up row "TextColors".
void RegisterStartup_ensign(registration::StartupRegistry& tables);
