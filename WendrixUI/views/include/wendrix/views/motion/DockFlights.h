#pragma once

#include "wendrix/motion/Animation.h"
#include "wendrix/system/Binding.h"
#include "wendrix/views/paint/CoverLayer.h"
#include "wendrix/views/motion/DockFlight.h"

#include <QPixmap>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace wendrix {

// The overlay over an owner widget in which its dock flights fly: one picture per flight in the
// owner's list, later flights on top, each gliding (or, flying back, travelling) from 0 to the end
// of its way and then taken out of the list, leaving the others in their order. With `frozen` set
// every flight stands still at that progress and stays until the owner removes it. The overlay
// covers the owner, takes no clicks and says nothing to assistive technologies. The owner calls
// `sync` after it changes the list.
class DockFlights : public CoverLayer {
public:
    using Face = std::function<QPixmap(const DockFlight&)>;

    DockFlights(QWidget* owner, Binding<std::vector<DockFlight>> flights, std::optional<double> frozen, Face face);
    ~DockFlights() override;

    // Starts the flights new in the list and forgets the ones gone from it.
    void sync();

    // How far each flight in the air has gone.
    std::optional<double> progressOf(const QUuid& id) const;
    // The spring a flight flies with: travel when it flies back, else glide.
    static Animation springFor(const DockFlight& flight);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct InAir {
        double t = 0;
        std::optional<std::uint64_t> run;
    };

    void land(const QUuid& id);

    Binding<std::vector<DockFlight>> flights_;
    std::optional<double> frozen_;
    Face face_;
    std::map<QUuid, InAir> inAir_;
};

} // namespace wendrix
