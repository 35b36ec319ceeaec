#pragma once

#include "wendrix/basics/RawEnum.h"

#include <string>

namespace fenro {

WENDRIX_RAW_CASES(WindowChoiceCases, front, underPointer);

// Which window an automation action moves: the front window or the one under the pointer.
class WindowChoice : public wendrix::RawEnum<WindowChoice, WindowChoiceCases> {
public:
    using RawEnum::RawEnum;

    std::string title() const;
};

} // namespace fenro
