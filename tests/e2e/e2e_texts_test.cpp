// The client as the program builds it, headless, against the demo server of
// --demo-mall-extras (Ann, Ben beside her, the partners Kiki and Momo): the
// lines the client composes from the server's pieces read as sentences,
// each shown where a player reads it (the chat log, the timed box, a
// question), for the replies whose words were run together.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/demo_server_start.h"
#include "features/mall/eight_twelve_form.h"
#include "features/social/minigame_page.h"
#include "features/travel/dup_mis_form.h"
#include "fixtures/demo_mall_extras.h"
#include "fixtures/demo_rules.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "net/connect.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"

namespace {

using Scene = fixtures::MallExtrasScene;
using fixtures::BodyWriter;

bool MallExtrasEntryArrived() {
  return LocalPlayer && LocalPlayer->PetSlotById(Scene::kKiki) != 0 &&
         LocalPlayer->PartnerTable[3][5] != 0;
}

// The chat log's newest message, or the one `before` messages older.
std::string ChatLine(size_t before) {
  if (!TalkMsgForm || !TalkMsgForm->ChatList) return {};
  const auto& store = TalkMsgForm->ChatList->Store;
  return store.size() > before ? store[store.size() - 1 - before].Text : std::string();
}

std::string LastChatLine() {
  return ChatLine(0);
}

// The timed box's newest line.
std::string LastTimedText() {
  const auto* box = dynamic_cast<const TGy_TalkMsgFormPlus_1*>(TimedMsgBox);
  if (!box || box->QueueCount < 1) return {};
  return box->Queue[size_t(box->QueueCount)].Text;
}

std::string QuestionText() {
  return MsgBox ? MsgBox->Text : std::string();
}

class E2eTexts : public e2e::InputClientFixture {};

TEST_F(E2eTexts, ComposedLinesKeepTheirBlanksAndReadAsSentences) {
  const ServerChoice choice("", true, {.MallExtras = true});
  if (!EnterDemoWorldUntil(choice.Demo(), MallExtrasEntryArrived, "the partners")) return;
  ASSERT_TRUE(FConnect && DupMisForm && EightTwelveForm);
  const uint32_t ann = LocalPlayer->CharId, ben = fixtures::DemoWorld{}.OtherId;
  const auto dispatch = [](const std::string& body) {
    FConnect->DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  };
  const struct {
    const char* What;
    std::function<void()> Act;
    std::function<std::string()> Shown;
    std::string Expected;
  } rows[] = {
      {"a sale from the own stall",
       [&] { dispatch(BodyWriter(23, 34).u8(1).u16(2002).u8(2).u32(10).u8(1).take()); },
       LastChatLine, "Sold Apple 2pcs"},
      {"a feather message",
       [&] { dispatch(BodyWriter(23, 255).u8(1).u32(ann).u32(ben).bytes("Hello Ben").take()); },
       LastChatLine, "Ann says to Ben: Hello Ben"},
      {"a partner EXP card",
       [&] { dispatch(BodyWriter(88, 30).u8(12).u8(1).u16(Scene::kKiki).u8(0).take()); },
       LastTimedText, "Kiki obtains 10000 EXP"},
      {"a mall purchase",
       [&] { dispatch(BodyWriter(75, 3).u32(410).u32(90).u16(2005).u8(3).take()); },
       [] { return ChatLine(1); }, "Buy Potion 3pcs success. Spent: 90"},
      {"a gift given", [&] { dispatch(BodyWriter(75, 8).pstr("Ben").u16(2004).u8(1).take()); },
       LastTimedText, "Gift for Ben: 1 pcs Tea"},
      {"items obtained",
       [&] { dispatch(BodyWriter(23, 100).u8(30).u16(2002).u8(2).u8(31).u16(2004).u8(1).take()); },
       LastTimedText, "Obtain Apple 2pcs Tea 1pcs"},
      {"the items a partner used",
       [&] { dispatch(BodyWriter(23, 52).u8(0).u16(2002).u8(2).take()); }, LastChatLine,
       "Ann\xA8\xCF\xA5\xCE Apple 2pcs"},
      {"the team ranking",
       [&] { dispatch(BodyWriter(37, 5).i32(2).i32(5).i32(7).i32(0).i32(0).take()); }, LastChatLine,
       "Rank 1:  Team 5  Team 7"},
      {"a divorce asked", [&] { dispatch(BodyWriter(45, 16).u32(ben).take()); }, QuestionText,
       "Divorce Ben?"},
      {"an instance clearing", [&] { dispatch(BodyWriter(85, 2).u8(4).take()); },
       [] { return DupMisForm->RemainingText(); }, "Clears in 10 min"},
      {"a level for mall points", [] { EightTwelveForm->OfferLevelUp(); }, QuestionText,
       "Spend #R" + std::to_string(Scene::kLevel + 1) + " Mall Points/#R for LV " +
           std::to_string(Scene::kLevel + 1) + "?"},
      {"a ranking badge", [] {}, [] { return RankBadgeText(1000); }, "Rank 1000"},
  };
  // A chat line may carry its channel's label before the text.
  for (const auto& row : rows) {
    row.Act();
    Frame();
    const std::string shown = row.Shown();
    EXPECT_TRUE(std::string_view(shown).ends_with(row.Expected))
        << row.What << ": \"" << shown << "\"";
  }
}

}  // namespace
