#pragma once
#include <cstdint>
#include <string_view>

// The user's locale as a Windows locale identifier: primary language in the
// low 10 bits, sub-language above. The game reads it to choose its Simplified
// Chinese fonts and text mode; it is captured once and never changes during a
// run (tests replace it).
namespace platform {

constexpr uint32_t kLocaleEnglishUS = 0x0409;

// zh_CN 0804, zh_SG 1004, zh_TW 0404, zh_HK 0C04 (any encoding or modifier
// suffix, '_' or '-'); anything else 0409.
uint32_t LocaleIdFromName(std::string_view name);

// Captures the locale: from the setting when it is not empty, else from
// LC_ALL, else from LANG. Later calls change nothing.
void CaptureLocale(std::string_view setting = {});

// The captured identifier; captures from the environment on first use.
uint32_t ThreadLocale();

// Replaces the captured identifier (tests).
void SetThreadLocale(uint32_t localeId);

}  // namespace platform

// The name the game code uses.
inline uint32_t GetThreadLocale() {
  return platform::ThreadLocale();
}
