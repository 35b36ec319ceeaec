#pragma once

#include "wendrix/views/paint/InkText.h"

namespace wendrix {

// The caption above a group of rows: the text upper-cased in the section label font, spaced a
// little wider, in the tertiary ink; a heading for assistive technologies.
class SectionLabel : public InkText {
public:
    explicit SectionLabel(const QString& text, QWidget* parent = nullptr);
};

} // namespace wendrix
