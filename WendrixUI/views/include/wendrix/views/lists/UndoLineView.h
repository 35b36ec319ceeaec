#pragma once

#include <QWidget>

#include <functional>

namespace wendrix {

class InkText;
class PillButton;
class ShadowEffect;

// The look of the undo line: an undo arrow in the accent's ink, the change in words (at most two
// lines) and an Undo button, on a rounded window-gradient panel with a soft shadow; at most 420
// points wide.
class UndoLineView : public QWidget {
public:
    UndoLineView(const QString& text, std::function<void()> undo, QWidget* parent = nullptr);

    static constexpr double maxWidth = 420;

    InkText* textView() const { return text_; }
    PillButton* undoButton() const { return button_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InkText* text_;
    PillButton* button_;
    ShadowEffect* shadow_;
};

} // namespace wendrix
