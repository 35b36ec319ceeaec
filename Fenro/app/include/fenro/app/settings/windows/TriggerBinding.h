#pragma once

#include "fenro/controller/model/FenroModel.h"
#include "fenro/triggers/Triggers.h"
#include "wendrix/system/Binding.h"

namespace fenro {

// A two-way link to one field of the click triggers: reading takes the field from the
// controller's settings now, writing sets it through the settings edits (saved and applied at
// once). `model` must outlive the binding.
template <typename T>
wendrix::Binding<T> triggerBinding(FenroModel& model, T Triggers::*field) {
    return model.edits().triggerBinding(field);
}

} // namespace fenro
