/*
 * Logs preview calls for tests to read back, while `visible` holds the latest shown frame until a
 * hide empties it.
 */
#pragma once

#include "fenro/app/ports/PreviewPort.h"

#include <optional>
#include <vector>

namespace fenro::testing {

// A drop preview that keeps every show and hide.
class RecordingPreview final : public PreviewPort {
public:
    struct Shown {
        wendrix::Rect frame;
        std::optional<std::uint64_t> below;
    };
    // Kept apart from `hides`, so the order between a show and a hide is not recorded.
    std::vector<Shown> shows;
    std::vector<bool> hides;  // each hide's `immediately`
    std::optional<wendrix::Rect> visible;

    // The look, accents and flag are dropped.
    void show(const wendrix::Rect& frame, std::optional<std::uint64_t> below, const DragLook&, const wendrix::AccentPair&,
              bool) override {
        shows.push_back({frame, below});
        visible = frame;
    }
    void hide(bool immediately) override {
        hides.push_back(immediately);
        visible.reset();
    }
};

} // namespace fenro::testing
