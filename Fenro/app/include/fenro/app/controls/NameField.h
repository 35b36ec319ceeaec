#pragma once

#include <QLineEdit>
#include <QString>

namespace fenro {

// A one-line name typed into a rounded field of the control fill with a hairline border, 26
// points high with 8 points of room at each side. The label is its placeholder and its accessible
// name. The text is plain.
class NameField : public QLineEdit {
public:
    NameField(const QString& label, const QString& text, QWidget* parent = nullptr);

    static constexpr int fieldHeight = 26;
    static constexpr double radius = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fenro
