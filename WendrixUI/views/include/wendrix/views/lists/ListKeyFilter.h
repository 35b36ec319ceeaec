#pragma once

#include "wendrix/system/Binding.h"
#include "wendrix/lists/ListKey.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace wendrix {

// Gives a list widget keys of its own: sits in front of the widget's key handling and takes the
// keys `handle` acts on (the rest reach the widget and the views around it), keeps them from
// becoming a window's shortcuts, answers the standard Select All command, and keeps `focus` true
// while the list has keyboard focus. The list takes keyboard focus by tab and click and draws no
// focus effect of its own making. It lives as a child of the list.
class ListKeyFilter : public QObject {
    Q_OBJECT
public:
    // `wants` says whether `handle` would act on a key, without acting.
    ListKeyFilter(QWidget* list, std::function<bool(const ListKey&)> wants, std::function<bool(const ListKey&)> handle,
                  std::function<void()> selectAll, Binding<bool> focus);

    QWidget* list() const { return list_; }
    // Moves the keyboard focus to the list, or away from it.
    void setFocused(bool focused);

public Q_SLOTS:
    // The standard Select All command, sent to the focused widget.
    void selectAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> list_;
    std::function<bool(const ListKey&)> wants_;
    std::function<bool(const ListKey&)> handle_;
    std::function<void()> selectAll_;
    Binding<bool> focus_;
};

} // namespace wendrix
