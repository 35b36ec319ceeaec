#pragma once

#include "ModelScene.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/services/Updater.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimHotKeyService.h"
#include "platform/sim/SimEdgeTiling.h"
#include "platform/sim/SimTitleBarClick.h"
#include "platform/sim/SimKeyLabels.h"
#include "platform/sim/SimMainQueue.h"
#include "wendrix/system/HotKeys.h"
#include "platform/qt/QtText.h"

#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace fenro::shots {

// A controller over a simulated desktop with one screen, its files in a folder of its own.
struct World {
    // `shelf`: the shelf runtime the controller drives; none: its own.
    explicit World(std::shared_ptr<ShelfRuntime> shelf = nullptr)
        : queue(clock), desktop(&clock), hotKeys(&service), updater(wendrix::OwnerConfig(wendrix::OwnerConfig::Info{}), nullptr, queue) {
        desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"}});
        context = sceneContext(platform::qt::stdstr(folder.path()), defaults,
                               {{"CFBundleDisplayName", "Fenro"}, {"WXBoxName", "Pellucor"}});
        FenroModel::Services services{WindowLayer{desktop, desktop, desktop, desktop, clock}, desktop, desktop, queue,
                                      hotKeys};
        services.shelf = std::move(shelf);
        services.edgeTiling = &edgeTiling;
        services.titleBarClick = &titleBarClick;
        // Its dialogs recorded: nothing reaches the desktop from a shot.
        model = sceneModel(context, std::move(services));
    }

    QTemporaryDir folder;
    platform::SimClock clock;
    platform::SimMainQueue queue;
    platform::SimDesktop desktop;
    platform::SimHotKeyService service;
    platform::SimKeyLabels keys;
    wendrix::HotKeys hotKeys;
    std::shared_ptr<platform::SimDefaults> defaults = std::make_shared<platform::SimDefaults>();
    std::shared_ptr<wendrix::AppContext> context;
    // The window manager's edge tiling: none known until a shot sets one.
    platform::SimEdgeTiling edgeTiling;
    // The window manager's title-bar double-click: its own action until a shot sets one.
    platform::SimTitleBarClick titleBarClick;
    std::unique_ptr<FenroModel> model;
    Updater updater;
};

// A window's content with the world it shows; the world goes after the content.
class Holder : public QWidget {
public:
    explicit Holder(std::unique_ptr<World> world) : world_(std::move(world)) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    ~Holder() override {
        // The content first, then the world it reads.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    }
    World& world() { return *world_; }
    // With `fits`, the window's height follows its content and what is left below stays empty;
    // otherwise the content fills the window.
    void hold(QWidget* content, bool fits = false) {
        auto* box = static_cast<QVBoxLayout*>(layout());
        box->addWidget(content, fits ? 0 : 1);
        if (fits) box->addStretch(1);
    }

private:
    std::unique_ptr<World> world_;
};

} // namespace fenro::shots
