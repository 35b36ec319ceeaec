#pragma once

namespace fenro::bench {

// Key bindings of openbox's own for its rc.xml: on Control+Alt+Shift with the arrows (apart from
// our own Control+Alt+Super defaults) openbox moves the frame itself, with its MoveResizeTo, to
// the left half and the right half of a 1920 × 1080 screen, frame included: the peer our
// shortcuts are timed against.
inline const char* openboxHalfKeys = R"(
<keybind key="C-A-S-Left"><action name="MoveResizeTo"><x>0</x><y>0</y><width>960</width><height>1080</height></action></keybind>
<keybind key="C-A-S-Right"><action name="MoveResizeTo"><x>960</x><y>0</y><width>960</width><height>1080</height></action></keybind>
)";

} // namespace fenro::bench
