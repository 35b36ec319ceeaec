#pragma once

#include "wendrix/views/controls/PillButton.h"

namespace fenro {

// The quiet pill button that counts the clashing keys: a warning triangle before its text, both
// in the danger ink.
class ClashesButton : public wendrix::PillButton {
public:
    explicit ClashesButton(const QString& text, QWidget* parent = nullptr);

protected:
    wendrix::Color labelColor() const override;
};

} // namespace fenro
