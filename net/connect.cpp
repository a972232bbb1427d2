#include "net/connect.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "net/body_writer.h"
#include "net/queues.h"
#include "platform/debug_log.h"
#include "platform/registration.h"
#include "platform/singletons.h"

uint8_t SocketOpenedFlag = 0;
TFConnect* FConnect = nullptr;
[[maybe_unused]] const bool kTrackedFConnect = platform::TrackSingleton("FConnect", FConnect);

namespace {

TFConnect::Composer& CurrentComposer() {
  static TFConnect::Composer composer;
  return composer;
}

// Beyond this a dump is cut; the length is still given.
constexpr size_t kDumpLimit = 1024;

void AppendNumber(std::string& out, size_t n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

void AppendHexDump(std::string& out, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const size_t shown = bytes.size() < kDumpLimit ? bytes.size() : kDumpLimit;
  for (size_t i = 0; i < shown; ++i) {
    if (i) out.push_back(' ');
    const uint8_t b = uint8_t(bytes[i]);
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  if (shown < bytes.size()) {
    out += " ... (";
    AppendNumber(out, bytes.size());
    out += " bytes)";
  }
}

// A reason as printable ASCII, cut short.
void AppendPrintable(std::string& out, std::string_view text) {
  const size_t from = out.size();
  out.append(text.substr(0, 200));
  for (size_t i = from; i < out.size(); ++i)
    if (out[i] < 0x20 || out[i] >= 0x7F) out[i] = '?';
}

void LogLine(std::string line) {
  platform::DeveloperLogLine(std::move(line));
}

}  // namespace

TFConnect::TFConnect() {
  constexpr uint8_t kOrganisedBattles = 86;
  constexpr std::string_view kOwner = "organised battles";
  Builders.onOtherMinors(
      kOrganisedBattles,
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        out.add(net::Body(kOrganisedBattles, minor).take());
      },
      kOwner);
  Handlers.readMinorOnly(kOrganisedBattles, kOwner);
}

void TFConnect::SetComposer(Composer composer) {
  CurrentComposer() = std::move(composer);
}

void TFConnect::Send(uint8_t Major, uint8_t Minor, uint32_t Arg) {
  if (SocketOpenedFlag == 0) return;
  net::BodyList bodies;
  if (const Composer& stand_in = CurrentComposer()) {
    std::string body = stand_in(Major, Minor, int32_t(Arg));
    if (!body.empty()) bodies.add(std::move(body));
  } else if (!Builders.Build(Major, Minor, Arg, bodies)) {
    return;
  }
  // Queued only once every body is built, so a failure never half-sends.
  for (const net::BodyList::Entry& e : bodies.entries())
    net::Wk_AddSedQueue(e.Body, e.Sensitive);
}

// Composed in one buffer: a server sending bad bodies one after another
// pays for this on every one of them.
std::string net::DispatchErrorLine(const Dispatcher& handlers, std::string_view body,
                                   std::string_view reason) {
  const uint8_t major = uint8_t(body[0]);
  const std::string_view payload = body.substr(1);
  const std::string_view owner = handlers.ownerOf(major, payload);
  const bool sensitive = handlers.isSensitive(major);
  std::string line;
  line.reserve(
      48 + std::min<size_t>(owner.size(), 200) +
      (sensitive ? 0
                 : std::min(body.size(), kDumpLimit) * 3 + std::min<size_t>(reason.size(), 200)));
  line += "error: ";
  AppendNumber(line, major);
  line += ',';
  if (payload.empty())
    line += '-';
  else
    AppendNumber(line, uint8_t(payload[0]));
  if (!owner.empty()) {
    line += " [";
    AppendPrintable(line, owner);
    line += ']';
  }
  line += ": ";
  if (sensitive) {
    AppendNumber(line, body.size());
    line += " bytes";
    return line;
  }
  AppendHexDump(line, body);
  if (!reason.empty()) {
    line += " (";
    AppendPrintable(line, reason);
    line += ')';
  }
  return line;
}

bool TFConnect::DispatchBody(std::string_view Body) const {
  if (Body.empty()) return true;
  try {
    Handlers.DispatchMessage(uint8_t(Body[0]), Body.substr(1));
    return true;
  } catch (const std::exception& e) {
    LogLine(net::DispatchErrorLine(Handlers, Body, e.what()));
  } catch (...) {
    LogLine(net::DispatchErrorLine(Handlers, Body, "unknown exception"));
  }
  return false;
}

void RegisterStartup_net(registration::StartupRegistry& tables, MessageFamilies families) {
  tables.RegisterCreate("FConnect", [families = std::move(families)] {
    auto connect = std::make_unique<TFConnect>();
    try {
      if (families) families(connect->Handlers, connect->Builders);
    } catch (const std::logic_error& e) {
      LogLine(std::string("message tables: ") + e.what());
      throw;
    }
    connect->Handlers.freeze();
    connect->Builders.freeze();
    FConnect = connect.release();
  });
  tables.RegisterFree("FConnect", [] {
    delete FConnect;
    FConnect = nullptr;
  });
}
