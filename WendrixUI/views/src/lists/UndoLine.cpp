/*
 * Shows one undo notice at a time with a content widget and takes it away when its lifetime ends.
 * Button, shortcut, timer and binding all go through setNote, which swaps the visible line and
 * keeps shortcut and clock in step. With reserves_ set the line sits in a band below the content;
 * otherwise it floats over the bottom edge, where place() puts it.
 */
#include "wendrix/views/lists/UndoLine.h"

#include "wendrix/views/paint/Announce.h"
#include "wendrix/views/lists/UndoLineView.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace wendrix {

using platform::qt::qstr;

namespace {
constexpr int margin = 16;
}

UndoLine::UndoLine(QWidget* content, bool commandZ, bool reserves, QWidget* parent)
    : QWidget(parent), content_(content), commandZ_(commandZ), reserves_(reserves),
      shortcut_(new QShortcut(QKeySequence::Undo, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(content_, 1);
    if (reserves_) {
        band_ = new QWidget(this);
        band_->setObjectName(QStringLiteral("undoLine.band"));
        band_->setFixedHeight(int(bandHeight));
        auto* row = new QHBoxLayout(band_);
        row->setContentsMargins(margin, 0, margin, 0);
        column->addWidget(band_);
    }
    // Off until there is a note, so the key sequence is not claimed with nothing to undo.
    shortcut_->setEnabled(false);
    connect(shortcut_, &QShortcut::activated, this, [this] { runUndo(); });
}

Binding<std::optional<UndoNote>> UndoLine::binding() {
    return Binding<std::optional<UndoNote>>{[this] { return note_; }, [this](const std::optional<UndoNote>& n) { setNote(n); }};
}

void UndoLine::setNote(std::optional<UndoNote> note) {
    // Compared before note_ is overwritten. Setting an equal note stores it but neither rebuilds
    // the line nor restarts its clock.
    const bool same = (note && note_ && *note == *note_) || (!note && !note_);
    note_ = std::move(note);
    if (same) return;

    // The old line goes first, with its pending clear.
    if (line_) {
        clock_.cancel();
        // The call may come from a click on this very line's button, so deletion is put off until
        // that event is over.
        line_->deleteLater();
        line_->hide();
        line_ = nullptr;
    }
    shortcut_->setEnabled(commandZ_ && note_);
    if (!note_) {
        Q_EMIT noteChanged();
        return;
    }

    line_ = new UndoLineView(qstr(note_->text), [this] { runUndo(); }, reserves_ ? band_ : this);
    line_->setObjectName(QStringLiteral("undoLine"));
    if (reserves_) static_cast<QHBoxLayout*>(band_->layout())->addWidget(line_, 0, Qt::AlignCenter);
    place();
    line_->show();
    line_->raise();

    if (!ViewEnvironment::offscreen(this)) Announce::post(qstr(note_->text));
    clock_.schedule(UndoNote::lifetime, [this, id = note_->id] {
        // The id check lets an expiry clear only the note it was scheduled for.
        if (note_ && note_->id == id) setNote(std::nullopt);
    });
    Q_EMIT noteChanged();
}

void UndoLine::runUndo() {
    if (!note_) return;
    // Copied because setNote destroys the stored note. Clearing before running means a second
    // trigger finds nothing, and a note posted by the undo itself is not wiped.
    const std::function<void()> undo = note_->undo;
    setNote(std::nullopt);
    if (undo) undo();
}

void UndoLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void UndoLine::place() {
    // In the band, the layout positions the line.
    if (!line_ || reserves_) return;
    const int available = std::max(0, width() - 2 * margin);
    const int w = std::min(line_->sizeHint().width(), available);
    const int h = line_->heightForWidth(w);
    line_->setGeometry((width() - w) / 2, height() - margin - h, w, h);
}

} // namespace wendrix
