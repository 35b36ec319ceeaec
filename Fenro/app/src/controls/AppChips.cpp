/*
 * Shows a titled set of apps as removable chips, with a button for adding more. The constructor
 * builds the content once from the given apps, or a short note if there are none. Adding and
 * removing go out through callbacks, and neither path adds or drops a chip here, so the caller has
 * to act on them.
 */
#include "fenro/app/controls/AppChips.h"

#include "fenro/words/Words.h"
#include "fenro/app/controls/AppChip.h"
#include "fenro/app/controls/FlowRow.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fenro {

using platform::qt::qstr;

AppChips::AppChips(const QString& title, const std::vector<IgnoredApp>& apps, Add add, Remove remove, Choose choose,
                   const AppIcon::Find& find, QWidget* parent)
    : QWidget(parent), onAdd_(std::move(add)), choose_(std::move(choose)) {
    setObjectName(QStringLiteral("appChips"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    auto* titleText = new wendrix::InkText(title, wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 1, this);
    titleText->setObjectName(QStringLiteral("appChips.title"));
    heading->addWidget(titleText, 0, Qt::AlignVCenter);
    // The stretch takes up the spare width and so keeps the title at the leading side and the
    // button at the other.
    heading->addStretch(1);
    auto* button = new wendrix::PillButton(qstr(Words::settingsAddApp()), false, false, this);
    button->setObjectName(QStringLiteral("appChips.add"));
    button->setSymbol("plus");
    add_ = button;
    connect(add_, &QAbstractButton::clicked, this, [this] { addApps(); });
    heading->addWidget(add_, 0, Qt::AlignVCenter);
    column->addLayout(heading);

    if (apps.empty()) {
        auto* none = new wendrix::InkText(qstr(Words::settingsNoIgnored()), wendrix::qFont(wendrix::Font::detail),
                                          wendrix::Ink::tertiary(), 1, this);
        none->setObjectName(QStringLiteral("appChips.none"));
        column->addWidget(none);
        return;
    }
    chips_ = new FlowRow(
        apps, std::function<QString(const IgnoredApp&)>([](const IgnoredApp& app) { return qstr(app.appId); }),
        std::function<QWidget*(const IgnoredApp&)>([&find, remove](const IgnoredApp& app) -> QWidget* {
            // The click handler keeps its own copies of the callback and the app's id, since the
            // list passed to the constructor may be gone by the time of a click.
            return new AppChip(app.appId, qstr(app.name), find, nullptr, [remove, id = app.appId] {
                if (remove) remove(id);
            });
        }),
        this);
    column->addWidget(chips_);
}

// Runs choose_ once and reports its apps one by one, in order: two chosen apps give two calls of
// onAdd_, an empty choice none. Without choose_ the button does nothing.
void AppChips::addApps() {
    if (!choose_) return;
    for (const IgnoredApp& app : choose_())
        if (onAdd_) onAdd_(app);
}

} // namespace fenro
