/*
 * Fetches addresses without blocking and hands each outcome to its callback from the event loop.
 * An HTTP error status such as 404 still counts as an answer, with status and body; other failures
 * give an error text. Destroying the fetcher drops pending requests without calling back.
 */
#include "platform/qt/QtFetcher.h"
#include "platform/qt/QtText.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace platform {

using platform::qt::qstr;
using platform::qt::stdstr;

namespace {

// Whether the reply carries a real HTTP answer: no error, or an error that only reports the
// status (4xx, 5xx). Transport, proxy and protocol failures carry none.
bool isHttpAnswer(QNetworkReply::NetworkError error) {
    // Qt numbers content errors from 201 and server errors from 401; these are its own codes, not
    // HTTP statuses. A 404 arrives as 203 and is accepted.
    const int code = static_cast<int>(error);
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

} // namespace

QtFetcher::QtFetcher(std::chrono::milliseconds timeout, std::int64_t maxBytes)
    : manager_(std::make_unique<QNetworkAccessManager>()), timeout_(timeout), maxBytes_(maxBytes) {}

QtFetcher::~QtFetcher() {
    // Pending callbacks may refer to things their owner is tearing down: drop them first.
    for (QNetworkReply* reply : manager_->findChildren<QNetworkReply*>()) {
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->abort();
    }
}

void QtFetcher::get(const wendrix::Url& address, std::function<void(wendrix::FetchResponse)> done) {
    QNetworkRequest request(QUrl(qstr(address.text()), QUrl::StrictMode));
    // Limits the time without any transfer, not the whole request: a slow but steady download may
    // take longer.
    request.setTransferTimeout(static_cast<int>(timeout_.count()));
    QNetworkReply* reply = manager_->get(request);
    const std::int64_t limit = maxBytes_;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64) {
        // Aborting also emits finished, so the callback below still runs and reports the error.
        if (received > limit) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, limit, done = std::move(done)] {
        wendrix::FetchResponse response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // An aborted reply is closed and has no body to read, even if its status had already come.
        const bool answered = status.isValid() && isHttpAnswer(reply->error()) && reply->isOpen();
        const QByteArray body = answered ? reply->readAll() : QByteArray();
        if (answered && body.size() <= limit) {
            response.httpStatus = status.toInt();
            response.body = platform::qt::stdbytes(body);
        } else {
            response.error = reply->error() == QNetworkReply::NoError ? std::string("the answer was not HTTP")
                                                                      : stdstr(reply->errorString());
        }
        reply->deleteLater();
        done(std::move(response));
    });
}

} // namespace platform
