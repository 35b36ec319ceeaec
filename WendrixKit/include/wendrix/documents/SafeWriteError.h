#pragma once

namespace wendrix {

// Why a safe write did not put its output in place (a writer's own failure comes back as it was).
enum class SafeWriteError {
    cantSave, // the output cannot be put in place
};

} // namespace wendrix
