/*
 * Turns the start parameters, or the lines of the start info file when there are not exactly three
 * parameters, into the display and language values used at start. The three callers share
 * ReadStartInfo, but each has its own fallback for bad or absent values, so the same input can
 * give them different answers.
 */
#include "shell/start/start_values.h"

#include "shell/start/program_files.h"

namespace {

std::string Line(const std::vector<std::string>& lines, size_t n) {
  // A file with fewer lines reads as empty text here, so the comparisons below fall to their
  // default.
  return n < lines.size() ? lines[n] : std::string();
}

}  // namespace

std::optional<std::vector<std::string>> ReadStartInfo(ProgramFiles& files) {
  if (!files.Exists(kStartInfoFile)) return std::nullopt;
  std::vector<uint8_t> bytes;
  files.Read(kStartInfoFile, bytes);
  return TextLines(bytes);
}

StartOptions ReadMainStartOptions(const std::vector<std::string>& params, uint32_t localeId,
                                  ProgramFiles& files) {
  const uint16_t languageBefore = (localeId & 0xFFFF) == kLocaleChinesePrc ? 0 : 1;
  // The file is read only when the parameters do not decide.
  const std::optional<std::vector<std::string>> lines =
      params.size() == 3 ? std::nullopt : ReadStartInfo(files);
  return ReadStartOptions(params, lines, languageBefore);
}

uint8_t AgreementLanguage(const std::vector<std::string>& params, ProgramFiles& files) {
  if (params.size() == 3) {
    const std::optional<int32_t> display = ParseIntParam(params[0]);
    const std::optional<int32_t> language = ParseIntParam(params[1]);
    // A bad display value rejects the language too, although only the language is returned.
    if (!display || !language) return 2;
    if (*display < 0 || *display > 255 || *language < 0 || *language > 255) return 2;
    return uint8_t(*language);
  }
  if (const auto lines = ReadStartInfo(files)) return Line(*lines, 1) == "Simplified" ? 1 : 2;
  return 2;
}

uint16_t AnnouncementStartValue(const std::vector<std::string>& params, ProgramFiles& files) {
  uint8_t display = 1, language = 2;
  if (params.size() == 3) {
    const std::optional<int32_t> d = ParseIntParam(params[0]);
    const std::optional<int32_t> l = ParseIntParam(params[1]);
    if (d && l) {
      // Each value is kept in one byte.
      display = uint8_t(*d & 0xFF);
      // Out-of-range numbers wrap instead of being refused: 300 becomes 44 here, while
      // AgreementLanguage answers 2 for it.
      language = uint8_t(*l & 0xFF);
    }
  } else if (const auto lines = ReadStartInfo(files)) {
    display = Line(*lines, 0) == "WindowScreen" ? 2 : 1;
    language = Line(*lines, 1) == "Simplified" ? 1 : 2;
  }
  // "WindowScreen" with "Simplified" gives 2 << 8 | 1 = 513; with neither usable parameters nor a
  // file the result is 258.
  return uint16_t(display << 8 | language);
}
