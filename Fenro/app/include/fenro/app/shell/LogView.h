#pragma once

#include "fenro/commands/LogBook.h"
#include "platform/MainQueue.h"
#include "platform/Pasteboard.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QPlainTextEdit;

namespace wendrix {
class InkText;
class PillButton;
}

namespace fenro {

class FenroModel;

// The log window's content, 640 × 460: a heading with the application's name in its lead and a
// Copy button, over the controller's log book on a glass card, one line per entry with its local
// time, oldest first, selectable, kept scrolled to the newest line. Copy puts exactly the shown
// text on the clipboard and reads "Copied" for 1.5 s from that press.
class LogView : public QWidget {
public:
    // Where the log comes from: the book as it is now, and the application's display name.
    struct Source {
        std::function<const LogBook&()> book;
        std::string productName;
    };

    LogView(Source source, platform::Pasteboard& pasteboard, platform::MainQueue& queue,
            LogBook::UtcOffset offset = &LogView::localOffset, QWidget* parent = nullptr);
    ~LogView() override;

    // The log of the controller, following its book as lines are written, with its accent.
    static std::unique_ptr<LogView> forModel(FenroModel& model, platform::Pasteboard& pasteboard, platform::MainQueue& queue);

    static constexpr int viewWidth = 640;
    static constexpr int viewHeight = 460;
    static constexpr double copiedSeconds = 1.5;

    // The offset of local time from UTC at `time`, as the process's time zone has it.
    static std::chrono::seconds localOffset(LogBook::Time time);

    // The log's text as shown: every line with its time, joined by line feeds; empty for an
    // empty book.
    QString shownText() const;
    bool copied() const { return copied_; }
    // The book changed: the text follows and stays at the newest line.
    void refresh();
    // The Copy button's action.
    void copy();

    QPlainTextEdit* textView() const { return text_; }
    wendrix::PillButton* copyButton() const { return copy_; }

private:
    void setCopied(bool copied);

    Source source_;
    platform::Pasteboard& pasteboard_;
    platform::MainQueue& queue_;
    LogBook::UtcOffset offset_;
    bool copied_ = false;
    QPlainTextEdit* text_;
    wendrix::PillButton* copy_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace fenro
