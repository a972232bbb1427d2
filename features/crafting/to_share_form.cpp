/*
 * Lets the player trade stored skill EXP for share cards and builds the request that carries the
 * count. Slider and count box hold one choice: Refresh, run from Paint, reconciles them, the
 * slider leading while it is dragged and the box leading otherwise. OkClick checks the choice and
 * asks for consent once per opening; SendCards, or a later OK, reaches Send, which copies the
 * slider's position into CardsSent. The builder registered for 100/1 takes its count from
 * CardsSent, so resetting the choice after Send leaves the request's number alone.
 */
#include "features/crafting/to_share_form.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "player/player_items.h"
#include "text/chinese.h"

TOq_ToShareForm* ToShareForm = nullptr;

namespace {
namespace to_share {

constexpr const char* kOwner = "skill EXP share cards";
constexpr int32_t kSayMs = 2'000;

// Widened to 64 bits so that the card arithmetic can't overflow; without a player the store counts
// as empty.
int64_t Store() {
  return LocalPlayer ? int64_t(LocalPlayer->SkillExpStore) : 0;
}

// The count box's number; 0 when it holds none.
int64_t NumberOf(const TFq_Editor& e) {
  int64_t v = 0;
  const char* first = e.Text.data();
  const auto [end, ec] = std::from_chars(first, first + e.Text.size(), v);
  // The whole text has to be one number that fits: "12" gives 12, while "12a", "-3" and an empty
  // box give 0.
  return ec == std::errc() && end == first + e.Text.size() && v >= 0 ? v : 0;
}

}  // namespace to_share
}  // namespace

TOq_ToShareForm::TOq_ToShareForm() {
  ClassTag = "TOq_ToShareForm";
  SetPicture("Form_ToShare", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  CloseButton = NewActionButton(this, "Btn_Close_2", 112, 178, 67, 25, [this] { Hide(); });
  SmallCloseButton = NewActionButton(this, "Btn_Close_S_1", 193, 23, 17, 17, [this] { Hide(); });
  for (TFq_FixedButton* b : {CloseButton, SmallCloseButton})
    b->CloseSound = true;
  OkButton = NewActionButton(this, "Btn_OK_2", 40, 178, 67, 25, [this] { OkClick(); });
  Slider = new TFq_ScrollButton(this);
  // Track and thumb are drawn from the pictures' own sizes, as the partner
  // EXP cards' twin window does: a 130-pixel thumb would cover the 90-pixel
  // track.
  Slider->SetPicture("rail_w4", 46, 148, 90, 4, true, 0, 0, 96, 4);
  Slider->SetVertical(false);
  Slider->SetThumbPicture("bar_w3", 0, 0, 8, 16);
  Slider->SetThumbMargins(10, 12);
  Slider->SetRange(1, 1);
  Slider->Focusable = false;
  DecButton = NewActionButton(this, "btn_Dec_1", 31, 139, 13, 23, [this] { DecClick(); });
  AddButton = NewActionButton(this, "btn_Add_1", 138, 139, 13, 23, [this] { AddClick(); });
  CountBox = NewTextField(this, 117, 111, 60, 20, 0xFFFFFF);
  CountBox->SetAlignment(2);
  CountBox->SetInputFilter(1);
  CountBox->SetMaxLength(6);
  CountBox->SetText("0");
  MaxButton = NewActionButton(this, "Max", 160, 141, 34, 19, [this] { SetMaximum(); });
  Visible = false;
}

TOq_ToShareForm::~TOq_ToShareForm() {
  // Clears the global only if it still points here, so a newer window's pointer survives; the
  // request builder tests that pointer.
  if (ToShareForm == this) ToShareForm = nullptr;
}

int64_t TOq_ToShareForm::AffordableCards() {
  // Whole cards only: a store of 120,000 pays for 2 and leaves 20,000.
  return to_share::Store() / int64_t(kExpPerCard);
}

void TOq_ToShareForm::ResetChoice() {
  Slider->SetPosition(0);
  CountBox->SetText("0");
}

void TOq_ToShareForm::Open() {
  Confirmed = false;
  ResetChoice();
  Show();
}

void TOq_ToShareForm::AddClick() {
  // Positions run from 0 to Total - 1, the top one being all the affordable cards.
  if (Slider->Position < Slider->Total - 1) Slider->SetPosition(Slider->Position + 1);
  // The box must follow the slider, since the next Refresh copies the box back onto it and would
  // undo the step.
  CountBox->SetText(std::to_string(Slider->Position));
}

void TOq_ToShareForm::DecClick() {
  if (Slider->Position > 0) Slider->SetPosition(Slider->Position - 1);
  CountBox->SetText(std::to_string(Slider->Position));
}

void TOq_ToShareForm::SetMaximum() {
  // Ends a drag first; otherwise Refresh would keep taking the number from the slider instead of
  // the box.
  Slider->Dragging = false;
  const int64_t most = AffordableCards();
  CountBox->SetText(std::to_string(most));
  Slider->SetTotal(int32_t(most + 1));
  Slider->SetPosition(int32_t(most));
}

void TOq_ToShareForm::OkClick() {
  const int64_t store = to_share::Store();
  // The box is tested rather than the slider, because Refresh caps the slider at the affordable
  // count while the box keeps the larger number typed.
  if (to_share::NumberOf(*CountBox) > AffordableCards())
    return ShowTimedMessage("Not enough proficiency ", to_share::kSayMs);
  // With less than one card's EXP there is nothing to choose, so OK just closes the window.
  if (store < int64_t(kExpPerCard)) return Hide();
  if (Slider->Position < 1) return;
  // Room is counted in empty slots only: 2 free slots take 100 cards, so a choice of 101 is
  // refused.
  const int64_t room = LocalPlayer ? int64_t(LocalPlayer->FreeInventorySlots()) * kCardsPerSlot : 0;
  if (room < Slider->Position) return ShowTimedMessage("Not enough space", to_share::kSayMs);
  if (Confirmed) {
    Send();
    return ResetChoice();
  }
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Converting Skill EXP to EXP Share Cards can't be undone. Are you sure?", true,
        [this] { SendCards(); }, [this] { KeepCards(); }, false);
}

void TOq_ToShareForm::SendCards() {
  // Stays set until Open clears it, so further conversions in the same opening go out without the
  // question.
  Confirmed = true;
  Send();
  ResetChoice();
}

void TOq_ToShareForm::Send() {
  // Must come before the request goes out and before the callers' ResetChoice puts the slider back
  // to 0.
  CardsSent = Slider->Position;
  if (FConnect) FConnect->Send(100, 1, 0);
}

// With 120,000 EXP the slider gets 3 positions, 0 to 2. A typed 1 moves it to 1 and answers
// 70,000; a typed 5 stops it at 2 and answers 20,000.
int64_t TOq_ToShareForm::Refresh() {
  const int64_t store = to_share::Store();
  const int64_t most = AffordableCards();
  Slider->SetTotal(int32_t(most + 1));
  if (CountBox->Text.empty()) CountBox->SetText("0");
  if (Slider->Dragging) {
    CountBox->SetText(std::to_string(Slider->Position));
    return store - int64_t(Slider->Position) * kExpPerCard;
  }
  const int64_t typed = to_share::NumberOf(*CountBox);
  if (typed > most) {
    // The box keeps what was typed; OK then says the store is short.
    Slider->SetPosition(int32_t(most));
    return store - most * kExpPerCard;
  }
  Slider->SetPosition(int32_t(typed));
  return store - typed * kExpPerCard;
}

std::string TOq_ToShareForm::RemainderText(int64_t Remainder) {
  char text[24];
  // Eight is a minimum width: a longer number is printed in full, and 24 bytes hold any 64-bit
  // value with its sign.
  std::snprintf(text, sizeof text, "%8lld", static_cast<long long>(Remainder));
  return text;
}

void TOq_ToShareForm::Paint() {
  // Runs ahead of the drawing so that the remainder and its colour belong to the choice as it
  // stands in this frame.
  const int64_t left = Refresh();
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  // The colour changes as soon as the choice costs any EXP.
  const uint32_t colour = left == to_share::Store() ? 0xFFFFFF : 0x00FFFF;
  Tju_Chinese::DrawText(at.X + 105, at.Y + 62, 0, colour, 0, 150, 16, RemainderText(left));
}

void RegisterToShareWindow(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TOq_ToShareForm", registration::WindowClass<TOq_ToShareForm>(
                                             "features/crafting", {&ToShareForm}));
}

void RegisterToShareRequests(net::Composer& Builders) {
  Builders.on(
      100, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without the window nothing is added to the list, so no body is made.
        if (!ToShareForm) return;
        // A count past 16 bits is refused whole, never cut.
        if (ToShareForm->CardsSent < 0 || ToShareForm->CardsSent > TOq_ToShareForm::kMostCards) {
          platform::DeveloperLogLine("share cards: count " +
                                     std::to_string(ToShareForm->CardsSent) + " refused");
          return;
        }
        net::Body body(100, 1);
        // The range check above makes this cast exact; 65,536 would otherwise wrap to 0.
        out.add(body.u16(uint16_t(ToShareForm->CardsSent)).take());
      },
      to_share::kOwner);
}
