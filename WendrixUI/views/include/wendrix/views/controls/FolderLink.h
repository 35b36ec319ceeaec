#pragma once

#include <QAbstractButton>

namespace wendrix {

// A link to a folder: the folder symbol and the folder's name in the accent's ink, on one line.
// Its tooltip and accessible name say what it does ("Show <name> in Finder").
class FolderLink : public QAbstractButton {
public:
    explicit FolderLink(const QString& name, QWidget* parent = nullptr);

    static constexpr double symbolSide = 13;
    static constexpr double spacing = 4;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wendrix
