#pragma once

#include <QObject>
#include <QWidget>

namespace wendrix {

// The kit's find request ("wendrix.find"): the Find command announces it with the window it was
// given for, or none; the kit's find fields listen.
class FindNotice : public QObject {
    Q_OBJECT

public:
    static FindNotice& shared();

    void post(QWidget* window) { Q_EMIT posted(window); }

Q_SIGNALS:
    void posted(QWidget* window);

private:
    FindNotice();
};

} // namespace wendrix
