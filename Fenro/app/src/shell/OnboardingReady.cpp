// The guide's last page: the first shortcuts, the shortcut sheet and opening at login.
#include "fenro/app/shell/OnboardingView.h"
#include "fenro/app/shell/OnboardingPieces.h"

#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/words/Words.h"
#include "platform/qt/QtText.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <array>

namespace fenro {

namespace {

using platform::qt::qstr;

} // namespace

namespace onboarding {

namespace {

// The keyboard mark of the shortcut sheet's row: the symbol on a small framed fill.
class KeyboardMark : public QWidget {
public:
    // The size equals the one commandRow gives its layout pictures, so the names in all rows start
    // at the same place.
    explicit KeyboardMark(QWidget* parent) : QWidget(parent) { setFixedSize(30, 20); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const QRectF box(rect());
        QPainterPath path;
        // A line one unit wide is drawn half to each side of its path. Moved in by half a unit,
        // the left edge at 0.5 covers 0 to 1 and is neither cut off nor blurred over two pixels.
        path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.fillPath(path, wendrix::qColor(wendrix::Surface::fill(), look));
        p.setPen(QPen(wendrix::qColor(wendrix::Surface::stroke(), look), 1));
        p.drawPath(path);
        // Centred in the 30 by 20 box: 9.5 + 11 / 2 = 15 and 4.5 + 11 / 2 = 10.
        wendrix::SymbolPainter::paint(p, "keyboard", QRectF(9.5, 4.5, 11, 11),
                                      wendrix::qColor(wendrix::ViewEnvironment::accent(this).ink, look),
                                      wendrix::FontWeight::semibold);
    }
};

// One of the first commands: its picture, its name and its keys, marked when another program
// holds them.
QWidget* commandRow(Command command, const OnboardingView::Inputs& inputs, platform::KeyLabels& keys, QWidget* parent) {
    auto* row = new QWidget(parent);
    // The name ends in the same words the row shows, so rewording a command changes its row's
    // object name too.
    row->setObjectName(QStringLiteral("onboarding.command.") + qstr(Words::cmd2(command)));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 5, 0, 5);
    h->setSpacing(12);
    // The command for the shortcut sheet gets the keyboard mark where the others get a picture of
    // their layout.
    if (command == Command::showShortcuts) {
        h->addWidget(new KeyboardMark(row));
    } else {
        auto* g = new LayoutGlyph(command, false, std::nullopt, row);
        g->setFixedSize(30, 20);
        h->addWidget(g);
    }
    auto font = wendrix::qFont(wendrix::Font::bodyText);
    font.setWeight(QFont::Medium);
    h->addWidget(new wendrix::InkText(qstr(Words::cmd2(command)), font, wendrix::Ink::primary(), 1, row));
    // The stretch takes the free width, which puts the warning mark and the keys at the right edge
    // of each row.
    h->addStretch(1);
    // A command without a shortcut keeps its row, with the picture and the name only.
    if (auto shortcut = inputs.settings.shortcut(command)) {
        // Keys another program holds are marked where they are listed.
        if (const TakenKeys::Share* holder = inputs.taken.holderOf(*shortcut)) {
            auto* mark = SymbolText::mark("exclamationmark.triangle.fill", 11, wendrix::FontWeight::semibold, wendrix::Ink::danger(),
                                          QSize(14, 14), row);
            mark->setObjectName(QStringLiteral("onboarding.heldMark"));
            // The mark is only a symbol, so the words about who holds the keys go into its tooltip
            // and also into the row's accessible description.
            const QString held = qstr(Words::keysHeldBy(holder->manager));
            mark->setToolTip(held);
            row->setAccessibleDescription(held);
            h->addWidget(mark);
        }
        auto* caps = new KeyCaps(*shortcut, 12.5, keys, row);
        caps->setObjectName(QStringLiteral("onboarding.keyCaps"));
        h->addWidget(caps);
    }
    return row;
}

// The card of the first commands.
QWidget* commandsCard(const OnboardingView::Inputs& inputs, platform::KeyLabels& keys, QWidget* page) {
    QBoxLayout* column = nullptr;
    auto* commands = card(page, QMargins(16, 6, 16, 6), column, 0);
    commands->setObjectName(QStringLiteral("onboarding.commands"));
    // The order of this list is the order of the rows. A command added here needs nothing else, as
    // commandRow takes its name and shortcut from the command.
    for (auto command : std::array{Command::leftHalf, Command::rightHalf, Command::leftThird, Command::full, Command::restore,
                                   Command::showShortcuts})
        column->addWidget(commandRow(command, inputs, keys, commands));
    return commands;
}

// The card with the switch for opening at login.
QWidget* loginCard(bool& openAtLogin, QWidget* page) {
    QBoxLayout* column = nullptr;
    auto* login = card(page, QMargins(16, 12, 16, 12), column, 0);
    // Made without a parent; it gets one when its row layout is added to the card's column below.
    auto* labels = new QWidget;
    auto* lv = new QVBoxLayout(labels);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(2);
    lv->addWidget(new wendrix::InkText(qstr(wendrix::Copy::Settings::openAtLogin()), wendrix::qFont(wendrix::Font::rowTitle),
                                       wendrix::Ink::primary(), 1, labels));
    lv->addWidget(new wendrix::InkText(qstr(Words::loginDetail()), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(),
                                       0, labels));
    auto* toggle = new wendrix::GlowSwitch(QString(), wendrix::Binding<bool>::over(openAtLogin), login);
    toggle->setObjectName(QStringLiteral("onboarding.openAtLogin"));
    auto* lh = new QHBoxLayout;
    // The labels take the free width, so the switch sits at the right edge.
    lh->addWidget(labels, 1);
    lh->addWidget(toggle);
    column->addLayout(lh);
    return login;
}

} // namespace

} // namespace onboarding

// Builds the last page again from inputs_, straight into the holder's layout, with no page widget
// in between. It runs in the constructor and after a change of access, settings, taken keys or
// keyboard layout.
void OnboardingView::rebuildReady() {
    // The cast relies on the constructor giving this holder a QVBoxLayout; another kind of layout
    // there would break it.
    auto* v = static_cast<QVBoxLayout*>(readyHolder_->layout());
    // This takes out the old spacings and stretches along with the widgets; left in, they would
    // pile up and push the content further apart at every rebuild.
    onboarding::clearPage(v);
    QWidget* page = readyHolder_;
    v->setSpacing(0);
    // Together with the stretch at the end, this keeps the content centred in height.
    v->addStretch(1);
    auto* glyph = new LayoutGlyph(Command::leftHalf, true, std::nullopt, page);
    glyph->setFixedSize(66, 44);
    v->addWidget(glyph, 0, Qt::AlignHCenter);
    v->addSpacing(12);
    auto* t = onboarding::title(qstr(Words::readyTitle()), page);
    t->setObjectName(QStringLiteral("onboarding.ready.title"));
    v->addWidget(t);
    v->addSpacing(10);
    // The lead depends on three things that can change while the guide is open: access, the
    // shortcut for the left half and who holds it. This is one reason the page is rebuilt and not
    // made once.
    auto* l = onboarding::lead(readyLead(inputs_.granted, inputs_.settings.shortcut(Command::leftHalf), inputs_.taken, keys_), page);
    l->setObjectName(QStringLiteral("onboarding.ready.lead"));
    v->addWidget(l, 0, Qt::AlignHCenter);
    v->addSpacing(16);

    v->addWidget(onboarding::commandsCard(inputs_, keys_, page));
    v->addSpacing(8);
    // With no keys taken the note speaks of the shortcuts' modifiers; otherwise it lists what is
    // taken. It wraps at the width set below.
    auto* note = new wendrix::InkText(readyNote(inputs_.taken, inputs_.settings, inputs_.product, keys_), wendrix::qFont(wendrix::Font::detail),
                                      wendrix::Ink::tertiary(), 0, page);
    note->setObjectName(QStringLiteral("onboarding.ready.note"));
    note->setAlignment(Qt::AlignHCenter);
    note->setMaximumWidth(440);
    v->addWidget(note, 0, Qt::AlignHCenter);
    v->addSpacing(12);

    // openAtLogin_ is handed over by reference: the switch writes to it, and advance reads it when
    // the guide finishes.
    v->addWidget(onboarding::loginCard(openAtLogin_, page));
    v->addStretch(1);
}

} // namespace fenro
