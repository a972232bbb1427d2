/*
 * Gathers player names from three switchable sources into a scrolling list and passes the number
 * of a clicked line to a callback set by the owner. The constructor wires every button to a method
 * of the panel and ends hidden. Opening, closing through the toggle and switching a source each
 * refill the list from scratch, so between those moments it is a snapshot that does not follow
 * changes in team, friends or guild. Owners turn a picked line back into a name by asking the
 * list.
 */
#include "features/trade/name_list_panel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "actors/players_array.h"
#include "features/social/friend_list.h"
#include "features/trade/express_form.h"
#include "graphics/pic_db.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

// The stored index belongs to the old name, so it is dropped together with it; an unchanged name
// keeps its index.
void SetCheckPicture(TFq_GrBasic& b, const char* name) {
  if (b.PictureName == name) return;
  b.PictureName = name;
  b.PictureIndex = -1;
}

}  // namespace

TNameListPanel::TNameListPanel(TFq_GrBasic* Parent, int32_t Left, int32_t Top) : TFq_panel(Parent) {
  SetPicture("Form_Express_2", Left, Top, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Bar = new TFq_ScrollButton(this);
  Bar->SetPicture("Rail_H6", 189, 71, 17, 202, true, 0, 0, 17, 202);
  Bar->SetThumbPicture("bar_H4", 0, 0, 17, 11);
  // The up arrow covers rows 73 to 83, so the bar is moved from 71 to start right below it at 84.
  Bar->SetPosition(189, 84);
  Bar->Focusable = false;
  List = new TFq_SelectText(this);
  List->SetLineHeight(20);
  List->SetBounds(25, 70, 204, kListHeight);
  List->SetColor(0xFFFFFF);
  List->AttachScrollBar(Bar);
  // OnPick is looked up at click time, so an owner may set it after construction; unset, a click
  // does nothing.
  List->OnItemClick = [this](int32_t line) {
    if (OnPick) OnPick(line);
  };
  NewPictureButton(this, "Btn_ArrowUp_1", 192, 73, 13, 11)->OnLeftUp = [this] { List->ScrollUp(); };
  NewPictureButton(this, "Btn_ArrowDn_1", 192, 258, 13, 11)->OnLeftUp = [this] {
    List->ScrollDown();
  };
  NewPictureButton(this, "Btn_Close_S_1", 203, 23, 17, 17)->OnLeftUp = [this] { ShowPanel(false); };
  NewPictureButton(this, "Btn_Close_1", 72, 284, 88, 25)->OnLeftUp = [this] { ShowPanel(false); };
  // Tag carries the source number, so one handler serves all the checks. They stand at x 24, 80
  // and 136, and start with the checked picture to match SourceOn's initial 1s.
  for (int32_t j = 1; j <= 3; ++j) {
    TFq_FixedButton* check = NewPictureButton(this, "btn_Check_1", 56 * j - 32, 49, 16, 16);
    check->Tag = j;
    check->OnLeftUpTag = [this](int32_t source) { ToggleSource(source); };
    SourceChecks[size_t(j)] = check;
  }
  ShowPanel(false);
}

void TNameListPanel::ShowPanel(bool Shown) {
  Visible = Shown;
  for (TFq_GrBasic* child : Children)
    child->Visible = Shown;
}

// The refill also runs when the panel is being hidden.
void TNameListPanel::Toggle() {
  ShowPanel(!Visible);
  Rebuild();
}

// Sources are added in a fixed order, team before friends before guild, so a name found in several
// stands where the first one put it.
void TNameListPanel::Rebuild() {
  List->Clear();
  const std::string own = LocalPlayer ? LocalPlayer->Name : std::string();
  const auto add = [this](const std::string& name) {
    if (!name.empty() && List->IndexOf(name) < 0) List->AddLine(name, "", "");
  };
  if (SourceOn[1] && LocalPlayer) {
    const TPlayer& p = *LocalPlayer;
    // Members are read from index 1, so the highest usable index is the size less one: with 5
    // elements a TeamSize of 5 is cut to 4.
    const int32_t members = std::min<int32_t>(p.TeamSize, int32_t(p.TeamMembers.size()) - 1);
    // The leader goes first; if the member entries repeat that id, the duplicate test in add drops
    // it.
    std::vector<uint32_t> ids{p.TeamLeaderId};
    for (int32_t n = 1; n <= members; ++n)
      ids.push_back(p.TeamMembers[size_t(n)].CharId);
    for (const uint32_t id : ids) {
      // A team entry holds an id here, not a name, so a member whose id finds no player adds no
      // line.
      const TPlayers* other = id != 0 ? PlayerInSlot(PlayerSlotById(id)) : nullptr;
      if (other && other->Name != own) add(other->Name);
    }
  }
  if (SourceOn[2])
    for (const auto& [id, name] : FriendIdsAndNames())
      add(name);
  if (SourceOn[3]) {
    // The player is left out of the guild by id, while the team part compares names.
    const uint32_t ownId = LocalPlayer ? LocalPlayer->CharId : 0;
    for (const auto& [id, name] :
         links::Ask(ExpressLinks().GuildMembers, std::vector<std::pair<uint32_t, std::string>>()))
      if (id != 0 && id != ownId) add(name);
  }
}

void TNameListPanel::ToggleSource(int32_t Source) {
  // Element 0 of both arrays is unused and has no button, so the range test must come before any
  // indexing.
  if (Source < 1 || Source > 3) return;
  SourceOn[size_t(Source)] = SourceOn[size_t(Source)] ? 0 : 1;
  SetCheckPicture(*SourceChecks[size_t(Source)],
                  SourceOn[size_t(Source)] ? "btn_Check_1" : "btn_UnCheck_1");
  Rebuild();
}

bool TNameListPanel::NameAt(int32_t Line, std::string& Name) const {
  return List->GetLine(Line, Name);
}

void TNameListPanel::SetListHeight(int32_t Height) {
  List->SetBounds(List->Left, List->Top, List->Width, Height);
}

void TNameListPanel::Paint() {
  TFq_panel::Paint();
  if (TitlePicture.empty() || !PicDB) return;
  // The name is looked up on each paint, so a changed TitlePicture shows at the next one; an index
  // below 0 draws nothing.
  const int32_t title = PicDB->IndexOfName(TitlePicture);
  const TPoint at = AbsolutePos();
  if (title >= 0) PicDB->Draw(title, at.X + kTitleX, at.Y + kTitleY, true, 0);
}

void TNameListPanel::PlaceBeside(int32_t OwnerLeft, int32_t OwnerWidth, int32_t ScreenEdge) {
  // Left is relative to the owner. With an owner 200 wide and an edge of 800, an owner at 300 ends
  // at 728 and gives 200; one at 500 would reach 928 and gives -228. An exact fit stays on the
  // right.
  Left = OwnerLeft + OwnerWidth + kWidth > ScreenEdge ? -kWidth : OwnerWidth;
}
