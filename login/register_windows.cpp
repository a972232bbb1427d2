/*
 * Fills the window registry with the login windows, one call for each class. A call joins three
 * things: the name under which the window is added, the class given to the WindowClass template,
 * and the address of the global pointer that belongs to it. Since addresses are passed and not the
 * pointers' values, the calls can run while those pointers are still null. Two more windows come
 * in through RegisterTestAccountWindows at the end.
 */
#include "login/register_windows.h"

#include "gui/manager/window_registry.h"
#include "login/alt_new_role.h"
#include "login/change_color_form.h"
#include "login/create_character.h"
#include "login/dye_window.h"
#include "login/face_select.h"
#include "login/login_windows.h"
#include "login/password_window.h"
#include "login/prize_form.h"
#include "login/register_test_account.h"
#include "login/robot_style.h"
#include "login/role_viewer.h"
#include "login/teleport_target.h"

void RegisterWindowClasses_login(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_SelectServer",
                      registration::WindowClass<TFq_SelectServer>("login", {&SelectServerForm}));
  Factories.AddWindow("TFq_IDPassored",
                      registration::WindowClass<TFq_IDPassored>("login", {&IDPassoredForm}));
  Factories.AddWindow("TFq_SelectCharacter", registration::WindowClass<TFq_SelectCharacter>(
                                                 "login", {&SelectCharacterForm}));
  Factories.AddWindow("TVu_Twinkle",
                      registration::WindowClass<TVu_Twinkle>("login", {&Vu_Twinkle}));
  Factories.AddWindow("TGY_CreateCharacter", registration::WindowClass<TGY_CreateCharacter>(
                                                 "login", {&CreateCharacterForm}));
  // The name equals the ClassTag set in the window's constructor, whereas platform::TrackSingleton
  // knows the same pointer as "InputPwAndDarkPw"; a rename has to consider both strings.
  Factories.AddWindow("TGy_InputPwAndDarkPw", registration::WindowClass<TGy_InputPwAndDarkPw>(
                                                  "login", {&InputPwAndDarkPw}));
  Factories.AddWindow("TZi_ChangeColorForm",
                      registration::WindowClass<TZi_ChangeColorForm>("login", {&ChangeColorForm}));
  Factories.AddWindow("TGy_IdAndPwForm",
                      registration::WindowClass<TGy_IdAndPwForm>("login", {&IdAndPwForm}));
  Factories.AddWindow("TZi_SHowHumInfoForm",
                      registration::WindowClass<TZi_SHowHumInfoForm>("login", {&ShowHumInfoForm}));
  Factories.AddWindow("TVu_FaceSel",
                      registration::WindowClass<TVu_FaceSel>("login", {&FaceSelForm}));
  Factories.AddWindow("Thairdye_Form1",
                      registration::WindowClass<Thairdye_Form1>("login", {&HairDyeForm}));
  Factories.AddWindow("TOq_RobotStyle",
                      registration::WindowClass<TOq_RobotStyle>("login", {&RobotStyleForm}));
  Factories.AddWindow("TCw_mansel", registration::WindowClass<TCw_mansel>("login", {&ManselForm}));
  // Passes the same registry on, so one call to this function covers both sets of windows.
  RegisterTestAccountWindows(Factories);
}
