#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

class QMimeData;

namespace wendrix {

// What a drop area does with dropped files: it keeps the local files that `accepts` passes, in
// drop order, and hands them to `take` in one call. `refused` tells whether the last drop held
// files of which none was taken; `targeted` whether a drag of files is over the area now.
class FileDrop : public QObject {
    Q_OBJECT

public:
    using Accepts = std::function<bool(const QUrl&)>;
    using Take = std::function<void(const QList<QUrl>&)>;

    FileDrop(Accepts accepts, Take take, QObject* parent = nullptr);

    bool refused() const { return refused_; }
    bool targeted() const { return targeted_; }
    void setTargeted(bool targeted);

    // The local files of a drop (its "text/uri-list"), in drop order; anything else is skipped.
    void receive(const QMimeData& data);
    void deliver(const QList<QUrl>& files);

Q_SIGNALS:
    void changed();

private:
    Accepts accepts_;
    Take take_;
    bool refused_ = false;
    bool targeted_ = false;
};

} // namespace wendrix
