/*
 * Fetches forum topics from a configured web service and turns them into lines for display. The
 * address comes from the settings, is checked and placed in a SOAP request, and the returned HTML
 * fragments are cut into four fields each and converted to Big5. A failure at any step gives an
 * empty string, while a missing address is reported separately by TopicsIfConfigured.
 */
#include "panels/get_url.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/manager/window_registry.h"
#include "platform/clipboard.h"
#include "platform/debug_log.h"
#include "platform/settings.h"
#include "platform/soap_client.h"

TGetUrl* GetUrl = nullptr;

namespace {

// The address is put unescaped into a quoted XML attribute, so quotes, angle brackets and "&"
// would break the envelope. Blanks and control characters are refused too.
bool CleanAddress(const std::string& address) {
  if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) return false;
  for (const char c : address)
    if (uint8_t(c) <= 0x20 || uint8_t(c) == 0x7F || c == '"' || c == '<' || c == '>' || c == '&' ||
        c == '\'')
      return false;
  return true;
}

// Cuts one fragment into its four fields; nothing for another shape.
std::optional<std::vector<std::string>> TopicFields(std::string s) {
  // The first "http:" begins the address; an "https:" one does too, or no
  // topic with an address the browser may open could be read.
  size_t http = s.find("http");
  while (http != std::string::npos && s.compare(http, 5, "http:") != 0 &&
         s.compare(http, 6, "https:") != 0)
    http = s.find("http", http + 1);
  if (http == std::string::npos) return std::nullopt;
  const size_t close = s.find("'>", http);
  if (close == std::string::npos) return std::nullopt;
  std::vector<std::string> fields{s.substr(http, close - http)};
  s.erase(0, close + 1);
  const size_t open = s.find('['), shut = s.find(']');
  // A "]" before the "[" must be refused, or the length in the next substr would wrap round.
  if (open == std::string::npos || shut == std::string::npos || shut < open) return std::nullopt;
  fields.push_back(s.substr(open + 1, shut - open - 1));
  // Drops the "]" and the one character after it, normally a blank; if that blank stayed, the next
  // field would come out empty.
  s.erase(0, std::min(s.size(), shut + 2));
  const size_t blank = s.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  fields.push_back(s.substr(0, blank));
  s.erase(0, blank + 1);
  const size_t tag = s.find('<');
  if (tag == std::string::npos) return std::nullopt;
  fields.push_back(s.substr(0, tag));
  return fields;
}

}  // namespace

std::string ForumTopicEnvelope(const std::string& Address) {
  if (!CleanAddress(Address)) return "";
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body><GetForumTopic xmlns=\"" +
         Address + "/ws/\" /></soap:Body></soap:Envelope>";
}

// One fragment of another shape discards the whole result, so a reader can count on exactly four
// lines per topic.
std::string ForumLinesOf(const std::vector<std::string>& Topics) {
  std::string out;
  for (const std::string& topic : Topics) {
    // Cut on the UTF-8 text: in Big5 a trail byte may be "[" or "]".
    const std::optional<std::vector<std::string>> fields = TopicFields(topic);
    if (!fields) return "";
    // A field keeps no line break of its own: one would shift every later
    // line out of its topic's four.
    for (const std::string& f : *fields) {
      std::string line = platform::Utf8ToCodePage(f, "BIG5");
      std::replace(line.begin(), line.end(), '\r', ' ');
      out += line + "\r";
    }
  }
  return out;
}

std::string TGetUrl::GetForumUrl() {
  const std::string address = platform::ClientSettings().Get("forum.service");
  const std::string envelope = ForumTopicEnvelope(address);
  if (envelope.empty()) {
    // Only a refused address is logged; an empty one is the normal unconfigured state.
    if (!address.empty()) platform::DeveloperLogLine("forum service: the address is refused");
    return "";
  }
  const platform::SoapCall call{address + "/ws/service1.asmx", address + "/ws/GetForumTopic",
                                envelope};
  const std::optional<std::vector<std::string>> topics =
      platform::CallSoapStringArray(call, platform::SoapSettings{}, "GetForumTopicResult");
  return topics ? ForumLinesOf(*topics) : "";
}

// Keeps two cases apart: nullopt means no service is set, while an empty string means the service
// was asked for but gave no usable topics.
std::optional<std::string> TGetUrl::TopicsIfConfigured() {
  if (platform::ClientSettings().Get("forum.service").empty()) return std::nullopt;
  return GetForumUrl();
}

void RegisterWindowClasses_getUrl(registration::WindowRegistry& Factories) {
  Factories.AddObject("TGetUrl", {"panels",
                                  [](int32_t) {
                                    // The static object is created on the first run of this
                                    // factory and lives until the program ends, so nobody may
                                    // delete GetUrl.
                                    static TGetUrl instance;
                                    GetUrl = &instance;
                                  },
                                  {}});
}
