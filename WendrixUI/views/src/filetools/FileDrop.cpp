/*
 * Reduces dropped data to the local files a caller's predicate accepts, hands them on in one call,
 * and keeps a targeted and a refused flag whose changes share one signal.
 */
#include "wendrix/views/filetools/FileDrop.h"

#include <QMimeData>

namespace wendrix {

FileDrop::FileDrop(Accepts accepts, Take take, QObject* parent)
    : QObject(parent), accepts_(std::move(accepts)), take_(std::move(take)) {}

void FileDrop::setTargeted(bool targeted) {
    if (targeted == targeted_) return;
    targeted_ = targeted;
    Q_EMIT changed();
}

void FileDrop::receive(const QMimeData& data) {
    QList<QUrl> files;
    if (data.hasUrls()) {
        for (const QUrl& url : data.urls()) {
            if (url.isValid() && url.isLocalFile()) files << url;
        }
    }
    deliver(files);
}

void FileDrop::deliver(const QList<QUrl>& files) {
    QList<QUrl> taken;
    for (const QUrl& file : files) {
        if (accepts_ && accepts_(file)) taken << file;
    }
    // An empty list is no refusal, and one accepted file among rejected ones is enough to clear
    // the flag.
    const bool refused = !files.isEmpty() && taken.isEmpty();
    const bool changedNow = refused != refused_;
    refused_ = refused;
    if (changedNow) Q_EMIT changed();
    if (!taken.isEmpty() && take_) take_(taken);
}

} // namespace wendrix
