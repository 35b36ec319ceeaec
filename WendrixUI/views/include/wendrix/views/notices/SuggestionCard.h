#pragma once

#include "wendrix/basics/ListSelection.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QAbstractButton;

namespace wendrix {

class TickBox;

// One suggestion of a file tool: a tick box to take it in or leave it out (else its symbol), the
// title with the bytes it concerns, the reason, an optional detail line, what the tool is still
// doing about it, and an optional button that opens it. On the card colour with a rounded
// border.
class SuggestionCard : public QWidget {
public:
    struct Tick {
        TickState state = TickState::off;
        bool enabled = true;
        std::optional<QString> label;
        std::function<void()> toggle;
    };

    SuggestionCard(const QString& title, std::optional<std::int64_t> size, const QString& reason, const std::optional<QString>& detail,
                   const std::string& symbol, const std::optional<QString>& busy, const std::optional<QString>& openTitle, bool chevron,
                   std::optional<Tick> tick, std::function<void()> open, QWidget* parent = nullptr);

    static constexpr double radius = 14;

    // What assistive technologies read for the card: "Title. Reason", or with a size
    // "Title, 1.2 MB. Reason".
    static QString label(const QString& title, std::optional<std::int64_t> size, const QString& reason);
    // The open button's name: "Open, Title".
    static QString openLabel(const QString& openTitle, const QString& title);

    TickBox* tickBox() const { return tick_; }
    QAbstractButton* openButton() const { return open_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TickBox* tick_ = nullptr;
    QAbstractButton* open_ = nullptr;
};

} // namespace wendrix
