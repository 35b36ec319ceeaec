#include "fenro/shelf/ShelfSetup.h"

#include "fenro/shelf/Parking.h"

namespace fenro {

std::vector<ShelfSetup::Issue> ShelfSetup::issues(const std::vector<std::string>& otherManagers, const Desk& desk,
                                                 const std::vector<int>& shelfDisplays) {
    std::vector<Issue> out;
    for (const std::string& name : otherManagers) out.push_back(OtherManager{name});
    // A typical window, 800 by 600, must find a bottom corner; a top corner is only a last resort.
    const wendrix::Size testWindow{800, 600};
    for (int index : shelfDisplays) {
        if (index < 0 || index >= static_cast<int>(desk.displays.size())) continue;
        const auto origin = Parking::corner(index, desk.displays, testWindow);
        if (!origin || origin->y != desk.displays[static_cast<size_t>(index)].frame.maxY() - 1) {
            out.push_back(NoFreeCorner{});
            break;
        }
    }
    return out;
}

} // namespace fenro
