/*
 * Connects the message numbers of majors 199, 16 and 200 to the GM tools' global objects. Builders
 * read those objects when a request is composed, so whoever sends a request fills in the fields
 * first. Replies take the other direction: a handler passes the payload to a member function of
 * the manager, the console or the monitor manager, and drops it while that object does not exist.
 * The startup steps create and free these objects, and a return step stops the shouts.
 */
#include "tools/gm_console.h"

#include <string>

#include "actors/base_player.h"
#include "data/map_rules.h"
#include "gui/manager/window_registry.h"
#include "hud/gm_target.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "tools/gm_form.h"
#include "tools/gm_manage.h"
#include "tools/monitor_manager.h"

namespace {

// The owner labels follow the major: this one goes with 199, the next with 200, kGmPickOwner with
// 16.
constexpr const char* kGmOwner = "GM console";
constexpr const char* kMonitorOwner = "monitor tool";
constexpr const char* kGmPickOwner = "question and GM messages";
constexpr uint8_t kGmMajor = 199;
constexpr uint8_t kMonitorMajor = 200;

// Gives 0 while the target tools' object does not exist; 199/1 and 199/4 still go out then, with 0
// as the target.
uint32_t TargetId() {
  return Vu_GMForm ? Vu_GMForm->TargetId : 0;
}

std::string GmText() {
  return GmForm ? GmForm->StrEdit : std::string();
}

// 199/3: the queued message of the current entry.
void BuildDelivery(uint8_t, uint32_t, net::BodyList& out) {
  // Without the manager no body is added, so the request yields nothing to send.
  if (!GmManage) return;
  const uint16_t entry = GmManage->CurrentEntry;
  // Entries count from 1: 0 is refused just as kEntries + 1 is, while kEntries itself is valid.
  // CurrentEntry has to be set before 199/3 is composed.
  if (entry < 1 || entry > TGmManage::kEntries)
    throw net::RangeError("GM message entry " + std::to_string(entry) + " out of range");
  const TGmManage::GmMessage& m = GmManage->GmMessageTable[entry];
  net::Body b(kGmMajor, 3);
  // The order of the calls is the order of the fields in the body. The text comes last because no
  // length is written for it.
  b.u32(GmOwnId()).u16(m.Index).u32(m.TargetId).f64(m.Queued).rest(m.Text);
  out.add(b);
}

using Reply = void (TGmManage::*)(std::string_view);

struct GmResult {
  uint8_t Minor;
  Reply Handler;
};
// Minors of major 16 that the manager answers. A further reply of this kind needs just a row here,
// since the registration loop walks the table. Minors 5, 16, 17 and 19 are left out because they
// get an empty handler instead.
constexpr GmResult kGmResults[] = {
    {3, &TGmManage::RevMuteNotice},       {4, &TGmManage::RevPlayerPosition},
    {6, &TGmManage::RevNameQuery},        {9, &TGmManage::RevResultCode},
    {10, &TGmManage::RevJailList},        {11, &TGmManage::RevCharacterLockList},
    {12, &TGmManage::RevChatBanList},     {14, &TGmManage::RevNameList},
    {15, &TGmManage::RevNameListAlert},   {18, &TGmManage::RevSystemLine},
    {21, &TGmManage::RevAccountLockList}, {22, &TGmManage::RevPlayerStream},
    {23, &TGmManage::RevActionResult},    {24, &TGmManage::RevPlayerIp},
    {25, &TGmManage::RevGuildRename},     {26, &TGmManage::RevIpBanList},
    {27, &TGmManage::RevIpCheck},         {28, &TGmManage::RevGameId},
    {29, &TGmManage::RevIpLockList},
};
using ConsoleReply = void (TGmForm::*)(std::string_view);
// A separate row type is needed because a pointer to member carries its class: these handlers
// belong to TGmForm, not TGmManage.
struct ConsoleResult {
  uint8_t Minor;
  ConsoleReply Handler;
};
constexpr ConsoleResult kConsoleResults[] = {
    {31, &TGmForm::RevNumberRows},
    {32, &TGmForm::RevTextLine},
};

// GmManage is tested when a message arrives, not when the handler is registered. Registration can
// therefore run before the manager is created, and a message that comes after it is freed is
// ignored.
void Route(net::Dispatcher& handlers, uint8_t minor, Reply reply) {
  handlers.on(
      kGmMajor, minor,
      [reply](std::string_view payload) {
        if (GmManage) (GmManage->*reply)(payload);
      },
      kGmOwner);
}

}  // namespace

void RegisterGmConsoleMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(
      kGmMajor, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The target comes before the sender's own id here; 199/4 writes the two the other way
        // round.
        net::Body b(kGmMajor, 1);
        out.add(b.u32(TargetId()).u32(GmOwnId()));
      },
      kGmOwner);
  builders.on(kGmMajor, 3, BuildDelivery, kGmOwner);
  builders.on(
      kGmMajor, 4,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body b(kGmMajor, 4);
        out.add(b.u32(GmOwnId()).u32(TargetId()).rest(GmText()));
      },
      kGmOwner);
  builders.on(
      kGmMajor, 6,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body b(kGmMajor, 6);
        out.add(b.u32(GmOwnId()).rest(GmText()));
      },
      kGmOwner);

  // The target tools' mute and unmute (16/2, the question, has no body).
  builders.on(
      16, 3,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without the target tools' object there is no target and no body. A missing console alone
        // does not stop the request: kind and value then go out as 0.
        if (!Vu_GMForm) return;
        net::Body b(16, 3);
        b.u32(Vu_GMForm->MuteTarget);
        b.u8(GmForm ? GmForm->MuteKind : 0).u32(uint32_t(GmForm ? GmForm->MuteValue : 0));
        out.add(b);
      },
      kGmPickOwner);
  builders.on(
      16, 4,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (Vu_GMForm) out.add(net::Body(16, 4).u32(Vu_GMForm->UnmuteTarget).take());
      },
      kGmPickOwner);
  // 16/43, the console's mapped-id query: a length byte, then the account
  // text, cut to what the byte can count.
  builders.on(
      16, 43,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!GmForm) return;
        // A text of 300 bytes goes out as the count 255 and its first 255 bytes; an empty one as
        // the count 0 alone. Without the cut the cast to one byte would wrap, 300 becoming 44.
        const std::string text = GmForm->GSIDEdit.substr(0, 255);
        out.add(net::Body(16, 43).u8(uint8_t(text.size())).rest(text).take());
      },
      kGmPickOwner);
  // The member pointer is copied into the lambda, so the handler does not refer back to the table
  // row.
  for (const auto& row : kGmResults)
    handlers.on(
        16, row.Minor,
        [reply = row.Handler](std::string_view payload) {
          if (GmManage) (GmManage->*reply)(payload);
        },
        kGmPickOwner);
  for (const auto& row : kConsoleResults)
    handlers.on(
        16, row.Minor,
        [reply = row.Handler](std::string_view payload) {
          if (GmForm) (GmForm->*reply)(payload);
        },
        kGmPickOwner);
  // Accepted and ignored.
  for (const uint8_t minor : {5, 16, 17, 19})
    handlers.on(
        16, minor, [](std::string_view) {}, kGmPickOwner);

  // Minors repeat between the majors with different meanings: 199/3 goes to RevLetter, 16/3 to
  // RevMuteNotice.
  Route(handlers, 1, &TGmManage::RevPlayerReachable);
  Route(handlers, 2, &TGmManage::RevGmChat);
  Route(handlers, 3, &TGmManage::RevLetter);
  Route(handlers, 4, &TGmManage::RevGmWhisper);
  Route(handlers, 6, &TGmManage::RevGmShout);
  Route(handlers, 7, &TGmManage::RevReplyDelivered);
  Route(handlers, 10, &TGmManage::RevOnlineList);
  Route(handlers, 11, &TGmManage::RevOnlineJoin);
  Route(handlers, 12, &TGmManage::RevChannelLine);
  Route(handlers, 13, &TGmManage::RevOnlineLeave);
  Route(handlers, 14, &TGmManage::RevAnnounceLine);
}

void RegisterMonitorMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // One builder serves the whole major. The minor asked for is copied into the body, and Request
  // must already hold the matching text.
  builders.onMajor(
      kMonitorMajor,
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        net::Body b(kMonitorMajor, minor);
        out.add(b.rest(MonitorManager ? MonitorManager->Request : std::string()));
      },
      kMonitorOwner);
  handlers.onMajor(
      kMonitorMajor,
      [](std::string_view payload) {
        if (MonitorManager) MonitorManager->RevMonitorReport(payload);
      },
      kMonitorOwner);
}

void RegisterStartup_gmTools(registration::StartupRegistry& Tables,
                             registration::WindowRegistry& Windows) {
  // The guards let the step run again without making second objects. The new TForm5 is not stored
  // here, so its constructor has to set Form5, which the guard and the free step rely on.
  Tables.RegisterCreate("TGmManage", [] {
    if (!GmManage) GmManage = new TGmManage();
    if (!GmForm) GmForm = new TGmForm();
    if (!Form5) new TForm5();  // it makes the monitor manager
  });
  // Frees in the reverse order of creation. Setting GmForm and GmManage to null makes the handlers
  // above ignore later messages and lets the create step build new objects.
  Tables.RegisterFree("TGmManage", [] {
    delete Form5;
    delete GmForm;
    GmForm = nullptr;
    delete GmManage;
    GmManage = nullptr;
  });
  Windows.AddObject("TVu_GMForm", {"hud",
                                   [](int32_t) {
                                     if (!Vu_GMForm) Vu_GMForm = new TVu_GMForm();
                                   },
                                   {}});
  registration::RegisterDeleteOnFree(Tables, "TVu_GMForm", Vu_GMForm);
}

void RegisterGmReturnSteps(registration::StepRegistry& Return) {
  // GmForm is tested first, so without a console the account kind is not looked up; for other
  // kinds of account the step does nothing.
  Return.Register("GmStopAll", [] {
    if (GmForm && IsGameMasterKind(AccountKind(int32_t(GmOwnId())))) GmForm->Button59Click();
  });
}
