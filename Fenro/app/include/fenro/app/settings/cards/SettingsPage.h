#pragma once

#include "fenro/controller/model/UndoNoteAlias.h"
#include "wendrix/system/Binding.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace wendrix {
class UndoLine;
}

namespace fenro {

class FenroModel;

// A settings tab's page that follows the controller's settings in place: after every change it
// runs what its rows asked to follow (showing, hiding and retexting rows) and repaints, so the
// controls, which read their settings when they paint, show the stored values while the page and
// whatever has focus in it stay. A `QEvent::KeyboardLayoutChange` runs the same refresh, so texts
// that name keys name them on the new layout.
class SettingsPage : public QWidget {
public:
    SettingsPage(FenroModel& model, QWidget* parent = nullptr);

    // Runs `refresh` after every settings change while `owner` lives.
    void follow(QObject* owner, std::function<void()> refresh);
    // Runs every refresh now and repaints the page.
    void refresh();

    // Layouts of the pages' cards: a column or a row on `host` without margins, `spacing` apart;
    // and `widgets` stacked in a new widget.
    static QVBoxLayout* columnOn(QWidget* host, int spacing);
    static QHBoxLayout* rowOn(QWidget* host, int spacing);
    static QWidget* stack(const std::vector<QWidget*>& widgets, int spacing = 10);

    // The note of the undo line `line` gives when asked (none before there is a line): the
    // settings window makes its line after the first page.
    static wendrix::Binding<std::optional<UndoNote>> undoBinding(std::function<wendrix::UndoLine*()> line);

protected:
    bool event(QEvent* event) override;

    FenroModel& model_;

private:
    struct Follower {
        QPointer<QObject> owner;
        std::function<void()> refresh;
    };
    std::vector<Follower> followers_;
};

} // namespace fenro
