#pragma once

#include "wendrix/motion/Animation.h"
#include "wendrix/motion/Animator.h"
#include "wendrix/system/Binding.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;

namespace wendrix {

// The kit's stepper for a whole-number setting: a capsule with a minus disc, the value and a plus
// disc. A press, an arrow key while it (or its typed field) has focus, or an accessible
// adjustment moves the value by `step`, and every write is pinned to lower…upper. Not typed, the
// value is a label (`valueText`) whose changed digits roll, and the control itself takes focus,
// shown by an accent border; typed, it is a frameless number field in the current locale that
// writes what is committed. The value lives with the caller and is read on every paint.
class GlassStepper : public QWidget {
    Q_OBJECT

public:
    GlassStepper(const QString& title, Binding<std::int64_t> value, std::int64_t lower, std::int64_t upper, std::int64_t step,
                 bool typed, std::function<QString(std::int64_t)> valueText, QWidget* parent = nullptr);
    ~GlassStepper() override;

    static constexpr double controlHeight = 26;
    static constexpr double disc = 22;
    static constexpr double inset = 2;
    static constexpr double minLabelWidth = 34;

    static std::int64_t pin(std::int64_t x, std::int64_t lower, std::int64_t upper);
    // `value` moved `direction` (±1) steps, saturating at the 64-bit ends, then pinned.
    static std::int64_t stepped(std::int64_t value, int direction, std::int64_t step, std::int64_t lower, std::int64_t upper);
    // The typed field's width: 9 points a character of the longer bound (at least 3), plus 8.
    static double fieldWidth(std::int64_t lower, std::int64_t upper);
    // The direction a key steps the value; none when the key is not the stepper's (left and
    // right belong to the typed field's caret).
    static std::optional<int> keyStep(int key, bool typed);
    // How the value's text changes: the general spring, or its short ease under reduced motion.
    static Animation transition(bool reduce);

    bool typed() const { return field_ != nullptr; }
    QLineEdit* field() const { return field_; }
    bool canStepDown() const;
    bool canStepUp() const;
    // Focused as the stepper shows it: the control, or its typed field.
    bool focusShown() const;
    // The digits are rolling to a new value now.
    bool rolling() const { return roll_.has_value(); }
    QRectF minusRect() const;
    QRectF plusRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

public Q_SLOTS:
    void accessibleIncrement() { stepBy(1); }
    void accessibleDecrement() { stepBy(-1); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double middleWidth() const;
    void stepBy(int direction);
    void write(std::int64_t value);
    void commitField();
    void refreshField();
    void follow(std::int64_t value);

    QString title_;
    Binding<std::int64_t> value_;
    std::int64_t lower_;
    std::int64_t upper_;
    std::int64_t step_;
    std::function<QString(std::int64_t)> valueText_;
    QLineEdit* field_ = nullptr;
    // The value the label shows, and the roll towards it.
    std::int64_t shown_;
    QString rollFrom_;
    bool rising_ = true;
    double progress_ = 1;
    std::optional<Animator::Id> roll_;
};

} // namespace wendrix
