/*
 * Runs the search window of the strategic map, which looks up a typed name among the world's
 * cities. Search compares the first field with Names and the second with GuildNames in
 * WorldVillageManage, over ids from 1 to kCities. A city match centres the map, a guild match sets
 * the search highlight, and a filled field without a match brings up a notice. Closing by either
 * button removes the highlight and empties both fields before hiding, so the next opening starts
 * blank.
 */
#include "features/city/map/search_village_form.h"

#include <string>
#include <string_view>

#include "features/city/map/strategic_map.h"
#include "features/city/world/world_village_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/registration.h"

TSearchVillageForm* SearchVillageForm = nullptr;

namespace {

// "請輸入欲搜尋玩家或軍團名稱", "找不到該玩家", "找不到該軍團".
constexpr const char* kSearchNameWanted =
    "\xBD\xD0\xBF\xE9\xA4\x4A\xB1\xFD\xB7\x6A\xB4\x4D\xAA\xB1\xAE\x61\xA9\xCE\xAD\x78\xB9\xCE"
    "\xA6\x57\xBA\xD9";
constexpr const char* kSearchNoPlayer = "\xA7\xE4\xA4\xA3\xA8\xEC\xB8\xD3\xAA\xB1\xAE\x61";
constexpr const char* kSearchNoGuild = "\xA7\xE4\xA4\xA3\xA8\xEC\xB8\xD3\xAD\x78\xB9\xCE";

// Folds only a to z and leaves every other byte as it is, independent of the locale.
char SearchFoldAscii(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

TFq_Editor* SearchEditor(TFq_GrBasic* Parent, int32_t Left, int32_t Top) {
  TFq_Editor* e = NewTextField(Parent, Left, Top, 120, 18, 0xFFFFFF);
  e->SetMaxLength(int32_t(TSearchVillageForm::kMaxName));
  return e;
}

// City 0 removes the highlight. Without a strategic map the call does nothing.
void SearchSetHighlight(uint16_t City) {
  if (VillageStrategicMap) VillageStrategicMap->SetSearchHighlight(City);
}

}  // namespace

TSearchVillageForm::TSearchVillageForm() {
  ClassTag = "TSearchVillageForm";
  SetPicture("Form_SearchVillage_1", 150, 150, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetBorders(12, 12, 12, 12);
  Visible = false;
  CityEditor = SearchEditor(this, 34, 73);
  GuildEditor = SearchEditor(this, 34, 121);
  SmallCloseButton = NewPictureButton(this, "Btn_Close_S_1", 255, 23, 17, 17);
  CloseButton = NewPictureButton(this, "Btn_Close_1", 98, 158, 88, 25);
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton}) {
    b->CloseSound = true;
    b->OnLeftUp = [this] { Close(); };
  }
  SearchButton = NewPictureButton(this, "Btn_SearchVillage_1", 180, 95, 67, 25);
  SearchButton->Color = 0xFFFFFF;
  SearchButton->OnLeftUp = [this] { Search(); };
}

TSearchVillageForm::~TSearchVillageForm() {
  // The global is cleared only if it still points to this window, so destroying an older one does
  // not drop its successor.
  if (SearchVillageForm == this) SearchVillageForm = nullptr;
}

bool TSearchVillageForm::SameName(std::string_view A, std::string_view B) {
  // Equal lengths are required, so part of a name never matches, and the loop can index both
  // views.
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (SearchFoldAscii(A[i]) != SearchFoldAscii(B[i])) return false;
  return true;
}

void TSearchVillageForm::ClearEditors() {
  CityEditor->SetText("");
  GuildEditor->SetText("");
}

void TSearchVillageForm::Close() {
  SearchSetHighlight(0);
  ClearEditors();
  Hide();
}

void TSearchVillageForm::Search() {
  CityFound = false;
  GuildFound = false;
  const std::string city = CityEditor->Text;
  const std::string guild = GuildEditor->Text;
  if (city.empty() && guild.empty()) return ShowTimedMessage(kSearchNameWanted, 2000);
  // No guild search will follow to replace the old highlight, so it is removed here.
  if (guild.empty()) SearchSetHighlight(0);
  const TWorldVillageManage* w = WorldVillageManage;
  if (!city.empty() && w) {
    // The loop runs on after a match, so with equal names the map ends on the highest id; the
    // guild loop below stops at the first.
    for (int32_t id = 1; id <= TWorldVillageManage::kCities; ++id)
      if (SameName(w->Names[size_t(id)], city)) {
        w->CentreOnCity(id);
        CityFound = true;
      }
  }
  if (!guild.empty() && w) {
    for (int32_t id = 1; id <= TWorldVillageManage::kCities; ++id)
      if (SameName(w->GuildNames[size_t(id)], guild)) {
        SearchSetHighlight(uint16_t(id));
        GuildFound = true;
        break;
      }
  }
  // These also appear when there is no world list, since the found flags then stay false.
  if (!city.empty() && !CityFound) ShowTimedMessage(kSearchNoPlayer, 2000);
  if (!guild.empty() && !GuildFound) {
    ShowTimedMessage(kSearchNoGuild, 2000);
    SearchSetHighlight(0);
  }
}

void RegisterWindowClasses_searchVillage(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSearchVillageForm", registration::WindowClass<TSearchVillageForm>(
                                                "features/city", {&SearchVillageForm}));
}
