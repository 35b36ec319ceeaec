/*
 * Builds notice cards of a fixed width and checks their buttons, badge, texts, folder link, spoken
 * title and painted look. A static factory makes a card that is sized but not yet shown, so a test
 * can set its environment first and show it afterwards. Parts inside a card are looked up by
 * object name and cast to the type expected. The fixture also listens for announcements while a
 * test runs and stops listening before it is torn down.
 */
#include "ViewTest.h"

#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/paint/Announce.h"
#include "wendrix/views/notices/BadgeRing.h"
#include "wendrix/views/motion/CheckDraw.h"
#include "wendrix/views/controls/FolderLink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/notices/NoticeBadge.h"
#include "wendrix/views/notices/NoticeCard.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QAccessible>
#include <QLayout>
#include <QTest>

namespace wendrix {
namespace {

struct NoticeCards : ViewTest {
    // Texts announced during the current test, in the order they came; a new fixture object for
    // each test starts it empty.
    QStringList heard;

    void SetUp() override {
        ViewTest::SetUp();
        Announce::observer() = [this](const QString& text) { heard << text; };
    }
    void TearDown() override {
        // The observer captures this fixture and is reached through a static function, so it would
        // outlive the test. Left in place, a later announcement would write into a destroyed list.
        Announce::observer() = nullptr;
        ViewTest::TearDown();
    }

    // The caller owns the card, which has no parent and is not shown. Preview and detail are fixed
    // to none here, so a test that needs them has to call the constructor itself.
    static std::unique_ptr<NoticeCard> card(NoticeOutcome outcome, const QString& title, std::vector<NoticeCard::Action> actions = {},
                                            std::optional<NoticeCard::Folder> folder = std::nullopt,
                                            std::optional<std::string> symbol = std::nullopt) {
        auto made = std::make_unique<NoticeCard>(outcome, symbol, title, std::nullopt, std::nullopt, std::move(folder), std::move(actions), 340);
        ViewEnvironment::setAccent(made.get(), Accent(AccentPair::fenro()));
        made->setAttribute(Qt::WA_DontShowOnScreen);
        // Gives the card its preferred size without a window to lay it out, so pictures and pixel
        // positions refer to the whole card.
        made->resize(made->sizeHint());
        return made;
    }
    // The action buttons share one object name, so they are told apart by their place in the list,
    // which follows the order of the children.
    static QList<PillButton*> buttons(const QWidget& w) {
        QList<PillButton*> out;
        for (auto* b : w.findChildren<QWidget*>(QStringLiteral("noticeCard.action"))) out << dynamic_cast<PillButton*>(b);
        return out;
    }
    static QStringList buttonTitles(const QWidget& w) {
        QStringList out;
        for (auto* b : buttons(w)) out << b->text();
        return out;
    }
    // Gives null both when no descendant has the name and when the one found is of another type.
    template <typename T>
    static T* named(const QWidget& w, const char* name) {
        return dynamic_cast<T*>(w.findChild<QWidget*>(QString::fromLatin1(name)));
    }
};

TEST_F(NoticeCards, ActionRowKeepsTheFirstTwoActionsInOrderAndIsMissingWithoutActions) {
    // The actions add 1, 10 and 100, so the sum tells which of them ran: 11 is the first two once
    // each, and 111 would mean the third ran as well.
    int ran = 0;
    auto none = card(NoticeOutcome::done, QStringLiteral("Saved"));
    EXPECT_TRUE(buttonTitles(*none).isEmpty());
    // The row's layout is missing altogether, rather than present and empty, so it can add no
    // spacing to the card.
    EXPECT_EQ(none->findChild<QLayout*>(QStringLiteral("noticeCard.actions")), nullptr);

    auto three = card(NoticeOutcome::done, QStringLiteral("Saved"),
                      {{QStringLiteral("Open"), true, [&] { ran += 1; }},
                       {QStringLiteral("Undo"), false, [&] { ran += 10; }},
                       {QStringLiteral("Share"), false, [&] { ran += 100; }}});
    // The surplus action is dropped from the card's own list too, not just left without a button.
    EXPECT_EQ(three->actions().size(), 2u);
    EXPECT_EQ(buttonTitles(*three), (QStringList{QStringLiteral("Open"), QStringLiteral("Undo")}));
    EXPECT_TRUE(buttons(*three)[0]->prominent());
    // With the row the card is taller.
    EXPECT_GT(three->sizeHint().height(), none->sizeHint().height());
    three->show();
    for (auto* b : buttons(*three)) b->click();
    EXPECT_EQ(ran, 11);
}

// The symbol passed in counts for a done notice alone; failed and locked replace even an explicit
// "checkmark" with their own glyph. Done without a symbol gives no name at all, and the badge then
// holds a drawn check instead.
TEST_F(NoticeCards, BadgeFollowsTheOutcome) {
    struct Case {
        NoticeOutcome outcome;
        std::optional<std::string> symbol;
        std::optional<std::string> drawn;
        double outline;
        double shadow;
    };
    const Case cases[] = {
        {NoticeOutcome::done, "checkmark", "checkmark", 0.3, 0.35},
        {NoticeOutcome::done, std::nullopt, std::nullopt, 0.3, 0.35},
        {NoticeOutcome::failed, "checkmark", "exclamationmark.triangle.fill", 0.1, 0},
        {NoticeOutcome::locked, "checkmark", "lock.fill", 0.1, 0},
        {NoticeOutcome::locked, std::nullopt, "lock.fill", 0.1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.outcome));
        EXPECT_EQ(NoticeBadge::symbolFor(c.outcome, c.symbol), c.drawn);
        EXPECT_DOUBLE_EQ(NoticeBadge::outlineOpacity(c.outcome), c.outline);
        EXPECT_DOUBLE_EQ(NoticeBadge::shadowOpacity(c.outcome), c.shadow);
    }

    // Done without a symbol: the drawn check fills the 32-point badge, under the white outline.
    auto done = card(NoticeOutcome::done, QStringLiteral("Saved"));
    NoticeBadge* badge = done->badge();
    ASSERT_NE(badge->checkDraw(), nullptr);
    EXPECT_EQ(badge->checkDraw()->size(), QSize(32, 32));
    auto* ring = named<BadgeRing>(*badge, "noticeCard.badgeRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_DOUBLE_EQ(ring->opacity(), 0.3);
    // Qt paints later siblings over earlier ones, so a higher index puts the outline above the
    // check.
    EXPECT_GT(badge->children().indexOf(ring), badge->children().indexOf(badge->checkDraw()));
    EXPECT_EQ(card(NoticeOutcome::done, QStringLiteral("Saved"), {}, std::nullopt, "checkmark")->badge()->checkDraw(), nullptr);

    // Failed and locked draw the same disc with a different glyph.
    ViewEnvironment::setOffscreen(badge, true);
    auto failed = card(NoticeOutcome::failed, QStringLiteral("No"));
    auto locked = card(NoticeOutcome::locked, QStringLiteral("No"));
    // The point (2, 16) is at the left edge of the 32-point badge, halfway down: on the disc but
    // clear of the glyph. Equal pixels there and unequal pictures overall place the difference in
    // the glyph.
    const QImage a = ViewHarness::grab(*failed->badge()), b = ViewHarness::grab(*locked->badge());
    EXPECT_EQ(a.pixelColor(2, 16), b.pixelColor(2, 16));
    EXPECT_NE(a, b);
}

TEST_F(NoticeCards, TextColumnHoldsOnlyWhatIsGiven) {
    auto bare = card(NoticeOutcome::failed, QStringLiteral("Couldn't save"));
    // A text that was not given has no widget, so the lookups below find nothing rather than an
    // empty label.
    EXPECT_NE(named<InkText>(*bare, "noticeCard.title"), nullptr);
    EXPECT_EQ(named<InkText>(*bare, "noticeCard.preview"), nullptr);
    EXPECT_EQ(named<InkText>(*bare, "noticeCard.detail"), nullptr);
    EXPECT_EQ(named<FolderLink>(*bare, "folderLink"), nullptr);

    // Built directly because card() passes neither a preview nor a detail. The folder's action is
    // empty, which is fine while nothing clicks the link.
    NoticeCard full(NoticeOutcome::done, std::nullopt, QStringLiteral("Exported"), QStringLiteral("layouts.json"),
                    QStringLiteral("12 layouts"), NoticeCard::Folder{QStringLiteral("Downloads"), {}}, {}, 340);
    EXPECT_EQ(named<InkText>(full, "noticeCard.preview")->text(), QStringLiteral("layouts.json"));
    EXPECT_EQ(named<InkText>(full, "noticeCard.detail")->text(), QStringLiteral("12 layouts"));
}

TEST_F(NoticeCards, FolderLinkSaysWhereItLeadsAndOpensTheFolder) {
    int opened = 0;
    auto c = card(NoticeOutcome::done, QStringLiteral("Exported"), {}, NoticeCard::Folder{QStringLiteral("Downloads"), [&] { ++opened; }});
    // Shown first so that the link has its place and height before the click is aimed at its
    // middle.
    c->show();
    auto* link = named<FolderLink>(*c, "folderLink");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->toolTip(), QStringLiteral("Show Downloads in Finder"));
    // The same sentence has to reach screen readers, for whom a tool tip alone may not be read
    // out.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(link)->text(QAccessible::Name), QStringLiteral("Show Downloads in Finder"));
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
    EXPECT_EQ(opened, 1);
}

TEST_F(NoticeCards, OnScreenItAnnouncesItsTitleOnceAndOffScreenNever) {
    auto quiet = card(NoticeOutcome::done, QStringLiteral("Quiet"));
    // Has to come before show(), since the announcement is made in the course of showing the card:
    // heard is checked with no time passing in between.
    ViewEnvironment::setOffscreen(quiet.get(), true);
    quiet->show();
    EXPECT_TRUE(heard.isEmpty());

    auto loud = card(NoticeOutcome::done, QStringLiteral("Layouts exported"));
    loud->show();
    // Comparing the whole list proves two things at once: the loud title came exactly once, and
    // the quiet one did not slip in.
    EXPECT_EQ(heard, QStringList{QStringLiteral("Layouts exported")});
}

TEST_F(NoticeCards, CardIsOpaqueAndItsShadowAndGlowFollowTheLook) {
    EXPECT_DOUBLE_EQ(NoticeCard::looks(Appearance::dark).shadow, 0.45);
    EXPECT_DOUBLE_EQ(NoticeCard::looks(Appearance::dark).glow, 0.22);
    EXPECT_DOUBLE_EQ(NoticeCard::looks(Appearance::light).shadow, 0.16);
    EXPECT_DOUBLE_EQ(NoticeCard::looks(Appearance::light).glow, 0.14);
    // Both ways of drawing have to give the same opaque card, glow and clear corners.
    for (const bool offscreen : {true, false}) {
        auto c = card(NoticeOutcome::locked, QStringLiteral("Locked"));
        ViewEnvironment::setOffscreen(c.get(), offscreen);
        ViewEnvironment::setAppearance(c.get(), Appearance::dark);
        // Drawn alone on a clear image, without a window's background.
        QImage image(c->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground keeps Qt from filling the widget's rectangle
        // first; that fill would make the corner pixel opaque.
        c->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(pixel(image, c->width() / 2, c->height() - 4).alpha(), 255);
        // The glow lights the upper leading corner more than the upper trailing one.
        EXPECT_GT(pixel(image, 40, 3).red(), pixel(image, c->width() - 30, 3).red());
        // Outside the rounded corner nothing is drawn.
        EXPECT_EQ(pixel(image, 0, 0).alpha(), 0);
    }
}

TEST_F(NoticeCards, LongTitleStopsAtTwoLinesAndTheWidthNeverChanges) {
    const QString longTitle = QStringLiteral("The layouts could not be exported because the folder you chose is on a disk that "
                                             "is full or was removed while the export was running");
    auto c = card(NoticeOutcome::failed, longTitle);
    auto* title = named<InkText>(*c, "noticeCard.title");
    ASSERT_NE(title, nullptr);
    // Showing the card gives the title its final width, which the line count depends on.
    c->show();
    EXPECT_EQ(title->linesAt(title->width()).size(), 2);
    // U+2026 is the ellipsis, which marks that the text was cut and did not just happen to fit.
    EXPECT_TRUE(title->linesAt(title->width()).last().endsWith(QChar(0x2026)));
    EXPECT_EQ(c->width(), 340);
    EXPECT_EQ(c->sizeHint().width(), 340);
    // A two-letter title gives 340 as well, so the width is fixed and not merely a limit for long
    // texts.
    EXPECT_EQ(card(NoticeOutcome::failed, QStringLiteral("No"))->sizeHint().width(), 340);
}

} // namespace
} // namespace wendrix
