#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The three values that select how the program runs.
struct StartOptions {
  uint8_t DisplayMode = 1;    // 1 full screen, 2 windowed
  uint16_t LanguageMode = 1;  // 1 Traditional, 0 Simplified
  uint8_t MemoryMode = 0;     // 0 FullMemory, 1 HalfMemory, 2 ShortMemory
};

// Reads the options from exactly three command-line parameters, else from the
// lines of "Sinfo.txt" (nothing: the file is missing), else keeps the
// defaults. Language starts from LanguageBefore (the locale's choice), which
// the options then override.
StartOptions ReadStartOptions(const std::vector<std::string>& Params,
                              const std::optional<std::vector<std::string>>& SinfoLines,
                              uint16_t LanguageBefore);

// The lines of "Sinfo.txt" in the program folder (line ends stripped), or
// nothing when it is missing.
std::optional<std::vector<std::string>> ReadSinfoLines();

// A parameter as an integer: optional blanks, an optional sign, then decimal
// digits or '$' and hex digits, within 32 bits. Nothing otherwise.
std::optional<int32_t> ParseIntParam(const std::string& Text);
