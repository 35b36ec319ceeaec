// A glass window's content: the padding with its top hairline, a page and the step dots of a
// step-by-step flow.

#include "wendrix/looks/AccentPair.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/controls/StepDots.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/windows/WindowPadding.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace wendrix::shots {

namespace {

// The window's background gradient behind the hosted content.
class Backing : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The gradient is resolved while painting, from the look in the widget's environment, so
        // it also follows a look that inked() sets after page() has built the window.
        p.fillRect(rect(), qGradient({Surface::windowTop(), Surface::windowBottom()}, rect(), ViewEnvironment::appearance(this)));
    }
};

// Nests the window, a WindowPadding and an inner column of title, body and dots. The look is left
// unset here, so a result that skips inked() has neither its look nor its label colour. `step`
// picks the dot out of three.
std::unique_ptr<QWidget> page(bool top, int step) {
    auto window = std::make_unique<Backing>();
    ViewEnvironment::setAccent(window.get(), Accent(AccentPair::fenro()));
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Move windows with your keyboard"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(qFont(Font::pageTitle));
    auto* body = new QLabel(QStringLiteral("Press a shortcut and the front window takes its place."));
    body->setTextFormat(Qt::PlainText);
    body->setFont(qFont(Font::bodyText));
    body->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(body);
    // The stretch takes the spare height, which keeps the texts at the top and pushes the dots to
    // the bottom edge.
    column->addStretch();
    auto* dots = new StepDots(3, step);
    dots->setObjectName(QStringLiteral("glassWindow.stepDots"));
    column->addWidget(dots, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WindowPadding(inner, top, 28));
    return window;
}

// Labels take their colour from the look the shot sets.
std::unique_ptr<QWidget> inked(std::unique_ptr<QWidget> window, Appearance look) {
    ViewEnvironment::setAppearance(window.get(), look);
    QPalette palette = window->palette();
    // The palette set on the window passes down to the labels, which draw their text in
    // WindowText. This therefore works on a finished tree.
    palette.setColor(QPalette::WindowText, qColor(Ink::primary(), look));
    window->setPalette(palette);
    return window;
}

} // namespace

void addGlassWindowShots(ShotBook& book) {
    for (const Appearance look : {Appearance::dark, Appearance::light}) {
        const std::string suffix = look == Appearance::dark ? ".dark" : ".light";
        // `look` is captured by value, so each stored function keeps its own look after the loop
        // has moved on.
        book.add("glassWindow.onboarding" + suffix, QSize(580, 360), [look] { return inked(page(false, 1), look); });
        book.add("glassWindow.paddedTop" + suffix, QSize(580, 360), [look] { return inked(page(true, 0), look); });
    }
}

} // namespace wendrix::shots
