#pragma once

#include "wendrix/basics/UndoNote.h"
#include "wendrix/system/Binding.h"
#include "wendrix/views/paint/OneShot.h"

#include <QWidget>

#include <optional>

class QShortcut;

namespace wendrix {

class UndoLineView;

// A view's content with its undo line: while a note is set, the line shows the note's text with
// an Undo button at the bottom, announces the text (unless the content is drawn off screen) and
// clears the note 6 seconds after it appeared, unless another note came in the meantime. Undo (or
// Ctrl+Z with `commandZ`) clears the note first, then runs its undo, so a note that the undo sets
// is shown and timed afresh. `noteChanged` tells of every note that comes, goes or is replaced.
// With `reserves` the line has a band of its own, 60 points high, below the content; otherwise it
// floats over the content's bottom.
class UndoLine : public QWidget {
    Q_OBJECT

public:
    UndoLine(QWidget* content, bool commandZ, bool reserves, QWidget* parent = nullptr);

    static constexpr double bandHeight = 60;

    const std::optional<UndoNote>& note() const { return note_; }
    // Shows `note` in place of the current one; none takes the line away.
    void setNote(std::optional<UndoNote> note);
    // The note as a binding, for code that sets it.
    Binding<std::optional<UndoNote>> binding();

    // The line on show; none without a note.
    UndoLineView* lineView() const { return line_; }
    QWidget* content() const { return content_; }

    void runUndo();

Q_SIGNALS:
    // The note came, went or was replaced.
    void noteChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* content_;
    QWidget* band_ = nullptr;
    bool commandZ_;
    bool reserves_;
    std::optional<UndoNote> note_;
    UndoLineView* line_ = nullptr;
    QShortcut* shortcut_;
    OneShot clock_;
};

} // namespace wendrix
