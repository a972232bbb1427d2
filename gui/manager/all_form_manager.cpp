/*
 * Closes fixed groups of windows by walking constant tables of steps, one table for each group.
 * Run takes the table from WindowGroupSteps, looks each window up by class name when its step
 * comes, and either hides it or calls a hook. The hooks sit in one shared object behind
 * WindowGroupLinks, and one of them also tells whether a server question is pending. That answer
 * decides both when a step hides the message box and when RestoreMessageBox may show it again, so
 * the two must keep asking the same question.
 */
#include "gui/manager/all_form_manager.h"

#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_group_links.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"

TAllFormManager* AllFormManager = nullptr;

namespace {

// The constant exists only for its initializer, which makes the call during static initialization.
// Nothing reads the result, hence maybe_unused.
[[maybe_unused]] const bool kTrackedAllFormManager =
    platform::TrackSingleton("AllFormManager", AllFormManager);

// Builds a plain Hide step at compile time. Only the pointer is kept, so Class has to be a string
// that outlives the tables, as a literal does.
constexpr TWindowGroupStep GroupHide(const char* Class) {
  return {TGroupStep::Hide, Class};
}
// The class is null because Run never reads it for this kind of step.
constexpr TWindowGroupStep kGroupMessageBox{TGroupStep::MessageBox, nullptr};
constexpr TWindowGroupStep kGroupNoteBookMenu{TGroupStep::NoteBookMenu, nullptr};
// Unlike the two steps above, this one needs its class: Run looks the window up to see whether it
// is visible before it calls the hook.
constexpr TWindowGroupStep kGroupReferToMaterial{TGroupStep::CloseReferToMaterial,
                                                 "TReferToMaterial"};

// Steps run from top to bottom. The two shopping windows are conditional here: while automatic
// play runs, an open TKz_ShoppingForm stays and TParkForm is still hidden.
constexpr TWindowGroupStep kBattleGroup[] = {
    kGroupMessageBox,
    kGroupNoteBookMenu,
    GroupHide("TZi_CellectionForm"),
    {TGroupStep::HideUnlessAutoPlay, "TKz_ShoppingForm"},
    {TGroupStep::HideUnlessAutoPlay, "TKz_ShoppingCarForm"},
    GroupHide("TKz_TalkMsgFormPlus_1"),
    GroupHide("TKz_MagnetForm"),
    GroupHide("TParkForm"),
    GroupHide("TKz_FixTrafficForm"),
    GroupHide("TKz_IceBoxForm"),
    GroupHide("TKz_StallCaseForm"),
    kGroupReferToMaterial,
    GroupHide("TExchange"),
    GroupHide("TStructChg_HotKey"),
    GroupHide("TPotoBookForm"),
    GroupHide("TfirstBookForm"),
    GroupHide("TBeerForm"),
    GroupHide("TOvenForm"),
    GroupHide("TwasherForm"),
    GroupHide("TExchangeExpForm"),
    GroupHide("TRedExchangeExpForm"),
    GroupHide("TMarryDivorce"),
    GroupHide("TMarryApplication"),
    GroupHide("TMarryCard"),
    GroupHide("TOq_SpaForm"),
    GroupHide("TOq_BodyOffForm"),
};

// Covers every window of kBattleGroup as well, but the two shopping windows are plain Hide steps
// here, so they close even while automatic play runs.
constexpr TWindowGroupStep kAllFeaturesGroup[] = {
    kGroupMessageBox,
    GroupHide("TYb_RepairForm"),
    GroupHide("TBq_plierForm"),
    GroupHide("TGPSForm"),
    GroupHide("TGPS2Form"),
    GroupHide("TFq_EquipForm2"),
    GroupHide("TGy_SkillForm"),
    GroupHide("TGy_CompoundForm"),
    GroupHide("Pv_PetStatusForm"),
    GroupHide("TBattlePetStatusForm"),
    GroupHide("TBattleHelpStatusForm"),
    GroupHide("TFq_EmotiomForm"),
    GroupHide("TFq_SendMailForm"),
    GroupHide("TFq_ReadMailForm"),
    GroupHide("TFurMailBoxForm"),
    GroupHide("TReadFurMailBoxForm"),
    GroupHide("TFq_SystemForm"),
    GroupHide("Tux_OnLineTip"),
    GroupHide("TZi_MsgSkinsForm"),
    GroupHide("TFq_ChangePassWordForm"),
    GroupHide("Tux_Charge"),
    GroupHide("TFq_ReFillForm"),
    GroupHide("TZi_channelForm"),
    GroupHide("TZi_HuminfoForm"),
    GroupHide("TGy_RetainFurForm"),
    GroupHide("TGY_MainBtnForm"),
    GroupHide("TWk_MoneyMenu"),
    GroupHide("TWk_ThrowMoenyMenu"),
    GroupHide("TGy_ItemStallForm"),
    GroupHide("TWk_BuyVenderMenu"),
    GroupHide("TZi_UtensilStallForm"),
    GroupHide("TZi_BuyUtensilForm"),
    GroupHide("TZi_PetStallForm"),
    GroupHide("TZi_BuyPetSallForm"),
    GroupHide("TGy_MiniThingGridForm"),
    GroupHide("TGy_TradeItemForm"),
    GroupHide("TGy_TradeUtensilForm"),
    GroupHide("TGy_MakeThingForm"),
    GroupHide("TGy_MakeThingInfoForm"),
    GroupHide("TGy_BuyItemStallForm"),
    kGroupNoteBookMenu,
    GroupHide("Tux_TaskView"),
    GroupHide("TZi_CellectionForm"),
    GroupHide("TKz_BlackNameListForm"),
    GroupHide("TKz_ShoppingForm"),
    GroupHide("TKz_ShoppingCarForm"),
    GroupHide("TKz_TalkMsgFormPlus_1"),
    GroupHide("TKz_MagnetForm"),
    GroupHide("TParkForm"),
    GroupHide("TKz_FixTrafficForm"),
    GroupHide("TKz_IceBoxForm"),
    GroupHide("TKz_StallCaseForm"),
    kGroupReferToMaterial,
    GroupHide("TKz_SewingKitForm"),
    GroupHide("TCopyForm"),
    GroupHide("TRestoreForm"),
    GroupHide("TExchange"),
    GroupHide("TMusicCenter"),
    GroupHide("TStructChg_HotKey"),
    GroupHide("TPotoBookForm"),
    GroupHide("TfirstBookForm"),
    GroupHide("TBeerForm"),
    GroupHide("TOvenForm"),
    GroupHide("TObtItemForm"),
    GroupHide("TwasherForm"),
    GroupHide("TBalanceForm"),
    GroupHide("TMailSaveBoxForm"),
    GroupHide("TExchangeExpForm"),
    GroupHide("TRedExchangeExpForm"),
    GroupHide("THv_TeamForm"),
    GroupHide("TMarryDivorce"),
    GroupHide("TMarryApplication"),
    GroupHide("TMarryCard"),
    GroupHide("TOq_SpaForm"),
    GroupHide("TReSetForm"),
    GroupHide("TOq_BodyOffForm"),
};

// The message box is left alone here.
constexpr TWindowGroupStep kHouseGroup[] = {
    GroupHide("TGy_RetainFurForm"),
    GroupHide("Pv_NoteBook"),
    GroupHide("TZi_BankItemForm"),
    GroupHide("TZi_VendingmachineForm"),
    GroupHide("TZi_SellEggMachineForm"),
    GroupHide("TZi_BuyEggMachineForm"),
    GroupHide("TZi_UseBedForm"),
    GroupHide("TZi_UseCupboardForm"),
    GroupHide("TZi_UseBookCaseForm"),
    GroupHide("TZi_UseBookDeskForm"),
    GroupHide("TUseCarCaseForm"),
    GroupHide("TUseApronForm"),
    GroupHide("Zi_ComputerForm"),
    GroupHide("TFishBoxForm"),
    GroupHide("TFishAnnotate"),
    GroupHide("TPianoForm"),
    GroupHide("Zi_doorplateInPutForm"),
    GroupHide("TGy_GarageForm"),
    GroupHide("TGy_InnForm"),
    GroupHide("TGy_MiniThingGridForm"),
    GroupHide("TKz_BlackNameListForm"),
    GroupHide("TKz_ShoppingForm"),
    GroupHide("TKz_ShoppingCarForm"),
    GroupHide("TFNPC_MakeForm"),
    GroupHide("TGlobaForm"),
    GroupHide("TKz_TalkMsgFormPlus_1"),
    GroupHide("TKz_MagnetForm"),
    GroupHide("TParkForm"),
    GroupHide("TKz_FixTrafficForm"),
    GroupHide("TKz_IceBoxForm"),
    GroupHide("TKz_StallCaseForm"),
    GroupHide("TSendNoticeForm"),
    GroupHide("TReadNoticeForm"),
    GroupHide("TNoticeBoardForm"),
    GroupHide("TExchange"),
    GroupHide("TBeerForm"),
    GroupHide("TOvenForm"),
    GroupHide("TZi_StallItemInFurForm"),
    {TGroupStep::StopFurnitureUse, nullptr},
    kGroupReferToMaterial,
    GroupHide("TKz_SewingKitForm"),
    GroupHide("TCopyForm"),
    GroupHide("TRestoreForm"),
    GroupHide("TMusicCenter"),
    GroupHide("TStructChg_HotKey"),
    GroupHide("TPotoBookForm"),
    GroupHide("TfirstBookForm"),
    GroupHide("TBeerForm"),
    GroupHide("TOvenForm"),
    GroupHide("TwasherForm"),
    GroupHide("TBalanceForm"),
    GroupHide("TExchangeExpForm"),
    GroupHide("TRedExchangeExpForm"),
    GroupHide("TMarryDivorce"),
    GroupHide("TMarryApplication"),
    GroupHide("TMarryCard"),
    GroupHide("TOq_SpaForm"),
    GroupHide("TReSetForm"),
    GroupHide("TOq_BodyOffForm"),
};

// The message box comes last, so whatever the three Hide calls change about it or about the
// pending question already counts when it is tested.
constexpr TWindowGroupStep kShopAndMailLogGroup[] = {
    GroupHide("TKz_ShoppingForm"),
    GroupHide("TKz_ShoppingCarForm"),
    GroupHide("TMailSaveBoxForm"),
    kGroupMessageBox,
};

// The false handed to Ask stands for "no question waiting". With that answer the message box is
// neither hidden nor shown again.
bool GroupQuestionPending() {
  return links::Ask(WindowGroupLinks().ServerQuestionPending, false);
}

// Plain visibility, so that no activation changes happen.
void HideMessageBoxWhilePending() {
  // A box that is visible for some other reason, with no question waiting, is left on screen. The
  // hook is asked last, so it is not called when there is no box or the box is already out of
  // sight.
  if (SystemMsgBox && SystemMsgBox->Visible && GroupQuestionPending())
    SystemMsgBox->SetVisible(false);
}

}  // namespace

// The spans point into the constant tables above, so they stay valid for the whole run and the
// caller has nothing to free.
std::span<const TWindowGroupStep> WindowGroupSteps(TWindowGroup Group) {
  switch (Group) {
    case TWindowGroup::Battle:
      return kBattleGroup;
    case TWindowGroup::AllFeatures:
      return kAllFeaturesGroup;
    case TWindowGroup::House:
      return kHouseGroup;
    case TWindowGroup::ShopAndMailLog:
      return kShopAndMailLogGroup;
  }
  // Reached only by a value outside the four groups. The empty span makes Run do nothing.
  return {};
}

bool TAllFormManager::ServiceWindowBlocks() const {
  for (const char* windowClass :
       {"TFq_ReFillForm", "TMoneyAccountForm", "TThingSaleForm", "TINNAskForm", "TINNAnsForm",
        "TINNFNpcForm", "TXe_AnnounceForm", "TXe_LeaveWordForm", "TZi_BankItemForm",
        "TFq_NPCUpgradeForm", "TMarryApplication", "TFq_CoupleList", "TPrizeBoardForm",
        "TWk_WareMenu"}) {
    // A null Handler_ is passed on as it is. WindowOfClass then uses UIHandler as it stands at
    // this call, so the manager may be built before UIHandler is set.
    const TFq_Component* window = WindowOfClass(windowClass, Handler_);
    if (window && window->Visible) return true;
  }
  return false;
}

void TAllFormManager::RestoreMessageBox() {
  // Nothing records who hid the box: any hidden box is shown while a question waits. Once the
  // question is settled this does nothing, so a box hidden by a group stays hidden.
  if (SystemMsgBox && !SystemMsgBox->Visible && GroupQuestionPending())
    SystemMsgBox->SetVisible(true);
}

void TAllFormManager::Run(TWindowGroup Group) {
  const TFq_UIHandler* handler = Handler_;
  // The lookup is made anew for each step, so a window that an earlier step's Hide removed from
  // the handler is not found by a later one.
  const auto find = [handler](const char* Class) { return WindowOfClass(Class, handler); };
  const TWindowGroupLinks& hooks = WindowGroupLinks();
  for (const TWindowGroupStep& step : WindowGroupSteps(Group)) {
    switch (step.Step) {
      case TGroupStep::Hide:
        // A closed window stays closed: its Hide (which may save its
        // settings) is not run again for every frame that closes groups.
        if (TFq_Component* window = find(step.Class); window && window->Visible) window->Hide();
        break;
      case TGroupStep::MessageBox:
        HideMessageBoxWhilePending();
        break;
      case TGroupStep::NoteBookMenu:
        links::Call(hooks.HideNoteBookMenu);
        break;
      case TGroupStep::HideUnlessAutoPlay:
        // The hook is asked again for each such step. The break leaves only the switch, so the
        // rest of the table still runs.
        if (links::Ask(hooks.AutoPlayRunning, false)) break;
        if (TFq_Component* window = find(step.Class)) window->Hide();
        break;
      case TGroupStep::CloseReferToMaterial:
        // The window is only tested here. The closing is left to the hook, which gets no window
        // passed to it.
        if (const TFq_Component* window = find(step.Class); window && window->Visible)
          links::Call(hooks.CloseReferToMaterial);
        break;
      case TGroupStep::StopFurnitureUse:
        links::Call(hooks.TakeFurnitureUse);
        break;
    }
  }
}

// The object is built on the first call, so hooks can be installed from another file's static
// initializer whatever the order of initialization. Callers get a reference to the one shared
// object, and a change is seen by everyone.
TWindowGroupLinks& WindowGroupLinks() {
  static TWindowGroupLinks links;
  return links;
}

void ResetWindowGroupLinks() {
  // Assigns over the existing object instead of replacing it, so references taken earlier, such as
  // the one Run holds, stay valid and see the cleared hooks.
  WindowGroupLinks() = TWindowGroupLinks{};
}
