#pragma once

#include "fenro/controller/shelf/ShelfMapState.h"
#include "fenro/app/shelf/ShelfMapView.h"

#include <QPointer>

#include <memory>
#include <string>

class QWidget;

namespace fenro {

class FenroModel;

// The owner of the shelf map, one for the process: a toggle opens a new map window for a
// display's shelves (the rows taken at that moment) or closes the open one. The window is an
// activated frameless tool window centred on the screen, above others, that takes the keyboard;
// it closes on Escape with an empty search, on losing activation, and before a chosen window is
// shown. Main thread only.
class ShelfMapPanel {
public:
    explicit ShelfMapPanel(ShelfMapView::Icon icon = {});
    ~ShelfMapPanel();
    ShelfMapPanel(const ShelfMapPanel&) = delete;
    ShelfMapPanel& operator=(const ShelfMapPanel&) = delete;

    // Nothing opens while no shelf runs.
    void toggle(FenroModel& model, const std::string& display);
    bool showing() const;
    void close();
    QWidget* window() const;
    ShelfMapView* view() const { return view_; }
    ShelfMapState& state() { return state_; }

private:
    class Window;

    ShelfMapView::Icon icon_;
    ShelfMapState state_;
    std::unique_ptr<Window> panel_;
    ShelfMapView* view_ = nullptr;
    std::shared_ptr<ShelfMapPanel*> self_ = std::make_shared<ShelfMapPanel*>(this);
};

} // namespace fenro
