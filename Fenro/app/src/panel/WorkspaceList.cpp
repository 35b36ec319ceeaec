/*
 * Lists the workspaces as buttons in a scroll area and builds the whole list anew at each
 * settingsChanged. A click goes through the optional hook runs, which receives the step that asks
 * the model to run the workspace; without the hook the step is taken directly. Rows know their
 * workspace by id, so a click does not lean on the settings they were built from.
 */
#include "fenro/app/panel/WorkspaceList.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/controls/SymbolText.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace fenro {

namespace {

using platform::qt::qstr;

// A workspace's run button: a rounded face 30 points high holding the symbol, the name and the
// key caps; the whole face takes clicks.
class RunRow : public QAbstractButton {
public:
    RunRow(const Workspace& workspace, platform::KeyLabels& keys, QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("workspaceList.row.") + qstr(workspace.id));
        setAccessibleName(qstr(Words::wsRunNamed(workspace.name)));
        setFixedHeight(30);
        // A workspace without entries has nothing to run. A disabled button emits no clicked, so
        // the handler connected in rebuild() is not reached by the mouse or the keyboard.
        setEnabled(!workspace.entries.empty());
        if (!isEnabled()) {
            // A row that cannot run fades as a whole, its texts with it.
            auto* fade = new QGraphicsOpacityEffect(this);
            fade->setOpacity(0.4);
            setGraphicsEffect(fade);
        }
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(10, 0, 10, 0);
        line->setSpacing(8);
        auto* mark = SymbolText::mark("rectangle.3.group", 12, wendrix::FontWeight::semibold, wendrix::Ink::secondary(), QSize(16, 16), this);
        // The mark, the name and the key caps let the mouse through; otherwise a press on one of
        // them would land on the child and not on the button beneath.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(mark);
        auto* name = new wendrix::InkText(qstr(workspace.name), wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 1, this);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(name);
        line->addStretch(1);
        // The stretch above can shrink to nothing when the name is long; this fixed space still
        // parts the name from the key caps.
        line->addSpacing(8);
        if (workspace.shortcut) {
            auto* caps = new KeyCaps(*workspace.shortcut, 11.5, keys, this);
            caps->setObjectName(QStringLiteral("workspaceList.keys"));
            caps->setAttribute(Qt::WA_TransparentForMouseEvents);
            line->addWidget(caps);
        }
    }

protected:
    // Only the face is painted here. The symbol, name and caps are child widgets, which Qt draws
    // on top of it.
    void paintEvent(QPaintEvent*) override {
        const auto look = wendrix::ViewEnvironment::appearance(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF face(rect());
        p.fillPath(wendrix::Painting::roundedRect(face, 10), wendrix::qColor(wendrix::Surface::fill(), look));
        // The outline runs inside the face, as half of a line centred on the edge would be cut off
        // by the widget's bounds.
        wendrix::Painting::strokeInside(p, face, 10, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
    }
};

} // namespace

WorkspaceList::WorkspaceList(FenroModel& model, platform::KeyLabels& keys, QWidget* parent)
    : QWidget(parent), model_(model), keys_(keys), scroller_(new QScrollArea(this)) {
    setObjectName(QStringLiteral("workspaceList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new wendrix::SectionLabel(qstr(Words::wsCard()), this));
    scroller_->setObjectName(QStringLiteral("workspaceList.scroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroller_);
    column->addStretch(1);
    // Passing this as the context ends the connection together with the list, so a later change of
    // settings cannot call into a deleted view.
    connect(&model_, &FenroModel::settingsChanged, this, [this] { rebuild(); });
    rebuild();
}

// The height grows with the count up to shownRows and then stays: one workspace takes one
// rowHeight, and any number above shownRows takes shownRows times rowHeight, with the rest reached
// by scrolling. An empty list has height 0.
int WorkspaceList::listHeight(std::size_t count) { return rowHeight * int(std::min(count, shownRows)); }

void WorkspaceList::rebuild() {
    // The pointers in rows_ belong to the column about to be replaced, so they are dropped before
    // new ones are gathered.
    rows_.clear();
    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    const auto& workspaces = model_.settings().workspaces;
    for (const Workspace& workspace : workspaces) {
        auto* row = new RunRow(workspace, keys_, column);
        // The id is copied for the handler, because the reference to the workspace is good only
        // while the settings keep that vector unchanged.
        const std::string id = workspace.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] {
            // The run is wrapped as a step so that runs can decide when to take it and can hand in
            // a callback, which is passed on to the model with the intent.
            const auto step = [this, id](Intent::Done done) {
                model_.run(Intent{Intent::Workspace{id}, Intent::Front{}, Intent::From::panel}, std::move(done));
            };
            if (runs) runs(step);
            else step({});
        });
        stack->addWidget(row);
        rows_.push_back(row);
    }
    stack->addStretch(1);
    // The old column goes once the event that changed the settings is over: it may have come from it.
    if (QWidget* old = scroller_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    scroller_->setWidget(column);
    // The scroll area fills what it holds; the rows stand on the view's own background.
    column->setAutoFillBackground(false);
    // The height is set again at each rebuild, so the area shrinks and grows with the number of
    // workspaces.
    scroller_->setFixedHeight(listHeight(workspaces.size()));
}

} // namespace fenro
