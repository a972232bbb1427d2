// The forum web service's answer: any bytes parse to a list of strings or to
// nothing, and any list gives four lines per topic or nothing at all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panels/get_url.h"
#include "platform/soap_client.h"

namespace {

void CheckLines(const std::vector<std::string>& topics) {
  const std::string lines = ForumLinesOf(topics);
  size_t breaks = 0;
  for (const char c : lines)
    breaks += c == '\r';
  if (!lines.empty() && (breaks != 4 * topics.size() || lines.back() != '\r')) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<std::string>> topics =
      platform::ParseSoapStringArray(input, "GetForumTopicResult");
  if (topics) CheckLines(*topics);
  CheckLines({std::string(input)});
  return 0;
}
