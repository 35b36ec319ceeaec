#pragma once

#include <QString>
#include <QWidget>

#include <string_view>

namespace wendrix {
class InkText;
}

namespace fenro {

// One of the system's own window settings, read only: a 7-point dot, lit with the accent while the
// setting is in force and in the stroke colour while not, before the line in the detail font and
// secondary ink, wrapping. Read as one element.
class SystemLine : public QWidget {
public:
    SystemLine(const QString& text, bool on, QWidget* parent = nullptr);

    static constexpr double dotSide = 7;

    // The line of a setting labelled `label`: never set counts as on; set, on or off as it is.
    struct Shown {
        QString text;
        bool lit;
    };
    static Shown shown(std::string_view label, bool on, bool set);

    void set(const QString& text, bool on);
    QString text() const;
    bool isOn() const { return on_; }

private:
    wendrix::InkText* text_;
    bool on_;
};

} // namespace fenro
