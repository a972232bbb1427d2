// Every picture a landed window names is in the sample installation, in the
// size its window cuts from it: the windows of the window table as the
// loading routine made them (with every child), the boxes' buttons, the
// player menu's buttons and the pictures that code draws by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "gui/components/button.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/e2e/e2e_client.h"

namespace {

using E2eSamplePictures = e2e::ClientFixture;

// What a window cuts from its picture: the right and bottom edges of the
// last look.
struct TNeed {
  int32_t W = 0;
  int32_t H = 0;
  std::string Where;
};

void Need(std::map<std::string, TNeed>& needs, const std::string& name, int32_t w, int32_t h,
          const std::string& where) {
  TNeed& n = needs[name];
  // Name the window that needs the most, where a fix has to look.
  if (n.Where.empty() || w > n.W || h > n.H) n.Where = where;
  n.W = std::max(n.W, w);
  n.H = std::max(n.H, h);
}

void Walk(const TFq_GrBasic& object, const std::string& window,
          std::map<std::string, TNeed>& needs) {
  if (!object.PictureName.empty()) {
    // Buttons stack their normal, hovered and pressed looks.
    const bool button =
        dynamic_cast<const TFq_FixedButton*>(&object) || dynamic_cast<const TFq_Button*>(&object);
    const int32_t looks = button ? 3 : 1;
    // A login button without a cut sizes itself from its picture; a window
    // without one draws its picture whole.
    const bool cut = (object.UseSrcRect || button) && object.SrcW > 0;
    const bool fits = button && object.SrcW == 0;
    const int32_t w = cut ? object.SrcX + object.SrcW : fits ? 1 : object.Width;
    const int32_t h = cut ? object.SrcY + looks * object.SrcH : fits ? 3 : object.Height;
    Need(needs, object.PictureName, std::max(w, 1), std::max(h, 1), window + "/" + object.ClassTag);
  }
  for (const TFq_GrBasic* child : object.Children)
    if (child) Walk(*child, window, needs);
}

// Pictures that code looks up by name while it draws or answers, where no
// table of the code holds them.
struct TDrawnPicture {
  const char* Name;
  int32_t W, H;
};
constexpr TDrawnPicture kDrawnPictures[] = {
    {"CityCard_1", 1, 1},  // the city card window's faces and the map's flipping card
    {"CityCard_2", 1, 1},
    {"CityCard_3", 1, 1},
    {"SmallCardBack", 1, 1},
    {"SmallCityCard_1", 1, 1},
    {"SmallCityCard_2", 1, 1},
    {"SmallCityCard_3", 1, 1},
    {"Btn_RiTeamQuery", 88, 75},  // the player menu's team entry, swapped in on paint
    {"Icon_GoTo_G", 67, 25},      // the EXP-bonus list's row icons under its buttons
    {"Icon_Teleport_r_G", 67, 25},
    {"Spa_11034", 273, 215},  // the spa list's pictures, one a spa map
    {"Spa_10193", 273, 215},
    {"Spa_11185", 273, 215},
    {"Spa_11568", 273, 215},
    {"Spa_13008", 273, 215},
    {"Spa_12965", 273, 215},
    {"Spa_11911", 273, 215},
    {"Btn_AutoRepair1", 36, 63},  // the lit repair flag's blink, asked capitalised
    {"btn_ok_2", 70, 75},         // the boxes' answers, set again for each question
    {"btn_cancel_s", 70, 75},
    {"btn_buysame_2", 21, 54},  // the item stall's bulk flag on, and its greyed looks
    {"btn_stop_gray", 67, 25},
    {"btn_totalgray", 44, 18},
    {"btn_singlegray", 44, 18},
    {"btn_buysame_gray", 21, 18},
    {"btn_buysame_gray_2", 21, 18},
    {"VendingSupplyBG_Gray", 1, 1},
    {"Btn_Close_2", 70, 75},
    {"Btn_AvgAuto_2", 44, 54},
    {"btn_ZoomOut", 30, 75},   // the creation form's zoom, swapped on click
    {"Form_Tiger", 359, 217},  // the tiger bank's look of the piggy window, set on opening
    {"form_NewRole_2", 449, 299},
    {"form_NewRole_3", 449, 299},
    {"form_NewRole_4", 449, 299},
    {"form_NewRole_5", 449, 299},
    {"Btn_Battle_13_2", 38, 84},  // the command bar's refused commands
    {"Btn_Battle_4_2", 38, 78},
    {"Icon_EmptySpec", 1, 1},
    {"Item_Block", 1, 1},
    {"Icon_Question", 1, 1},
    {"icon_ServerSignal", 18, 90},
    {"panel44", 1, 1},
    {"inputCursor", 1, 1},
    {"Form_AvgFrame", 1, 1},
    {"Form_AvgOutFrame", 1, 1},
    {"Icon_Nextone_1", 1, 1},
    {"Main_Empty", 1, 1},
    {"Main_Hp", 1, 1},  // the status page's bars, counters and boxes
    {"Main_Sp", 1, 1},
    {"Main_Exp", 1, 1},
    {"Main_Pow", 1, 1},
    {"Main_Pow2", 1, 1},
    {"Num_MainInfo", 8, 120},  // the counters' twelve glyphs, "/" the last
    {"Num_MainInfo_Yellow", 1, 1},
    {"Num_MainInfo_Red", 1, 1},
    {"Num_MainInfo_2", 1, 1},
    {"Icon_Life", 1, 1},
    {"Icon_PetInCage", 1, 1},
    {"Icon_Berserker_2", 1, 1},
    {"Icon_Defender_2", 1, 1},
    {"Icon_Enchanter_2", 1, 1},
    {"Icon_Speeder_2", 1, 1},
    {"Form_LoveDetail", 1, 1},
    {"Form_LoveDetail_2", 1, 1},
    {"main_Status_1", 1, 1},
    {"Icon_Forbid_2", 1, 1},
    {"HotKeyPage_1", 1, 1},
    {"NotSelectMale", 88, 63},  // the creation form's tabs, swapped on click
    {"SelectFeMale", 120, 63},
    {"Icon_CreateRole_1", 1, 1},
    {"CreateCharAnime_02", 1, 1},
    {"Icon_LoginLogo_1", 1, 1},
    {"Form_CreateRole_1", 520, 390},
    {"Form_CreateRole_2", 400, 390},
    {"Form_CreateRole_3", 400, 390},
    {"Form_CreateRole_4", 400, 390},
    {"Form_CreateRole_5", 400, 390},
    {"Form_InputPw_1", 580, 450},
    {"Form_InputPw_2", 580, 450},
    {"panel_VenderName_1", 1, 1},       // the stall sign's plate and the stall booths, in the
    {"Icon_ThingStall_L_1", 180, 200},  // squares the item stall window cuts from them
    {"Icon_ThingStall_R_1", 267, 200},
    {"Icon_ThingStall_L_2", 195, 213},
    {"Icon_ThingStall_R_2", 259, 213},
    {"Icon_ThingStall_L_3", 185, 211},
    {"Icon_ThingStall_R_3", 276, 211},
    {"Icon_PetStall_L_1", 1, 1},
    {"Icon_PetStall_R_1", 1, 1},
    {"Icon_PetStall_L_2", 1, 1},
    {"Icon_PetStall_R_2", 1, 1},
    {"Btn_Off_1", 67, 75},  // the channel switches, swapped on click
    {"btn_off", 70, 75},
    {"icon_channel1", 1, 1},
    {"icon_channel6", 1, 1},
    {"icon_check_1", 16, 16},  // the short-memory ticks of the player-information window
    {"btn_no5", 44, 75},       // the options window's levels and mode, swapped on click
    {"btn_No2", 70, 75},
    {"bar_w3", 8, 48},  // its sliders' thumb
    {"icon_option", 1, 1},
    {"icon_option12", 1, 1},
    {"icon_system3", 1, 1},
    {"icon_SoundMode", 1, 1},
    {"icon_VolumeBarOff", 1, 1},
    {"Icon_MainBtnFlash", 40, 40},  // the bag's withdraw button while goods wait
    {"Icon_ObtainItem", 1, 1},      // the obtained-items store's title and hint
    {"Icon_DepotHint", 1, 1},
    {"Icon_BlueNet32x32_1", 32, 32},
    {"Icon_ShoppingItem", 1, 1},  // the mall cards' frame, prices and marks
    {"Icon_Shop_Price", 1, 1},
    {"Icon_Shop_Gold", 1, 1},
    {"Icon_Shop_Bonus", 1, 1},
    {"Icon_OnSale", 1, 1},
    {"Icon_NotThis", 1, 1},
    {"Icon_Hot", 1, 1},
    {"Icon_InputEditor", 1, 1},         // the cart's editable quantity
    {"Form_Shopping_Index", 781, 568},  // the mall's skins and buy looks, swapped by section
    {"Form_Shopping_3", 781, 568},
    {"Form_Shopping_Mem", 781, 568},
    {"Btn_Exchange", 44, 75},
    {"btn_UnCheck_1", 16, 48},  // the gift window's name boxes, swapped on click
    {"Panel34", 1, 1},          // the mall preview panel's bars, cut to their fill
    {"Panel35", 1, 1},
    {"Panel36", 1, 1},
    {"Panel31", 1, 1},
    {"Panel32", 1, 1},
    {"Panel33", 1, 1},
    {"Panel_PowFrame", 1, 1},
    {"Panel_Pow", 1, 1},
    {"Panel_Pow2", 1, 1},
    {"Icon_BonusNum", 1, 1},  // the mall window's balances and front-page marks
    {"Icon_GoldNum", 1, 1},
    {"Icon_OneDollar", 1, 1},
    {"Icon_WeekTop", 1, 1},
    {"ShopBanner_1", 1, 1},
    // The forging window's marks, their four-frame flames and the stone frame.
    {"Icon_PotentialMark_1", 1, 1},
    {"PotentialFire1", 16, 104},
    {"PotentialFire2", 8, 56},
    {"Icon_ImageFrame", 1, 1},
    // The pet class room's panels, courses, marks and period lights, the
    // class help, the extra training's closed button and the altered-model
    // mark (the room's backdrop is a JPEG of the packs, below).
    {"CMv1_PS01", 1, 1},
    {"CMv6_H1F09", 1, 1},
    {"Form_Train", 1, 1},
    {"bg_cls_brd", 1, 1},
    {"bg_cls_act", 1, 1},
    {"bg_cls_msg", 1, 1},
    {"bg_cls_set", 1, 1},
    {"Icon_Cls_Stat", 1, 1},
    {"Icon_cls_1st", 1, 1},
    {"Icon_cls_2nd", 1, 1},
    {"icon_cls_None", 32, 32},
    {"icon_cls_1", 32, 32},
    {"icon_cls_6", 32, 32},
    {"bg_cls_1", 1, 1},
    {"bg_cls_6", 1, 1},
    {"Icon_Forbid_1", 1, 1},
    {"Form_LoveDetail_4", 1, 1},
    {"Form_LoveDetail_5", 1, 1},
    {"Form_Train_1", 1, 1},
    {"btn_exTrain_2", 67, 25},
    {"Icon_BodyOff_1", 1, 1},
    // The prayer's light, its first and last frames.
    {"S1003501", 1, 1},
    {"S1003512", 1, 1},
    // The fireplace's fire strips (four frames) and the furniture box's
    // rotate and gather answers.
    {"Fire_LB", 30, 100},
    {"Fire_RB", 30, 100},
    {"btn_Rotate_1", 67, 75},
    {"btn_Gather_1", 67, 75},
    {"Sport_bar_1", 1, 1},
    {"Sport_bar_2", 1, 1},
    {"Sport_poise_1", 1, 1},
    {"Sport_poise_2", 1, 1},
};

// Pictures the code cuts at two sizes: the command bar's ring buttons are
// drawn at the ring's size, which the fixed layout's larger buttons and the
// cancel buttons also cut from; they are checked at the ring's size.
const std::map<std::string, TNeed> kTwoSizes = {
    {"Btn_Battle_1_1", {38, 78, "ring"}},
    {"Btn_Battle_5_1", {38, 78, "ring"}},
    {"Btn_Battle_7_1", {38, 78, "ring"}},
    // The page arrows: the login windows cut them 27 wide and 17 high, the
    // team window and the calendar 17 wide and 27 high; the sample's arrows
    // are the login's.
    {"Btn_ArrowL_1", {27, 51, "login arrows"}},
    {"Btn_ArrowR_1", {27, 51, "login arrows"}},
    // The small close mark: 17 square in the command-button chooser, 18
    // square in the message-box look chooser and 21 wide in the battle skill
    // picker; the sample's is the first.
    {"Btn_Close_S_1", {17, 51, "small close mark"}},
    {"Btn_Close_s_1", {17, 51, "small close mark"}},
    // The element icon: 16 square in the status windows, drawn whole in the
    // team window's 25-square panel.
    {"Icon_Element_0_1", {16, 16, "element icon"}},
    // The create button: 66 x 22 in three looks in the instance windows, 88 x
    // 25 on the stage window's instance page, which is never seen.
    {"Btn_CreateDup", {66, 66, "instance windows' create button"}},
    // The leave button: 80 x 24 for the cut-scene's leave, 88 x 25 for the
    // help mode's; the sample's is the first.
    {"btn_leave_2", {80, 72, "cut-scene leave button"}},
    // The module panel: 218 and 223 square in the skin chooser and the debug
    // menu, stretched by its borders to 320 x 240 in the stage test panel.
    {"form_module_1", {223, 223, "module panel"}},
    // The round arrows: 27 x 19 looks on the status page, 19 x 27 in the
    // vendor menu, which is never shown.
    {"Arrow_L2", {27, 57, "status page arrows"}},
    {"Arrow_R2", {27, 57, "status page arrows"}},
    // The list arrows: 11 x 13 looks in the black list, the GPS and the
    // instance details, 13 x 11 in express delivery, 17 square in the charm
    // magnet and the vehicle transport; the sample's are the first.
    {"Btn_ArrowDn_1", {11, 39, "list arrows"}},
    {"Btn_ArrowUp_1", {11, 39, "list arrows"}},
    // The close button: 67 or 70 wide in most windows, 39 x 20 in the charm
    // magnet, 88 wide in the gift exchange window; the sample's is 70.
    {"Btn_Close_2", {70, 75, "close button"}},
    // The stall window's skin: 387 x 454 for the item stall, 377 x 481 for
    // the vendor menu, which is never shown.
    {"Form_KeepItemStall_1", {387, 454, "item stall"}},
    // The small arrows: 9 x 10 looks in the sale menus, 10 x 9 in the buying
    // vendor menu, which is never shown.
    {"arrow_dw1", {9, 30, "sale menu arrows"}},
    {"arrow_up1", {9, 30, "sale menu arrows"}},
    // The editor well: 125 x 25 behind the name editors, whose right edge
    // shows; the developer keypad's display cuts 200 x 20 from it.
    {"editorBG", {125, 25, "name editors"}},
    // The pipe window's rim: the bird window cuts it at its board's size
    // too; the sample's is the pipe window's.
    {"WaterManBackGround", {560, 470, "pipe window"}},
};

TEST_F(E2eSamplePictures, EveryPictureALandedWindowNamesResolvesInItsSize) {
  Start();
  ASSERT_TRUE(PicDB && UIHandler);
  std::map<std::string, TNeed> needs;
  for (const TFq_UIHandler* handler : {UIHandler, UIHandler2}) {
    if (!handler) continue;
    for (const TFq_Component* window : handler->AllWindows)
      if (window)
        Walk(*window, window->ClassName.empty() ? window->ClassTag : window->ClassName, needs);
  }
  ASSERT_GT(needs.size(), 50u);
  for (const TDrawnPicture& p : kDrawnPictures)
    Need(needs, p.Name, p.W, p.H, "drawn by name");

  for (const auto& [name, need] : kTwoSizes)
    needs[name] = need;

  std::ostringstream missing;
  for (const auto& [name, need] : needs) {
    const int32_t index = PicDB->IndexOfName(name);
    if (index < 0) {
      missing << "  missing " << name << " " << need.W << "x" << need.H << " (" << need.Where
              << ")\n";
      continue;
    }
    const int32_t w = PicDB->PicWidth(index), h = PicDB->PicHeight(index);
    if (w < need.W || h < need.H)
      missing << "  small " << name << " " << w << "x" << h << " < " << need.W << "x" << need.H
              << " (" << need.Where << ")\n";
  }
  EXPECT_EQ(missing.str(), "");
}

// The large JPEG pictures windows draw by name come from the packs, at
// least a screen in size.
TEST_F(E2eSamplePictures, EveryLargeBackdropAWindowDrawsIsInThePacks) {
  Start();
  for (const char* name : {"bgp10050"}) {
    if (PicDB->IndexOfJpg(name) < 0) PicDB->LoadFromPacks(name, PackKindJpg, 0, false);
    const int32_t index = PicDB->IndexOfJpg(name);
    ASSERT_GE(index, 0) << name;
    EXPECT_GE(PicDB->JpgWidth(index), 800) << name;
    EXPECT_GE(PicDB->JpgHeight(index), 600) << name;
  }
}

// The effect sounds the landed windows, boxes and effects play by name (no
// table of the code holds them).
TEST_F(E2eSamplePictures, EverySoundALandedWindowOrEffectPlaysIsThere) {
  Start();
  std::string missing;
  for (const char* name :
       {"wav0145",   "wav0150",    "wav0151", "wav0152",          "wav0153",
        "wav0154",   "wav0155",    "wav1607", "wav0055",          "9911",
        "opendoor1", "closedoor2", "SEB0031", "SEB0036",          "SEB0051",
        "SEB0077",   "SEB0105",    "SEB0153", "SEB0155",          "SEB0300",
        "SEB0304",   "SEB0318",    "Seb0052", "test_battleend_1", "test_battleend_2"}) {
    if (!platform::FileExists(ExeDir + "sound\\" + name + ".wav"))
      missing += std::string(" ") + name;
  }
  EXPECT_EQ(missing, "");
}

}  // namespace
