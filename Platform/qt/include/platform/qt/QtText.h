#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace platform::qt {

// Text crosses between the core's UTF-8 strings and Qt's strings only through these two
// (scripts/check-layers keeps the other ways out of the program's own sources).
inline QString qstr(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string stdstr(const QString& text) { return text.toStdString(); }
// Bytes read through Qt (a file's, a reply's body) as they are: not text, so not decoded.
inline std::string stdbytes(const QByteArray& bytes) { return std::string(bytes.constData(), std::size_t(bytes.size())); }

} // namespace platform::qt
