/*
 * Connects the pet training windows to the window registry and to the network. Incoming messages
 * are passed on to the window concerned, and the two builders turn window state into request
 * bodies when a request is composed. The window pointers are read at each call, not at
 * registration, so a message that finds no window is dropped.
 */
#include "features/pets/pet_training_messages.h"

#include <string_view>

#include "actors/follow_npc.h"
#include "features/pets/body_off_form.h"
#include "features/pets/ex_train_form.h"
#include "features/pets/pet_chose_form.h"
#include "features/pets/pet_class_menu.h"
#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"

namespace {
constexpr const char* kPetTrainingOwner = "pet training";
}  // namespace

void RegisterWindowClasses_petTraining(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("TOq_PetChoseForm",
                      WindowClass<TOq_PetChoseForm>("features/pets", {&PetChoseForm}));
  Factories.AddWindow("TOq_PetClsMenu",
                      WindowClass<TOq_PetClsMenu>("features/pets", {&PetClsMenu}));
  Factories.AddWindow("TOq_PetChoseForm2",
                      WindowClass<TOq_PetChoseForm2>("features/pets", {&PetChoseForm2}));
  Factories.AddWindow("TOq_exTrainForm",
                      WindowClass<TOq_exTrainForm>("features/pets", {&ExTrainForm}));
  Factories.AddWindow("TOq_exTrainHelp",
                      WindowClass<TOq_exTrainHelp>("features/pets", {&ExTrainHelp}));
  Factories.AddWindow("TOq_BodyOffForm",
                      WindowClass<TOq_BodyOffForm>("features/pets", {&BodyOffForm}));
}

void RegisterPetTrainingMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      23, 248,
      [](std::string_view) {
        if (PetChoseForm) PetChoseForm->Show();
      },
      kPetTrainingOwner);
  Handlers.on(
      23, 243,
      [](std::string_view payload) {
        if (PetClsMenu) PetClsMenu->RevClassResult(payload);
      },
      kPetTrainingOwner);
  Handlers.on(
      107, 1,
      [](std::string_view payload) {
        if (BodyOffForm) BodyOffForm->RevModelChange(payload);
      },
      kPetTrainingOwner);
  Builders.on(
      23, 138,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TOq_PetClsMenu* m = PetClsMenu;
        const TFollowNpc* pet = m ? m->Pet() : nullptr;
        if (!pet) return;
        // The id is cut to 16 bits and followed by courses 1 to 3 as one byte each, five bytes in
        // that order. Entry 0 of Courses is not sent.
        out.add(net::Body(23, 138)
                    .u16(uint16_t(pet->CharId))
                    .u8(m->Courses[1])
                    .u8(m->Courses[2])
                    .u8(m->Courses[3])
                    .take());
      },
      kPetTrainingOwner);
  Builders.on(
      23, 179,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The window prepares these bytes itself; a body of another length, the empty one
        // included, adds no request.
        if (!BodyOffForm || BodyOffForm->RequestBody.size() != 5) return;
        out.add(net::Body(23, 179).bytes(BodyOffForm->RequestBody).take());
      },
      kPetTrainingOwner);
}
