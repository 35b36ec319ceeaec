#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace wendrix {

// A settings path drawn as a row of capsules, one per element, with a chevron before every
// element but the first; the last element, where the user must go, is drawn in the accent's
// colours. The row keeps its ideal size and reads as one element: the path joined with ", ".
class PathCrumbs : public QWidget {
public:
    explicit PathCrumbs(std::vector<std::string> pane, QWidget* parent = nullptr);

    static constexpr double spacing = 6;
    static constexpr double chevronSize = 9;
    static constexpr double padX = 9;
    static constexpr double padY = 4;

    // Where one element goes: its capsule, the chevron before it (none for the first) and
    // whether it is the last.
    struct Entry {
        QString text;
        QRectF capsule;
        std::optional<QRectF> chevron;
        bool last = false;
    };
    struct Layout {
        std::vector<Entry> entries;
        QSizeF size;
    };
    // The row laid out from the left edge, every piece centred on one line.
    static Layout layout(const std::vector<std::string>& pane);
    // What assistive technologies read: the elements joined with ", ".
    static QString spokenPath(const std::vector<std::string>& pane);

    const std::vector<std::string>& pane() const { return pane_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> pane_;
};

} // namespace wendrix
