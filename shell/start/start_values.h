#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/start/start_options.h"

class ProgramFiles;

// The start values as the program start reads them: the two start windows
// each read the display mode and language their own way (kept as they are,
// though they differ from the main window's reading), and the main window's
// options are read once the start goes on.

inline constexpr const char* kStartInfoFile = "Sinfo.txt";
inline constexpr uint32_t kLocaleChinesePrc = 2052;

// The lines of "Sinfo.txt", or nothing when it does not exist. A file that
// cannot be read counts as empty.
std::optional<std::vector<std::string>> ReadStartInfo(ProgramFiles& files);

// The main window's options; the language starts Simplified when the user's
// language is Chinese (PRC, 2052), and the parameters or the file override it.
StartOptions ReadMainStartOptions(const std::vector<std::string>& params, uint32_t localeId,
                                  ProgramFiles& files);

// The agreement window's language: 1 Simplified, 2 Traditional, or the
// second parameter's own value (0 to 255).
uint8_t AgreementLanguage(const std::vector<std::string>& params, ProgramFiles& files);

// The announcement window's display mode (high byte) and language (low byte).
uint16_t AnnouncementStartValue(const std::vector<std::string>& params, ProgramFiles& files);
