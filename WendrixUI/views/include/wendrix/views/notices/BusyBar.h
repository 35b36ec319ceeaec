#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QAbstractButton;

namespace wendrix {

// One row for work in progress: the sentence with a thin bar under it (dashes flowing along a
// capsule without a value, a progress bar titled `label` or the sentence with one), then the
// `also` button and the Stop button when given.
class BusyBar : public QWidget {
public:
    using Also = std::pair<QString, std::function<void()>>;

    BusyBar(const QString& sentence, std::optional<double> value, std::function<void()> stop = {},
            std::optional<Also> also = std::nullopt, std::optional<QString> label = std::nullopt, QWidget* parent = nullptr);

    // The bar under the sentence: a `GlassProgress` with a value, else the dashed capsule.
    QWidget* bar() const { return bar_; }
    QAbstractButton* stopButton() const { return stop_; }
    QAbstractButton* alsoButton() const { return also_; }

private:
    QWidget* bar_;
    QAbstractButton* stop_ = nullptr;
    QAbstractButton* also_ = nullptr;
};

} // namespace wendrix
