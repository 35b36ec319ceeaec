// A Wayland client for the tests of the KWin desktop: one plain window titled by its first
// argument, of the size its next two ask for, until it is ended.

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {

class Plain final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor(70, 110, 160)); }
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    Plain window;
    window.setTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("client"));
    window.resize(argc > 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 400, argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 300);
    window.show();
    return app.exec();
}
