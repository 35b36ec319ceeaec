#pragma once

#include <QScrollArea>

namespace fenro {

// The panel's second page's scroll area: no scroll bars, a clear background, and a fade over its
// lowest 28 points while it scrolls.
class MoreScroll : public QScrollArea {
public:
    explicit MoreScroll(QWidget* parent);

    void setFades(bool fades);
    bool fades() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCover();

    QWidget* cover_;
};

} // namespace fenro
