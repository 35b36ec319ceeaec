/*
 * Passes clipboard text between Qt's QClipboard and the program as UTF-8.
 */
#include "platform/qt/QtPasteboard.h"
#include "platform/qt/QtText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

using platform::qt::stdstr;

std::optional<std::string> QtPasteboard::string() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A clipboard that holds no text, an image for instance, gives nullopt rather than an empty
    // string.
    if (!data || !data->hasText()) return std::nullopt;
    return stdstr(data->text());
}

void QtPasteboard::setString(std::string_view text) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace platform
