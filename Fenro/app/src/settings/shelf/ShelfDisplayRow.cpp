/*
 * Shows one display as a small glyph in roughly its own proportions, next to a switch bound to
 * whether that display is included. A click is written through the binding and then read back for
 * the glyph; refresh() does the same reading for changes made elsewhere.
 */
#include "fenro/app/settings/shelf/ShelfDisplayRow.h"

#include "fenro/app/glyphs/ShelfGlyph.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>

#include <algorithm>
#include <cmath>

namespace fenro {

using platform::qt::qstr;

ShelfDisplayRow::ShelfDisplayRow(const QString& title, double ratio, wendrix::Binding<bool> isOn, QWidget* parent)
    : QWidget(parent), isOn_(std::move(isOn)) {
    setObjectName(QStringLiteral("shelfDisplayRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    glyph_ = new ShelfGlyph(isOn_(), this);
    glyph_->setFixedSize(int(std::lround(glyphWidth(ratio))), int(glyphHeight));
    row->addWidget(glyph_, 0, Qt::AlignVCenter);
    const QString keep = qstr(Words::shelfKeep());
    // The binding is wrapped so that the glyph follows each click.
    switch_ = new SwitchRow(keep, title, {isOn_.get, [this](const bool& on) {
                                              isOn_.set(on);
                                              refresh();
                                          }},
                            this);
    switch_->glowSwitch()->setAccessibleName(keep + QStringLiteral(", ") + title);
    row->addWidget(switch_, 1, Qt::AlignVCenter);
}

// A height of 1 or less counts as 1, which avoids dividing by zero.
double ShelfDisplayRow::ratio(const wendrix::Rect& frame) { return frame.width / (frame.height <= 1 ? 1 : frame.height); }

// A ratio of 1.6 gives 64. A 1920 by 1080 screen (1.78) gives 71 once rounded, while wider than
// 1.8 stops at 72 and upright screens at 48.
double ShelfDisplayRow::glyphWidth(double ratio) { return 64 * std::clamp(ratio, 1.2, 1.8) / 1.6; }

void ShelfDisplayRow::refresh() { glyph_->setOn(isOn_()); }

} // namespace fenro
