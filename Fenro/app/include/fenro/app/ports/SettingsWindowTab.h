#pragma once

namespace fenro {

// The tabs of the settings window, in their order.
enum class SettingsWindowTab { shortcuts, layouts, shelf, dragging, pointer, windows, general, about };

} // namespace fenro
