// Layout glyphs of every command group, unlit over lit; shapes and layouts of the user's; the
// application's mark; the tray icon's two pictures.

#include "AppStage.h"
#include "fenro/commands/Command.h"
#include "fenro/words/Words.h"
#include "fenro/app/glyphs/AppGlyph.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/app/shell/MenuBarIcon.h"
#include "fenro/app/shell/TrayInk.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "platform/qt/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace fenro::shots {

using platform::qt::qstr;

namespace {

LayoutGlyph* glyph(LayoutGlyph::Face face) {
    auto* g = new LayoutGlyph(std::move(face));
    g->setFixedSize(43, 31);
    return g;
}

auto group(Command::Group group) {
    return [group] {
        QVBoxLayout* column = nullptr;
        auto view = appStage(&column);
        column->addWidget(new wendrix::SectionLabel(qstr(Words::group(group))));
        auto* grid = new QGridLayout;
        grid->setSpacing(6);
        int i = 0;
        for (Command command : group.commands()) {
            grid->addWidget(glyph({command, false, std::nullopt}), 0, i);
            grid->addWidget(glyph({command, true, std::nullopt}), 1, i);
            ++i;
        }
        column->addLayout(grid);
        column->addStretch(1);
        return view;
    };
}

std::unique_ptr<QWidget> shapes() {
    QVBoxLayout* column = nullptr;
    auto view = appStage(&column);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const std::vector<CustomLayout> layouts{
        CustomLayout{"0a1b2c3d", "Notes column", LayoutShape::grid(Cell{3, 1, 2, 0, 1, 1}), std::nullopt}};
    for (const LayoutRef& ref : {LayoutRef::custom("0a1b2c3d"), LayoutRef::custom("ffffffff"),
                                 LayoutRef::shape(LayoutShape::frame(LayoutUnit::percent, 10, 10, 60, 80)),
                                 LayoutRef::shape(LayoutShape::frame(LayoutUnit::points, 100, 50, 3000, 2000)),
                                 LayoutRef::shape(LayoutShape::frame(LayoutUnit::percent, 0, 0, 0, 0))}) {
        for (bool lit : {false, true}) {
            auto glyphView = LayoutGlyph::initForRef(ref, lit, layouts);
            glyphView->setFixedSize(60, 42);
            row->addWidget(glyphView.release());
        }
    }
    row->addStretch(1);
    column->addLayout(row);
    // Small and large sizes of one glyph.
    auto* sizes = new QHBoxLayout;
    for (QSize size : {QSize(20, 14), QSize(43, 31), QSize(120, 80)}) {
        auto* g = new LayoutGlyph(Command::center, true);
        g->setFixedSize(size);
        sizes->addWidget(g, 0, Qt::AlignBottom);
    }
    sizes->addStretch(1);
    column->addLayout(sizes);
    column->addStretch(1);
    return view;
}

std::unique_ptr<QWidget> appGlyphs() { return rowStage({new AppGlyph(16), new AppGlyph(28), new AppGlyph(64)}, 18); }

// The tray's pictures (plain, paused, with the shelf's count) at 18 and 72 pixels in dark and light ink, on a bar of each look.
class TrayIcons : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const std::string name = "Fenro";
        int y = 0;
        for (auto look : {wendrix::Appearance::dark, wendrix::Appearance::light}) {
            p.fillRect(QRect(0, y, width(), 90), look == wendrix::Appearance::dark ? QColor(30, 30, 34) : QColor(236, 236, 240));
            const QColor ink = wendrix::qColor(wendrix::Ink::primary(), look);
            int x = 10;
            // The plain icon, the paused one, and the shelf's count (column 3, then 12) on it.
            for (const QIcon& icon : {MenuBarIcon::inInk(MenuBarIcon::normal(name).icon, ink), MenuBarIcon::inInk(MenuBarIcon::paused(name).icon, ink),
                                      MenuBarIcon::withNumber(3, ink), MenuBarIcon::withNumber(12, ink)}) {
                icon.paint(&p, QRect(x, y + 36, 18, 18));
                icon.paint(&p, QRect(x + 30, y + 9, 72, 72));
                x += 120;
            }
            y += 90;
        }
    }
};

// The tray icon as it shows in a tray that gives no colours: on xfce4-panel's dark panel and on a
// light one, drawn in the ink `TrayInk` chooses for the tray's background; and in a tray that
// gives its colours (xfce4-panel's for a dark theme). Each at the tray's 24 pixels and at 72.
class TrayIconOnTray : public QWidget {
public:
    TrayIconOnTray(platform::Rgb background, std::optional<std::array<std::uint16_t, 12>> colors)
        : background_(background), colors_(colors) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(background_.red, background_.green, background_.blue));
        // The desktop's own look is the other one: the tray decides.
        const QColor ink = TrayInk::ink(TrayInk::choose(platform::TrayAppearance{colors_, background_}), wendrix::Appearance::light);
        int x = 12;
        for (const QIcon& icon : {MenuBarIcon::inInk(MenuBarIcon::normal("Fenro").icon, ink), MenuBarIcon::withNumber(3, ink)}) {
            icon.paint(&p, QRect(x, (height() - 24) / 2, 24, 24));
            icon.paint(&p, QRect(x + 36, (height() - 72) / 2, 72, 72));
            x += 130;
        }
    }

private:
    platform::Rgb background_;
    std::optional<std::array<std::uint16_t, 12>> colors_;
};

} // namespace

void addGlyphShots(wendrix::ShotBook& book) {
    for (Command::Group g : Command::Group::allCases()) {
        const int count = int(g.commands().size());
        book.addInBothLooks("glyphs." + std::string(g.rawValue()), QSize(std::max(240, 36 + count * 49), 130), group(g));
    }
    book.addInBothLooks("glyphs.shapes", QSize(720, 180), shapes);
    book.addInBothLooks("app-glyph", QSize(200, 110), appGlyphs);
    book.add("menubar-icon", QSize(490, 180), [] { return std::make_unique<TrayIcons>(); });
    book.add("tray-icon.darkTray", QSize(270, 90), [] { return std::make_unique<TrayIconOnTray>(platform::Rgb{0x2b, 0x2b, 0x2b}, std::nullopt); });
    book.add("tray-icon.lightTray", QSize(270, 90), [] { return std::make_unique<TrayIconOnTray>(platform::Rgb{0xec, 0xec, 0xf0}, std::nullopt); });
    book.add("tray-icon.trayColors", QSize(270, 90), [] {
        return std::make_unique<TrayIconOnTray>(
            platform::Rgb{0x2b, 0x2b, 0x2b},
            std::array<std::uint16_t, 12>{0x8a8a, 0xe2e2, 0x3434, 0xf3f3, 0x5f5f, 0x5f5f, 0xffff, 0xc6c6, 0, 0x4e4e, 0x9a9a, 0x0606});
    });
}

} // namespace fenro::shots
