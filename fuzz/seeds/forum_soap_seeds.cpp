// Seeds of the forum web service's answer: topics, an empty result, a Fault,
// a bare fragment and text that is no XML.
#include <string>

#include "fixtures/fixture_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteForumSoapSeeds(const std::string& root) {
  const auto put = [&](const std::string& name, const std::string& s) {
    WriteSeed(root, "forum_soap", name, fixtures::Bytes(s.begin(), s.end()));
  };
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
      "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
  const std::string tail = "</soap:Body></soap:Envelope>";
  put("topics", head +
                    "<GetForumTopicResponse xmlns=\"https://a/ws/\"><GetForumTopicResult>"
                    "<string>&lt;a href='https://a/1'&gt;[1] News Patch&lt;/a&gt;</string>"
                    "<string>&lt;a href='http://a/2'&gt;[2] Chat \xE4\xB9\x85&lt;/a&gt;</string>"
                    "</GetForumTopicResult></GetForumTopicResponse>" +
                    tail);
  put("empty", head + "<R><GetForumTopicResult /></R>" + tail);
  put("fault", head + "<soap:Fault><faultcode>x</faultcode></soap:Fault>" + tail);
  put("fragment", "<a href='https://a/3'>[4] Help me</a>");
  put("not_xml", "<<<&&");
}

}  // namespace fuzzseeds
