// The forum topics of the web service: the fragments cut into their four
// lines, the request, and the call against a responder on 127.0.0.1 that
// answers topics, a Fault, a 500 or too late.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "panels/get_url.h"
#include "platform/settings.h"
#include "platform/soap_client.h"

namespace {

using Strings = std::vector<std::string>;

// Big5 of 中 and of 久 and 也, whose trail bytes are "[" and "]".
const std::string kMiddle = "\xA4\xA4";
const std::string kLong = "\xA4\x5B";
const std::string kAlso = "\xA4\x5D";

std::string Topic(const std::string& address, const std::string& kind, const std::string& title) {
  return "<a href='" + address + "'>[" + kind + "] News " + title + "</a>";
}

TEST(ForumTopics, EachFragmentGivesItsFourLines) {
  const Strings topics{Topic("http://forum.example/t/1", "1", "Patch notes"),
                       Topic("https://forum.example/t/2", "2", "\xE4\xB8\xAD"),
                       Topic("https://forum.example/t/3", "3", "\xE4\xB9\x85\xE4\xB9\x9F")};
  EXPECT_EQ(ForumLinesOf(topics),
            "http://forum.example/t/1\r1\rNews\rPatch notes\r"
            "https://forum.example/t/2\r2\rNews\r" +
                kMiddle +
                "\r"
                "https://forum.example/t/3\r3\rNews\r" +
                kLong + kAlso + "\r");
}

TEST(ForumTopics, ALineBreakInsideAFieldKeepsEachTopicToItsFourLines) {
  const Strings topics{Topic("https://f.example/1", "1\r2", "Two\rlines"),
                       Topic("https://f.example/2", "3", "Next")};
  EXPECT_EQ(ForumLinesOf(topics),
            "https://f.example/1\r1 2\rNews\rTwo lines\r"
            "https://f.example/2\r3\rNews\rNext\r");
}

TEST(ForumTopics, AnyFragmentOfAnotherShapeEmptiesTheWhole) {
  const std::string good = Topic("https://f.example/1", "4", "Help");
  for (const std::string& bad :
       {std::string("<a href='ftp://x'>[1] a b</a>"), std::string("<a href='https://x>[1] a b</a>"),
        std::string("<a href='https://x'>1] a b</a>"),
        std::string("<a href='https://x'>[1]xNoBlank</a>"),
        std::string("<a href='https://x'>[1] a no end")})
    EXPECT_EQ(ForumLinesOf({good, bad}), "") << bad;
  EXPECT_EQ(ForumLinesOf({}), "");
}

TEST(ForumTopics, TheRequestNamesTheServiceNamespace) {
  const std::string envelope = ForumTopicEnvelope("https://news.example");
  EXPECT_NE(envelope.find("<GetForumTopic xmlns=\"https://news.example/ws/\" />"),
            std::string::npos);
  EXPECT_NE(envelope.find("<soap:Body>"), std::string::npos);
  for (const char* refused : {"", "ftp://news.example", "https://a\"b", "https://a b",
                              "https://a\r\nb", "javascript:x", "https://a<b"})
    EXPECT_EQ(ForumTopicEnvelope(refused), "") << refused;
}

TEST(ForumTopics, NoServiceAddressAsksNothing) {
  platform::ClientSettings().Set("forum.service", "");
  TGetUrl url;
  EXPECT_FALSE(url.TopicsIfConfigured().has_value());
  EXPECT_EQ(url.GetForumUrl(), "");
}

std::string Response(const Strings& items, const std::string& ns = "https://news.example/ws/") {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
      "<GetForumTopicResponse xmlns=\"" +
      ns + "\"><GetForumTopicResult>";
  for (const std::string& s : items) {
    xml += "<string>";
    for (const char c : s)
      xml += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    xml += "</string>";
  }
  return xml + "</GetForumTopicResult></GetForumTopicResponse></soap:Body></soap:Envelope>";
}

const std::string kFault =
    "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<s:Body><s:Fault><faultcode>s:Server</faultcode><faultstring>down</faultstring></s:Fault>"
    "</s:Body></s:Envelope>";

TEST(SoapAnswer, TheResultsStringsInOrderWhateverThePrefix) {
  if (!platform::SoapClientBuilt()) GTEST_SKIP() << "built without the web-service client";
  EXPECT_EQ(platform::ParseSoapStringArray(Response({"a & b", "c"}), "GetForumTopicResult"),
            (Strings{"a & b", "c"}));
  EXPECT_EQ(platform::ParseSoapStringArray(Response({}), "GetForumTopicResult"), Strings{});
  EXPECT_FALSE(platform::ParseSoapStringArray(kFault, "GetForumTopicResult"));
  EXPECT_FALSE(platform::ParseSoapStringArray("not xml <", "GetForumTopicResult"));
  // An entity of an outside file is never read.
  const std::string outside =
      "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
      "<R><GetForumTopicResult><string>&x;</string></GetForumTopicResult></R>"
      "</soap:Body></soap:Envelope>";
  const auto got = platform::ParseSoapStringArray(outside, "GetForumTopicResult");
  if (got) {
    ASSERT_EQ(got->size(), 1u);
    EXPECT_EQ((*got)[0], "");
  }
}

// Answers one connection after another on 127.0.0.1 with a canned HTTP
// reply, after a delay, keeping what it was asked.
class Responder {
 public:
  Responder() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    socklen_t len = sizeof at;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &len);
    port_ = ntohs(at.sin_port);
    listen(fd_, 4);
    thread_ = std::thread([this] { Serve(); });
  }
  ~Responder() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Answer(int status, std::string body, int delayMs = 0) {
    status_ = status;
    body_ = std::move(body);
    delayMs_ = delayMs;
  }
  std::string Asked() const { return asked_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string request;
      char buffer[4096];
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (std::chrono::steady_clock::now() < end) {
        pollfd q{c, POLLIN, 0};
        if (poll(&q, 1, 20) <= 0) {
          if (Complete(request)) break;
          continue;
        }
        const ssize_t n = read(c, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
        if (Complete(request)) break;
      }
      asked_ = request;
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
      const std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                                " X\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                                std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" +
                                body_;
      (void)!write(c, reply.data(), reply.size());
      close(c);
    }
  }
  static bool Complete(const std::string& r) {
    const size_t head = r.find("\r\n\r\n");
    if (head == std::string::npos) return false;
    const size_t at = r.find("Content-Length: ");
    if (at == std::string::npos || at > head) return true;
    return r.size() >= head + 4 + std::stoul(r.substr(at + 16));
  }

  int fd_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> status_{200};
  std::atomic<int> delayMs_{0};
  std::string body_;
  std::string asked_;
};

TEST(ForumService, TheCallAnswersTopicsAndNothingOnAnyFailure) {
  if (!platform::SoapClientBuilt()) GTEST_SKIP() << "built without the web-service client";
  Responder server;
  platform::ClientSettings().Set("forum.service", server.Address());
  TGetUrl url;

  server.Answer(200, Response({"<a href='https://f.example/9'>[2] Hi all</a>"}));
  EXPECT_EQ(url.TopicsIfConfigured(),
            std::optional<std::string>("https://f.example/9\r2\rHi\rall\r"));
  const std::string asked = server.Asked();
  EXPECT_EQ(asked.rfind("POST /ws/service1.asmx HTTP/1.1\r\n", 0), 0u) << asked;
  EXPECT_NE(asked.find("SOAPAction: \"" + server.Address() + "/ws/GetForumTopic\""),
            std::string::npos);
  EXPECT_NE(asked.find("Content-Type: text/xml; charset=utf-8"), std::string::npos);
  EXPECT_NE(asked.find("<GetForumTopic xmlns=\"" + server.Address() + "/ws/\" />"),
            std::string::npos);

  server.Answer(200, Response({}));
  EXPECT_EQ(url.GetForumUrl(), "");
  server.Answer(500, kFault);
  EXPECT_EQ(url.GetForumUrl(), "");
  server.Answer(200, kFault);
  EXPECT_EQ(url.GetForumUrl(), "");
  server.Answer(200, "not xml at all");
  EXPECT_EQ(url.GetForumUrl(), "");
  // A good answer past the 5-second bound comes too late.
  server.Answer(200, Response({"<a href='http://x'>[1] a b<"}), 5'600);
  EXPECT_EQ(url.GetForumUrl(), "");
  platform::ClientSettings().Set("forum.service", "");
}

}  // namespace
