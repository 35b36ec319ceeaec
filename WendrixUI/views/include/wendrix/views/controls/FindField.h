#pragma once

#include "wendrix/system/Binding.h"
#include "wendrix/views/windows/WindowHome.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QShortcut;

namespace wendrix {

class GlassField;
class WindowReader;

// The search box above a list: the kit's glass field with a magnifying glass, plus what a search
// box needs of the keyboard. Ctrl+F (the platform's Find keys) puts the caret into it, and so
// does the kit's find request when it names the box's own window. Escape first empties the text,
// then leaves the box; Down hands the focus to the list below when there is one (`list`, the
// list's focus flag) and is passed on otherwise. Leaving the box clears the focus flag (`focus`,
// the caller's, else the box's own) and gives the list the focus.
class FindField : public QWidget {
public:
    FindField(const QString& prompt, Binding<QString> text, std::optional<Binding<bool>> list = std::nullopt,
              std::optional<Binding<bool>> focus = std::nullopt, QWidget* parent = nullptr);

    GlassField* field() const { return field_; }
    WindowReader* reader() const { return reader_; }
    const std::shared_ptr<WindowHome>& home() const { return home_; }
    // The focus flag: the caller's when given, else the box's own.
    bool focused() const;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFocused(bool on);
    void leave();

    Binding<QString> text_;
    std::optional<Binding<bool>> list_;
    std::optional<Binding<bool>> focus_;
    bool focused_ = false;
    std::shared_ptr<WindowHome> home_;
    GlassField* field_;
    WindowReader* reader_;
    QShortcut* findKeys_ = nullptr;
};

} // namespace wendrix
