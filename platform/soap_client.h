#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One SOAP 1.1 call over HTTP(S) whose answer is an array of strings, for the
// game's web services. Built with libcurl and libxml2 when the build has them
// (CLIENT_WEB_SERVICE); otherwise every call fails without touching the
// network.
namespace platform {

struct SoapSettings {
  long ConnectTimeoutMs = 3'000;
  long TotalTimeoutMs = 5'000;
  size_t MaxResponseBytes = 1 << 20;
};

struct SoapCall {
  std::string Endpoint;  // the address posted to
  std::string Action;    // the SOAPAction header's value, without its quotes
  std::string Envelope;  // the request's whole XML text
};

// Whether this build carries the web-service client.
bool SoapClientBuilt();

// Posts the call (TLS peer and host verified, no redirects, the answer at
// most MaxResponseBytes) and answers the texts of the `string` children of
// the Body's element named ResultElement, in document order; nothing on a
// time-out, a status other than 200, a SOAP Fault or XML that does not
// parse.
std::optional<std::vector<std::string>> CallSoapStringArray(const SoapCall& Call,
                                                            const SoapSettings& Settings,
                                                            std::string_view ResultElement);

// The parsing half alone: the XML text of a response, read without network
// access or entity substitution.
std::optional<std::vector<std::string>> ParseSoapStringArray(std::string_view Xml,
                                                             std::string_view ResultElement);

}  // namespace platform
