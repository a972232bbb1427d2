/*
 * Creates the join-war window hidden and registers its class under its name, together with the
 * global JoinWarForm that refers to it.
 */
#include "features/guild/castle_windows.h"

#include "gui/manager/window_registry.h"

TOq_JoinWarForm* JoinWarForm = nullptr;

TOq_JoinWarForm::TOq_JoinWarForm() {
  ClassTag = "TOq_JoinWarForm";
  Visible = false;
}

void RegisterWindowClasses_castleWindows(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TOq_JoinWarForm",
                      registration::WindowClass<TOq_JoinWarForm>("features/guild", {&JoinWarForm}));
}
