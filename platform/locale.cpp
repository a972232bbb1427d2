/*
 * Turns a locale name into a Windows locale number and keeps one number for the whole process. It
 * is captured by an explicit call or by the first read, whichever comes first, and g_captured
 * turns later captures away; only SetThreadLocale still replaces it.
 */
#include "platform/locale.h"

#include <cstdlib>
#include <string>

namespace platform {
namespace {

bool g_captured = false;
uint32_t g_localeId = kLocaleEnglishUS;

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string_view EnvValue(const char* name) {
  const char* v = std::getenv(name);
  // Unset and empty variables look alike, so either one falls through to the next source.
  return v ? std::string_view(v) : std::string_view();
}

}  // namespace

uint32_t LocaleIdFromName(std::string_view name) {
  // Language and territory only: "zh_TW.UTF-8@x" -> "zh_tw".
  const size_t end = name.find_first_of(".@");
  std::string key;
  // Without a '.' or '@', end is npos and substr takes the whole name.
  for (char c : name.substr(0, end))
    key += (c == '-') ? '_' : Lower(c);
  if (key == "zh_cn") return 0x0804;
  if (key == "zh_sg") return 0x1004;
  if (key == "zh_tw") return 0x0404;
  if (key == "zh_hk") return 0x0C04;
  return kLocaleEnglishUS;
}

void CaptureLocale(std::string_view setting) {
  if (g_captured) return;
  std::string_view name = setting;
  if (name.empty()) name = EnvValue("LC_ALL");
  if (name.empty()) name = EnvValue("LANG");
  g_localeId = LocaleIdFromName(name);
  g_captured = true;
}

uint32_t ThreadLocale() {
  if (!g_captured) CaptureLocale();
  return g_localeId;
}

void SetThreadLocale(uint32_t localeId) {
  g_localeId = localeId;
  g_captured = true;
}

}  // namespace platform
