#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registration {
class WindowRegistry;
}

// The forum topics of the game's web service, for the news panel: four
// lines per topic (address, kind, word, title), each ended by a carriage
// return. The service's address is the setting "forum.service" (empty by
// default: no address, no call).
class TGetUrl {
 public:
  // The topics' lines; empty on any failure, never an exception.
  std::string GetForumUrl();
  // Nothing when no service address is set: the news panel then reads its
  // news file.
  std::optional<std::string> TopicsIfConfigured();
};

extern TGetUrl* GetUrl;

// The request for GetForumTopic in the service's namespace (the address
// followed by "/ws/"); empty for an address that is not http(s) or holds
// characters no address may hold.
std::string ForumTopicEnvelope(const std::string& Address);
// The four lines of each topic fragment (UTF-8, cut there, then converted to
// Big5); empty when one fragment has another shape.
std::string ForumLinesOf(const std::vector<std::string>& Topics);

// The object of the window table's row "TGetUrl".
void RegisterWindowClasses_getUrl(registration::WindowRegistry& Factories);
