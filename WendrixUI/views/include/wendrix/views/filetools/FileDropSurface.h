#pragma once

#include "wendrix/views/lists/EmptyState.h"

#include <QWidget>

#include <optional>
#include <string>

namespace wendrix {

class FileDrop;

// A drop area for files: the empty-state block (its line replaced by `refusal` while the last drop
// was refused) on a rounded area with a dashed border, lit in the accent while files are dragged
// over it. Drops go to `drop`, which the caller keeps alive.
class FileDropSurface : public QWidget {
public:
    FileDropSurface(FileDrop& drop, std::string symbol, const QString& title, const QString& line, const QString& refusal,
                    std::optional<EmptyState::Action> action = std::nullopt, QWidget* parent = nullptr);

    EmptyState* emptyState() const { return state_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void follow();

    FileDrop& drop_;
    QString line_;
    QString refusal_;
    EmptyState* state_;
};

} // namespace wendrix
