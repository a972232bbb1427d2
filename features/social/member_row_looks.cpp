/*
 * Turns a person's state, job and mail flag into icon pictures for a row. The functions keep no
 * state and change only the icon passed in.
 */
#include "features/social/member_row_looks.h"

#include "gui/base/gr_basic.h"
#include "gui/widgets/fixed_button.h"

namespace memberrow {
namespace {

struct JobLook {
  uint8_t Job;
  const char* Picture;
  const char* Hint;
};
constexpr JobLook kJobs[] = {{7, "Icon_Berserker_2", "Berserk"},
                             {8, "Icon_Defender_2", "Warrior"},
                             {9, "Icon_Enchanter_2", "Wizard"},
                             {10, "Icon_Speeder_2", "Envoy"}};
constexpr const char* kPresence[] = {"Icon_online_1", "Icon_Busy_1", "Icon_inline_1",
                                     "icon_offline_1"};

}  // namespace

void ShowPresence(TFq_GrBasic& icon, int32_t state) {
  // The state indexes kPresence directly, so this check keeps values such as -1 out of the table.
  if (state < 0 || state > 3) return;
  ChangePicture(icon, kPresence[state]);
  icon.Visible = true;
}

void ShowJob(TFq_GrBasic& icon, uint8_t job) {
  for (const JobLook& c : kJobs)
    if (c.Job == job) {
      ChangePicture(icon, c.Picture);
      icon.SetHint(c.Hint);
      icon.Visible = true;
    }
}

void ShowMail(TFq_GrBasic& icon, bool waiting, int32_t blinkPhase) {
  // Both conditions are needed for grey; once no mail waits, the next call restores the normal
  // picture in either phase.
  ChangePicture(icon, waiting && blinkPhase == 1 ? "icon_mailGary_1" : "icon_mail_1");
}

}  // namespace memberrow
