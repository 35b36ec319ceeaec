#pragma once

#include "wendrix/views/settings/TabScrollLayout.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QGraphicsOpacityEffect;
class QScrollArea;
class QScrollBar;
class QVBoxLayout;

namespace wendrix {

// The settings page's tab area: it holds one content widget at the top and is exactly as high as
// that content, up to a limit set by the shortest screen (see `TabScrollLayout`). Content taller
// than the limit scrolls, with room under it, its last points fading out at the bottom edge and a
// thin scroll indicator over its trailing edge; content that fits neither scrolls nor shows the
// indicator. The last measured height belongs to
// the area, not to a content, so it carries over when the content is replaced.
class TabScroll : public QWidget {
public:
    explicit TabScroll(QWidget* parent = nullptr);

    // Takes `content` in place of the one before, which is hidden at once and deleted later.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    // The layout in force: height, scrolling, padding, fade and the measured height.
    const TabScrollLayout& layoutNow() const { return layout_; }
    // The limit now, from the screens' visible heights.
    double limit() const;
    // Where the visible heights come from; by default every screen's available area.
    void setVisibleHeights(std::function<std::vector<double>()> heights);

    QScrollArea* scrollArea() const { return scroll_; }
    QScrollBar* indicator() const { return indicator_; }

    // Measures the content again and applies the layout it calls for.
    void measure();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followScreens();
    void placeIndicator();
    void updateFade();

    QScrollArea* scroll_;
    QScrollBar* indicator_;
    QWidget* padded_;
    QVBoxLayout* paddedLayout_;
    QGraphicsOpacityEffect* fade_;
    QPointer<QWidget> content_;
    std::function<std::vector<double>()> visibleHeights_;
    TabScrollLayout layout_;
    bool measuring_ = false;
};

} // namespace wendrix
