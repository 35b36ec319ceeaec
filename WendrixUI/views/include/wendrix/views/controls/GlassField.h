#pragma once

#include "wendrix/system/Binding.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QAbstractButton;
class QLineEdit;

namespace wendrix {

// The kit's single-line text entry: a low rounded box with an optional leading symbol, the input
// (plain, masked or monospaced) and, while there is text, a clear button. The border becomes a
// 1.5-point accent ring while the field is focused: its own input focus, or the caller's focus
// flag when one is given (the flag then leads the input's focus both ways). Return runs
// `onSubmit`. The input is named `label` for assistive technologies, else `prompt`.
class GlassField : public QWidget {
public:
    enum class Kind { plain, secure, monospaced };

    GlassField(const QString& prompt, Binding<QString> text, std::optional<std::string> symbol, Kind kind,
               std::optional<Binding<bool>> focus, std::function<void()> onSubmit, std::optional<QString> label = std::nullopt,
               QWidget* parent = nullptr);

    static constexpr double minHeight = 28;
    static constexpr double padding = 10;

    QLineEdit* input() const { return input_; }
    QAbstractButton* clearButton() const { return clear_; }
    // Focused as the ring shows it.
    bool focused() const;
    // The ring: 1.5 points while focused, else 1.
    static double ringWidth(bool focused) { return focused ? 1.5 : 1; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    Binding<QString> text_;
    std::optional<std::string> symbol_;
    std::optional<Binding<bool>> focus_;
    std::function<void()> onSubmit_;
    QLineEdit* input_;
    QAbstractButton* clear_;
};

} // namespace wendrix
