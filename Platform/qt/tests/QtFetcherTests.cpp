/*
 * Checks QtFetcher against a small HTTP server in the same process: answers with a status,
 * failures without one, a fetch dropped midway and a wendrix::BoxCatalog loaded through it. The
 * server works from the main thread's event loop, so it answers nothing until a test runs that
 * loop, as fetch does. The application must exist before the sockets, which is why the tests call
 * app() before making a Server.
 */
#include "platform/qt/QtFetcher.h"
#include "wendrix/identity/BoxCatalog.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

using namespace std::chrono_literals;

namespace {

QCoreApplication& app() {
    return qtTestApp();
}

// A one-shot HTTP server on the loopback interface. It answers every request with `answer`
// (nothing at all when empty: the client waits).
class Server {
public:
    // listen is given no port, so the system picks a free one, which url() reads back from the
    // server.
    explicit Server(QByteArray answer) : answer_(std::move(answer)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in pieces, so they are gathered until the blank line
                    // that ends its headers. request_ is not cleared between connections: use a
                    // new Server for each request that is to be checked.
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n") || answer_.isEmpty()) return;
                    socket->write(answer_);
                    // Closes only after the written answer has gone out, so the body is not cut
                    // short.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    wendrix::Url url(const char* path = "/apps.json") const {
        return *wendrix::Url::parse("http://127.0.0.1:" + std::to_string(server_.serverPort()) + path);
    }
    const QByteArray& request() const { return request_; }

private:
    QTcpServer server_;
    QByteArray answer_;
    QByteArray request_;
};

QByteArray http(int status, const char* reason, const QByteArray& body) {
    return "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Runs the event loop until the fetch answers (or 5 s pass).
std::optional<wendrix::FetchResponse> fetch(platform::QtFetcher& fetcher, const wendrix::Url& url) {
    app();
    std::optional<wendrix::FetchResponse> got;
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    fetcher.get(url, [&](wendrix::FetchResponse r) {
        got = std::move(r);
        loop.quit();
    });
    // The callback may have run inside get already. Its quit would then have come before exec and
    // been lost, and the loop would run on until the 5 second timer.
    if (!got) loop.exec();
    return got;
}

} // namespace

TEST(QtFetcher, HttpAnswersCarryTheirStatusAndBody) {
    struct Case {
        QByteArray answer;
        int status;
        std::string body;
    };
    // An error status is still an answer: 404 and 500 must arrive with their number and body like
    // 200 does. The 204 row has neither a body nor a Content-Length.
    const Case cases[] = {
        {http(200, "OK", R"({"apps":[]})"), 200, R"({"apps":[]})"},
        {http(404, "Not Found", "gone"), 404, "gone"},
        {http(500, "Internal Server Error", ""), 500, ""},
        {"HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n", 204, ""},
    };
    for (const auto& c : cases) {
        app();
        Server server(c.answer);
        platform::QtFetcher fetcher;
        const auto got = fetch(fetcher, server.url());
        ASSERT_TRUE(got) << c.status;
        EXPECT_EQ(got->httpStatus, c.status);
        EXPECT_EQ(got->body, c.body);
        EXPECT_TRUE(server.request().startsWith("GET /apps.json HTTP/1.1\r\n")) << server.request().constData();
    }
}

TEST(QtFetcher, TransportFailuresCarryNoStatus) {
    app();
    std::optional<wendrix::Url> closedPort;
    {
        Server gone("");
        closedPort = gone.url();
    } // the port is closed again: the connection is refused
    platform::QtFetcher fetcher;
    const auto refused = fetch(fetcher, *closedPort);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->httpStatus);
    EXPECT_FALSE(refused->error.empty());

    Server silent(""); // accepts and never answers
    // Well under the 5 seconds that fetch waits, so the answer must come from the fetcher's own
    // time limit.
    platform::QtFetcher impatient(200ms);
    const auto timedOut = fetch(impatient, silent.url());
    ASSERT_TRUE(timedOut);
    EXPECT_FALSE(timedOut->httpStatus);

    // 5000 bytes against a limit of 1000: the fetch counts as failed, so neither the 200 the
    // server sent nor a part of the body is handed over.
    Server big(http(200, "OK", QByteArray(5000, 'x')));
    platform::QtFetcher small(10s, 1000);
    const auto tooBig = fetch(small, big.url());
    ASSERT_TRUE(tooBig);
    EXPECT_FALSE(tooBig->httpStatus);
    EXPECT_TRUE(tooBig->body.empty());
}

TEST(QtFetcher, PendingAnswersAreDroppedWithTheFetcher) {
    app();
    Server silent("");
    bool called = false;
    {
        platform::QtFetcher fetcher;
        fetcher.get(silent.url(), [&](wendrix::FetchResponse) { called = true; });
        // Gives the request a chance to start, so the fetcher goes away with a fetch under way.
        // The second run, after the scope, is where a late callback would show.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(called);
}

TEST(QtFetcher, FeedsTheFamilyList) {
    app();
    const auto shipped = std::get<wendrix::BoxCatalog::Apps>(wendrix::BoxCatalog::shipped("x"));
    struct Case {
        QByteArray answer;
        std::optional<wendrix::BoxCatalog::Apps> expected; // nothing: the shipped copy
    };
    // Both rows send the same valid body, so the status alone decides: 200 gives the empty list it
    // holds, 404 gives the shipped copy.
    const Case cases[] = {{http(200, "OK", R"({"apps":[]})"), wendrix::BoxCatalog::Apps{}},
                          {http(404, "Not Found", R"({"apps":[]})"), std::nullopt}};
    for (const auto& c : cases) {
        Server server(c.answer);
        platform::QtFetcher fetcher;
        std::optional<wendrix::BoxCatalog::Apps> got;
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        wendrix::BoxCatalog::load(server.url(), "x", fetcher, [&](wendrix::BoxCatalog::Apps apps) {
            got = std::move(apps);
            loop.quit();
        });
        if (!got) loop.exec();
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.expected.value_or(shipped));
    }
}
