#pragma once

#include "wendrix/basics/RawEnum.h"

#include <string>

namespace fenro {

WENDRIX_RAW_CASES(SideChoiceCases, left, right);

// The side an automation action puts the side application on.
class SideChoice : public wendrix::RawEnum<SideChoice, SideChoiceCases> {
public:
    using RawEnum::RawEnum;

    std::string title() const;
};

} // namespace fenro
