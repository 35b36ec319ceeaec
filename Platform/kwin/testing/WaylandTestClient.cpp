// A Wayland client for the tests of the KWin desktop: one plain window titled by its first
// argument, of the size its next two ask for, until it is ended; a fourth names its app id (the
// desktop entry it is started by).

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {

// Filled with a colour of its title's own and the title written in it, so the session's
// pictures tell the clients apart.
class Plain final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect all(QPoint(), size());
        int hue = 0;
        for (const QChar c : title()) hue = (hue * 31 + c.unicode()) % 360;
        painter.fillRect(all, QColor::fromHsv(hue, 120, 170));
        painter.setPen(QColor(255, 255, 255, 200));
        painter.drawRect(all.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::white);
        painter.drawText(all, Qt::AlignCenter, title());
    }
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc > 4) QGuiApplication::setDesktopFileName(QString::fromLocal8Bit(argv[4]));
    Plain window;
    window.setTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("client"));
    window.resize(argc > 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 400, argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 300);
    window.show();
    return app.exec();
}
