/*
 * Shows the shelf of one display as a row in the panel: a start button while the shelf is off, or
 * its position, a pause switch and width chips while it is on. refresh() gathers the displays,
 * settings and running state, view() boils them down to a plain value, and the widgets are rebuilt
 * only when that value differs from the one shown. Clicks change nothing in the row itself; they
 * go to the model, whose signals lead back to refresh().
 */
#include "fenro/app/panel/ShelfPanelRow.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/glyphs/ShelfGlyph.h"
#include "fenro/app/controls/SizeChip.h"
#include "fenro/windows/Screens.h"
#include "fenro/words/Lookup.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/motion/RollingNumber.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

// "Start a shelf on this display" on a rounded panel of the control fill, with the picture of a
// display without a shelf before it.
class StartButton : public QAbstractButton {
public:
    explicit StartButton(QWidget* parent = nullptr) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("shelfRow.start"));
        setCursor(Qt::PointingHandCursor);
        // Tab can reach the button, but a click does not move the keyboard focus to it.
        setFocusPolicy(Qt::TabFocus);
        const QString label = qstr(Words::shelfStart());
        // The text is set on the button although paintEvent() never draws it; what is seen comes
        // from the InkText child below.
        setText(label);
        setAccessibleName(label);
        setFixedHeight(ShelfPanelRow::startHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 0, 10, 0);
        row->setSpacing(8);
        auto* glyph = new ShelfGlyph(false, this);
        glyph->setFixedSize(ShelfPanelRow::glyphWidth, ShelfPanelRow::glyphHeight);
        row->addWidget(glyph, 0, Qt::AlignVCenter);
        auto* words = new wendrix::InkText(label, wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 1, this);
        // The label covers part of the button, so it lets the mouse through and clicks on the
        // words count as clicks on the button.
        words->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(words, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const QRectF box(rect());
        p.fillPath(wendrix::Painting::roundedRect(box, 10), wendrix::qColor(wendrix::Surface::fill(), look));
        wendrix::Painting::strokeInside(p, box, 10, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
    }
};

QString placeText(const std::pair<std::int64_t, std::int64_t>& place) {
    return qstr(Words::shelfCount(place.first, place.second));
}

} // namespace

ShelfPanelRow::ShelfPanelRow(FenroModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("shelfPanelRow"));
    box_ = new QVBoxLayout(this);
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(0);
    connect(&model_, &FenroModel::settingsChanged, this, &ShelfPanelRow::refresh);
    connect(&model_, &FenroModel::shelfChanged, this, &ShelfPanelRow::refresh);
    connect(&model_, &FenroModel::shelfStateChanged, this, &ShelfPanelRow::refresh);
    // Changes of the screens come through a watch of their own and not through a model signal. The
    // first refresh() follows once all sources are connected.
    screensWatch_ = model_.services().screens.onScreensChanged([this] { refresh(); });
    refresh();
}

// Picks the display and describes its shelf without touching a widget. No displays gives no view,
// which hides the row. A missing state is allowed: the row then has no place, is not paused and
// lights no chip.
std::optional<ShelfPanelRow::View> ShelfPanelRow::view(const DisplaySnapshot& displays, const ShelfSettings& settings,
                                                       const ShelfState* state) {
    if (displays.identifiers.empty()) return std::nullopt;
    std::size_t index = 0;
    if (const auto& pointer = displays.desk.pointer) {
        // The first display whose frame holds the pointer wins. With no pointer, or one outside
        // all frames, the index stays 0.
        for (std::size_t i = 0; i < displays.desk.displays.size(); ++i) {
            if (displays.desk.displays[i].frame.contains(*pointer)) {
                index = i;
                break;
            }
        }
    }
    View out;
    // The identifiers are matched to the displays by index. Should that list be the shorter one,
    // the first identifier is used instead of reading past its end; it exists, as the empty list
    // was turned away above.
    out.key = index < displays.identifiers.size() ? displays.identifiers[index] : displays.identifiers.front();
    out.on = settings.includesDisplay(out.key);
    std::optional<ShelfWidth> width;
    if (state) {
        out.paused = state->paused;
        // The place counts from 1 while focus counts from 0: focus 1 among three columns gives 2
        // and 3. A shelf without columns gets no place, and the focus is checked against the
        // columns before its width is read.
        if (const auto set = state->sets.find(out.key); set != state->sets.end()) {
            const Shelf& shelf = set->second.current();
            if (!shelf.columns.empty())
                out.place = std::make_pair(std::int64_t(shelf.focus) + 1, std::int64_t(shelf.columns.size()));
            if (shelf.focus >= 0 && std::size_t(shelf.focus) < shelf.columns.size())
                width = shelf.columns[std::size_t(shelf.focus)].width;
        }
    }
    int number = 0;
    for (const Fraction step : settings.widthSteps) {
        // Numbering starts at 1 because onRow() puts the number into the name of the width
        // command. A chip is lit only when the focused column's width is a share and equals the
        // step's value exactly, so it can happen that none is lit.
        ++number;
        out.chips.push_back({number, std::string(Words::fraction(step)), width && width->isShare() && width->value == value(step)});
    }
    return out;
}

void ShelfPanelRow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The pointer may be over another display than when the row was last built.
    refresh();
}

void ShelfPanelRow::refresh() {
    DisplaySnapshot screens = model_.shelfControl().shelfScreens();
    // The controller's desk holds the pointer only where the layout options let it pick the
    // display; the row always follows it among several displays.
    if (!screens.desk.pointer && screens.desk.displays.size() > 1) screens.desk.pointer = Screens::pointer(model_.services().screens);
    auto now = view(screens, model_.settings().shelf, model_.shelfRuntime().state());
    // built_ is needed for the first call. shown_ starts out empty, so without the flag a first
    // view with no display would look unchanged and the row would never be hidden.
    if (built_ && now == shown_) return;
    built_ = true;
    shown_ = std::move(now);
    if (content_) {
        // Gone later: one of its controls may be handling the click that changed the row.
        content_->hide();
        box_->removeWidget(content_);
        content_->deleteLater();
        content_ = nullptr;
    }
    if (!shown_) {
        hide();
        return;
    }
    // Shown again only when hidden for want of a display.
    if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) show();
    content_ = shown_->on ? onRow(*shown_) : offRow(*shown_);
    box_->addWidget(content_);
}

QWidget* ShelfPanelRow::offRow(const View& view) {
    auto* start = new StartButton(this);
    QPointer<FenroModel> model(&model_);
    // The key is copied because view refers to shown_, which a later refresh() replaces while this
    // button may still be waiting for deletion. The model is held weakly for the same kind of
    // reason.
    const std::string key = view.key;
    connect(start, &QAbstractButton::clicked, this, [model, key] {
        if (model) model->edits().setShelfDisplay(key, true);
    });
    return start;
}

QWidget* ShelfPanelRow::onRow(const View& view) {
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("shelfRow.on"));
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QPointer<FenroModel> model(&model_);
    const std::string key = view.key;

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* glyph = new ShelfGlyph(true, host);
    glyph->setFixedSize(glyphWidth, glyphHeight);
    header->addWidget(glyph, 0, Qt::AlignVCenter);
    header->addWidget(new wendrix::SectionLabel(qstr(Words::shelfPanelTitle()), host), 0, Qt::AlignVCenter);
    if (view.place) {
        // The row is rebuilt for each new place, so the number is created with its final value and
        // text. The spoken form is set separately for assistive technologies.
        auto* place = new wendrix::RollingNumber(double(view.place->first), placeText(*view.place), wendrix::qFont(wendrix::Font::chip), host);
        place->setObjectName(QStringLiteral("shelfRow.place"));
        place->setInk(wendrix::Ink::secondary());
        place->setAccessibleName(qstr(Words::shelfCountSpoken(view.place->first, view.place->second)));
        header->addWidget(place, 0, Qt::AlignVCenter);
    }
    header->addStretch(1);
    auto* off = new wendrix::PillButton(qstr(Words::shelfTurnOff()), false, false, host);
    off->setObjectName(QStringLiteral("shelfRow.turnOff"));
    off->setToolTip(qstr(Words::shelfStop()));
    off->setAccessibleName(qstr(Words::shelfStop()));
    connect(off, &QAbstractButton::clicked, this, [model, key] {
        if (model) model->edits().setShelfDisplay(key, false);
    });
    header->addWidget(off, 0, Qt::AlignVCenter);
    column->addLayout(header);

    const QString pauseTitle = qstr(Words::shelfCmd(ShelfCommand::pause));
    // The switch shows the value the row was built with. Its setter ignores the new value and
    // sends the pause command for this display; when a refresh finds that paused differs, the row
    // is built again with the switch in its new position.
    const bool paused = view.paused;
    auto* pause = new wendrix::GlowSwitch(pauseTitle,
                                          {[paused] { return paused; },
                                           [model, key](const bool&) {
                                               if (model) model->run(Intent{Intent::Shelf{ShelfCommand::pause, key}, Intent::Front{}, Intent::From::panel});
                                           }},
                                          host);
    pause->setObjectName(QStringLiteral("shelfRow.pause"));
    pause->setAccessibleName(pauseTitle);
    pause->setFont(wendrix::qFont(wendrix::Font::detail));
    column->addWidget(pause);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    // Equal stretches before and after the chips keep them centred however many width steps the
    // settings hold.
    chips->addStretch(1);
    for (const Chip& chip : view.chips) {
        const int number = chip.number;
        auto* size = new SizeChip(qstr(chip.text), chip.lit, [model, key, number] {
            // The command is looked up by name, so the third chip asks for "width3". If no command
            // has that name, the click does nothing.
            const auto command = ShelfCommand::fromRaw("width" + std::to_string(number));
            if (model && command) model->run(Intent{Intent::Shelf{*command, key}, Intent::Front{}, Intent::From::panel});
        }, host);
        size->setObjectName(QStringLiteral("shelfRow.width%1").arg(number));
        size->setAccessibleName(qstr(Words::shelfWidthChip(chip.text)));
        chips->addWidget(size);
    }
    chips->addStretch(1);
    column->addLayout(chips);
    return host;
}

} // namespace fenro
