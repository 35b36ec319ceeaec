// A picture of a test's KWin session: asks KWin's screenshot service for the whole workspace
// (KWin writes the pixels into a pipe it is handed) and saves it as the PNG its argument names.
// Exits non-zero, saying why, when KWin refuses or the picture cannot be saved.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QImage>
#include <QVariantMap>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s file.png\n", argv[0]);
        return 2;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return 1;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
                                                       QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureWorkspace"));
    call << QVariantMap{} << QVariant::fromValue(QDBusUnixFileDescriptor(fds[1]));
    ::close(fds[1]);
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, 20000);
    // KWin writes the pixels as it replies: they are read meanwhile, so a full pipe holds neither
    // side, up to their size once the reply names it (the call keeps a copy of the pipe's end, so
    // no end of the pipe comes), for at most a while.
    std::vector<uchar> data;
    std::atomic<std::size_t> size{0};
    std::atomic<bool> failed{false};
    std::thread reader([&data, &size, &failed, fd = fds[0]] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        uchar chunk[65536];
        while (std::chrono::steady_clock::now() < deadline && !failed && (size == 0 || data.size() < size)) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n == 0) break;
            if (n > 0) data.insert(data.end(), chunk, chunk + n);
            else if (errno != EINTR) break;
        }
    });
    pending.waitForFinished();
    const QDBusPendingReply<QVariantMap> reply(pending);
    const QVariantMap results = reply.isError() ? QVariantMap() : reply.value();
    const int width = results.value(QStringLiteral("width")).toInt(), height = results.value(QStringLiteral("height")).toInt();
    const int stride = results.value(QStringLiteral("stride")).toInt();
    if (width > 0 && height > 0 && stride > 0) size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    else failed = true;
    reader.join();
    ::close(fds[0]);
    if (reply.isError()) {
        std::fprintf(stderr, "KWin's screenshot refused: %s\n", qPrintable(reply.error().message()));
        return 1;
    }
    const auto format = static_cast<QImage::Format>(results.value(QStringLiteral("format")).toInt());
    if (width <= 0 || height <= 0 || stride < width || data.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height)) {
        std::fprintf(stderr, "KWin's screenshot came short: %dx%d, stride %d, %zu bytes\n", width, height, stride, data.size());
        return 1;
    }
    const QImage picture(data.data(), width, height, stride, format);
    if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
