#pragma once

#include "fenro/app/settings/dragging/ZoneMapView.h"
#include "fenro/drag/Zone.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace wendrix {
class InkText;
}

namespace fenro {

class FenroModel;

// The drop zone editor: with a tall display attached, a choice of the wide or the tall map; the
// map of the chosen kind, centred; and a line saying what the hovered zone does (or how to use the
// map) beside "Reset Zones", which is enabled while either map differs from the defaults. It keeps
// which map is chosen and which zone is hovered; everything else is read from the settings.
class ZoneEditor : public QWidget {
public:
    ZoneEditor(FenroModel& model, bool tallShown, QWidget* parent = nullptr);

    static constexpr int spacing = 12;
    static constexpr int pickerWidth = 260;

    // Whether the tall map is shown: chosen and a tall display attached.
    bool portrait() const { return tall_ && tallShown_; }
    void setTall(bool tall);
    const std::optional<Zone>& hovered() const { return hovered_; }
    void setHovered(std::optional<Zone> zone);

    // The line under the map now.
    QString lineText() const;
    // Whether both maps hold their defaults (nothing to reset).
    static bool zonesAreDefault(const FenroModel& model);

    ZoneMapView* map() const { return map_; }
    QWidget* picker() const { return picker_; }
    QAbstractButton* resetButton() const { return reset_; }
    wendrix::InkText* line() const { return line_; }

    // The settings changed: the map, the line and the button follow.
    void refresh();

private:
    void placeMap();

    FenroModel& model_;
    bool tallShown_;
    bool tall_ = false;
    std::optional<Zone> hovered_;
    QWidget* picker_ = nullptr;
    QWidget* mapRow_ = nullptr;
    QPointer<ZoneMapView> map_;
    wendrix::InkText* line_ = nullptr;
    QAbstractButton* reset_ = nullptr;
};

} // namespace fenro
