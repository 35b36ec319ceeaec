#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform::qt {

// Text crosses between the core's UTF-8 strings and Qt's strings only through these two.
inline QString qstr(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string stdstr(const QString& text) { return text.toStdString(); }

} // namespace platform::qt
