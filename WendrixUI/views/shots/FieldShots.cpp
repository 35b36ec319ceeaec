// The glass field empty, with text, focused and masked, and a row of key caps.

#include "Stage.h"
#include "wendrix/views/controls/GlassField.h"
#include "wendrix/views/controls/KeyCap.h"
#include "wendrix/views/gallery/ShotBook.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace wendrix::shots {

namespace {

// Builds a column of glass fields and a row of key caps and registers both sheets with the shot
// book. Text and focus come from constant bindings, so the look of each field is settled when it
// is built. The trailing stretch takes the spare room and keeps the samples together at the top or
// left.
std::unique_ptr<QWidget> fields() {
    auto view = stage();
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    // An unfocused field gets no focus binding at all, rather than one holding false; a focused
    // one gets a constant true. Of the four calls below, just the third, Two thirds, asks for
    // focus.
    auto add = [&](const char* text, GlassField::Kind kind, bool focused) {
        column->addWidget(new GlassField(QStringLiteral("Find a layout"), Binding<QString>::constant(QString::fromUtf8(text)),
                                         std::nullopt, kind, focused ? std::optional(Binding<bool>::constant(true)) : std::nullopt,
                                         {}, std::nullopt, view.get()));
    };
    add("", GlassField::Kind::plain, false);
    add("Left half", GlassField::Kind::plain, false);
    add("Two thirds", GlassField::Kind::plain, true);
    add("secret", GlassField::Kind::secure, false);
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> keyCaps() {
    auto view = stage();
    auto* row = new QHBoxLayout(view.get());
    row->setContentsMargins(24, 18, 24, 18);
    row->setSpacing(6);
    for (const char* key : {"Ctrl", "Alt", "A", "Return", "Space"}) row->addWidget(new KeyCap(QString::fromUtf8(key), view.get()));
    row->addStretch(1);
    return view;
}

} // namespace

void addFieldShots(ShotBook& book) {
    book.addInBothLooks("glass-field", QSize(320, 200), fields);
    book.addInBothLooks("key-cap", QSize(300, 60), keyCaps);
}

} // namespace wendrix::shots
