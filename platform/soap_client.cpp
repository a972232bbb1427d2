/*
 * Posts a SOAP request over HTTP with libcurl and reads a list of strings out of the XML answer
 * with libxml2. CallSoapStringArray gathers the body through Collect and passes it to
 * ParseSoapStringArray, which also works alone on text already at hand. Failures of transport,
 * status or content all end as nullopt. Without CLIENT_HAS_WEB_SERVICE the same functions exist
 * but do no work.
 */
#include "platform/soap_client.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef CLIENT_HAS_WEB_SERVICE
#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <mutex>
#endif

namespace platform {

#ifdef CLIENT_HAS_WEB_SERVICE

namespace {

// The response as it grows during a transfer; a Limit of 0 refuses any data.
struct Received {
  std::string Body;
  size_t Limit = 0;
  bool TooLarge = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Received*>(user);
  const size_t n = size * count;
  // A body may reach Limit exactly: with Limit 10 and 8 bytes held, a block of 2 is taken and one
  // of 3 refused whole.
  if (r->Body.size() + n > r->Limit) {
    r->TooLarge = true;
    return 0;  // ends the transfer with an error
  }
  r->Body.append(data, n);
  return n;
}

// libxml2 keeps the prefix apart from the name, so "soap:Body" and "s:Body" both match "Body"; the
// namespace itself is not compared. A null node matches nothing.
bool NamedLocally(const xmlNode* node, std::string_view name) {
  return node && node->type == XML_ELEMENT_NODE && node->name &&
         std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

const xmlNode* FirstChildNamed(const xmlNode* parent, std::string_view name) {
  for (const xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
    if (NamedLocally(c, name)) return c;
  return nullptr;
}

// The first element named `name` at or below the node, depth first.
const xmlNode* FindElement(const xmlNode* node, std::string_view name) {
  // Later siblings are searched too, so passing a first child covers all the children.
  for (const xmlNode* n = node; n; n = n->next) {
    if (NamedLocally(n, name)) return n;
    if (const xmlNode* inner = FindElement(n->children, name)) return inner;
  }
  return nullptr;
}

}  // namespace

bool SoapClientBuilt() {
  return true;
}

std::optional<std::vector<std::string>> ParseSoapStringArray(std::string_view Xml,
                                                             std::string_view ResultElement) {
  // xmlReadMemory takes its length as an int, so a larger size must not reach the cast.
  if (Xml.empty() || Xml.size() > size_t(INT32_MAX)) return std::nullopt;
  // No network, no DTD loading, no entity substitution, no messages on
  // stderr: outside XML is only read.
  xmlDoc* doc = xmlReadMemory(Xml.data(), int(Xml.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return std::nullopt;
  std::optional<std::vector<std::string>> out;
  const xmlNode* envelope = xmlDocGetRootElement(doc);
  const xmlNode* body =
      NamedLocally(envelope, "Envelope") ? FirstChildNamed(envelope, "Body") : nullptr;
  if (body && !FirstChildNamed(body, "Fault")) {
    if (const xmlNode* result = FindElement(body->children, ResultElement)) {
      // From here the answer is a list, though perhaps an empty one; a Fault or a missing result
      // element leaves it nullopt, so callers can tell the two apart.
      out.emplace();
      for (const xmlNode* c = result->children; c; c = c->next) {
        if (!NamedLocally(c, "string")) continue;
        // The content is an allocated copy that must go back through xmlFree. An empty element
        // still adds "", which keeps the later positions right.
        xmlChar* text = xmlNodeGetContent(c);
        out->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        xmlFree(text);
      }
    }
  }
  xmlFreeDoc(doc);
  return out;
}

// Blocks the calling thread until the answer is complete or a timeout ends it.
std::optional<std::vector<std::string>> CallSoapStringArray(const SoapCall& Call,
                                                            const SoapSettings& Settings,
                                                            std::string_view ResultElement) {
  static std::once_flag started;
  // curl's global set-up must precede its handles; call_once makes simultaneous first callers wait
  // for it.
  std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) return std::nullopt;
  Received received;
  received.Limit = Settings.MaxResponseBytes;
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Content-Type: text/xml; charset=utf-8");
  headers = curl_slist_append(headers, ("SOAPAction: \"" + Call.Action + "\"").c_str());
  curl_easy_setopt(curl, CURLOPT_URL, Call.Endpoint.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // curl keeps only this pointer, so Call.Envelope must stay unchanged until the transfer ends.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, Call.Envelope.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(Call.Envelope.size()));
  // A redirect is not followed; its 3xx status then fails the test for 200 below.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Settings.ConnectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Settings.TotalTimeoutMs);
  // Keeps curl's timeouts from using signals, which do not suit a program with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // curl does not copy the header list, so it is freed only after the transfer.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // SOAP faults usually come with status 500 and stop here; one sent with 200 is caught by the
  // parser.
  if (code != CURLE_OK || received.TooLarge || status != 200) return std::nullopt;
  return ParseSoapStringArray(received.Body, ResultElement);
}

#else

// Lets callers tell a build without the web service from a call that failed, since both give
// nullopt.
bool SoapClientBuilt() {
  return false;
}

std::optional<std::vector<std::string>> ParseSoapStringArray(std::string_view, std::string_view) {
  return std::nullopt;
}

std::optional<std::vector<std::string>> CallSoapStringArray(const SoapCall&, const SoapSettings&,
                                                            std::string_view) {
  return std::nullopt;
}

#endif

}  // namespace platform
