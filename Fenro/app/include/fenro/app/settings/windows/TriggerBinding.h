#pragma once

#include "fenro/controller/model/FenroModel.h"
#include "fenro/triggers/Triggers.h"
#include "wendrix/system/Binding.h"

namespace fenro {

// A two-way link to one field of the click triggers: reading takes the field from the
// controller's settings now, writing sets it through the controller's change (saved and applied
// at once). `model` must outlive the binding.
template <typename T>
wendrix::Binding<T> triggerBinding(FenroModel& model, T Triggers::*field) {
    return wendrix::Binding<T>{[&model, field] { return model.settings().triggers.*field; },
                               [&model, field](const T& value) {
                                   model.change([field, value](FenroSettings& settings) { settings.triggers.*field = value; });
                               }};
}

} // namespace fenro
