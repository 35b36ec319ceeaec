/*
 * Plays the user with synthetic keys, clicks and panel changes against the search box, date picker
 * and colour wells, and checks what comes back through their bindings. Search, Dated and Wells
 * each keep a window and the bound state side by side, so a test can compare the widget with the
 * value behind it. FindNotice::shared(), ColorLink::panel() and the active window are shared by
 * the whole process, so the order of activating windows, posting requests and opening wells
 * decides which widget reacts. The symbol test needs no widget: it paints into images and reads
 * single pixels.
 */
#include "ViewTest.h"

#include "wendrix/looks/AccentPair.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/views/controls/ColorLink.h"
#include "wendrix/views/controls/DateField.h"
#include "wendrix/views/controls/FindField.h"
#include "wendrix/views/windows/FindNotice.h"
#include "wendrix/views/controls/GlassColorWell.h"
#include "wendrix/views/controls/GlassDatePicker.h"
#include "wendrix/views/controls/GlassField.h"
#include "wendrix/views/lists/NothingMatches.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/windows/WindowReader.h"

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include <memory>
#include <vector>

namespace wendrix {
namespace {

using FieldPieces = ViewTest;

// A search box over text and flags the test keeps, above a list, in a shown and active window.
struct Search {
    QWidget window;
    QString text;
    // Stands for the caller's own focus flag. The setter passed to the box also moves the real
    // focus, so a test can check the flag and the widget separately.
    bool listFocus = false;
    int listFocusSets = 0;
    // Both pointers are borrowed: window is the parent of the two widgets and deletes them.
    FindField* box;
    QListWidget* list;
    explicit Search(bool withList) {
        list = new QListWidget(&window);
        list->setGeometry(0, 40, 220, 100);
        // The list widget exists in both cases; withList decides only whether the box gets a
        // binding to it. Left empty, the box has no list to hand the focus to.
        std::optional<Binding<bool>> listFlag;
        if (withList) {
            listFlag = Binding<bool>{[this] { return listFocus; }, [this](const bool& on) {
                                         listFocus = on;
                                         ++listFocusSets;
                                         // The flag is only a bool, so the keyboard focus has to
                                         // be moved here. Turning the flag off leaves the focus
                                         // where it is.
                                         if (on) list->setFocus();
                                     }};
        }
        box = new FindField(QStringLiteral("Search shortcuts"), Binding<QString>::over(text), listFlag, std::nullopt, &window);
        box->setGeometry(0, 0, 220, 28);
        ViewEnvironment::setAccent(&window, Accent(AccentPair::fenro()));
        window.resize(240, 150);
        window.show();
        // Qt gives keyboard focus only inside the active window, so the hasFocus() checks depend
        // on this. With several Search objects, the one built last is the active one.
        QApplication::setActiveWindow(&window);
    }
    QLineEdit* input() { return box->field()->input(); }
};

// Escape works in two stages: the first press empties the text and stays in the box, the second
// finds no text and gives up the focus. Something has to be typed first, or the first press would
// already be the leaving one.
TEST_F(FieldPieces, EscapeEmptiesThenLeaves) {
    for (bool withList : {false, true}) {
        SCOPED_TRACE(withList ? "with a list" : "without a list");
        Search s(withList);
        s.input()->setFocus();
        QTest::keyClicks(s.input(), QStringLiteral("left"));
        EXPECT_EQ(s.text, QStringLiteral("left"));
        EXPECT_TRUE(s.box->focused());
        QTest::keyClick(s.input(), Qt::Key_Escape);
        EXPECT_EQ(s.text, QString());
        EXPECT_EQ(s.input()->text(), QString());
        EXPECT_TRUE(s.input()->hasFocus());
        EXPECT_TRUE(s.box->focused());
        QTest::keyClick(s.input(), Qt::Key_Escape);
        EXPECT_FALSE(s.input()->hasFocus());
        EXPECT_FALSE(s.box->focused());
        // withList doubles as the expected result: with a binding the second Escape turns the flag
        // on and the list takes the focus, without one neither happens.
        EXPECT_EQ(s.listFocus, withList);
        EXPECT_EQ(s.list->hasFocus(), withList);
    }
}

// The keys that reach a widget, there or passed on from inside it.
struct KeySpy : QObject {
    std::vector<int> keys;
    bool eventFilter(QObject*, QEvent* event) override {
        // Releases are left out because keyClick sends a press and a release, and one click should
        // give one entry.
        if (event->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(event)->key());
        // False lets the event travel on to the widget, so the spy changes nothing about how the
        // key is handled.
        return false;
    }
};

TEST_F(FieldPieces, DownHandsTheFocusToAListOrPassesOn) {
    Search without(false);
    KeySpy passedOn;
    // Qt offers a key press that a widget ignores to its parent, up to the window. A filter on the
    // window therefore sees just the keys that nothing inside it used.
    without.window.installEventFilter(&passedOn);
    without.input()->setFocus();
    QTest::keyClick(without.input(), Qt::Key_Down);
    EXPECT_TRUE(without.input()->hasFocus());
    EXPECT_TRUE(without.box->focused());
    EXPECT_EQ(passedOn.keys, std::vector<int>{Qt::Key_Down});

    Search with(true);
    KeySpy handled;
    with.window.installEventFilter(&handled);
    with.input()->setFocus();
    QTest::keyClick(with.input(), Qt::Key_Down);
    EXPECT_FALSE(with.box->focused());
    EXPECT_TRUE(with.listFocus);
    EXPECT_TRUE(with.list->hasFocus());
    // An empty list shows that Down was used up in the box, so the window cannot act on the same
    // press a second time.
    EXPECT_TRUE(handled.keys.empty());
}

TEST_F(FieldPieces, FindKeysAndRequestsReachOnlyTheirOwnWindow) {
    Search a(false), b(false);
    // b was built last and took the activation, so a has to become active again before its list
    // can hold the focus.
    QApplication::setActiveWindow(&a.window);
    // Starts with the focus outside the box; otherwise the checks after Ctrl+F could pass without
    // the key doing anything.
    a.list->setFocus();
    QTest::keyClick(&a.window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(a.input()->hasFocus());
    EXPECT_TRUE(a.box->focused());
    EXPECT_FALSE(b.box->focused());

    // The request names B's window: only B's box obeys.
    EXPECT_EQ(b.box->home()->window(), &b.window);
    FindNotice::shared().post(&b.window);
    EXPECT_TRUE(b.box->focused());
    EXPECT_TRUE(b.box->field()->focused());

    // A request naming no window, or a window the box is not in, focuses nothing.
    Search c(false);
    // Gives the focus to the list so that a box wrongly obeying either request would show up as
    // focused.
    c.list->setFocus();
    FindNotice::shared().post(nullptr);
    FindNotice::shared().post(&a.window);
    EXPECT_FALSE(c.box->focused());

    // A box whose reader has not joined a window obeys no request.
    QString text;
    // No parent and no show(), so its home has no window. The request posted next names a real
    // window, which must not match that null.
    FindField loose(QStringLiteral("Search"), Binding<QString>::over(text));
    EXPECT_EQ(loose.home()->window(), nullptr);
    FindNotice::shared().post(&c.window);
    EXPECT_FALSE(loose.focused());
}

TEST_F(FieldPieces, ReaderFollowsItsWindowAndTakesNoClicks) {
    Search s(false);
    WindowReader* reader = s.box->reader();
    EXPECT_TRUE(reader->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The box covers 220 by 28 at the window's origin, so these are its corner, a point just
    // inside it and its centre at (110, 14). childAt passes over widgets that are transparent for
    // the mouse, so the clicks go to what lies beneath the reader.
    for (const QPoint at : {QPoint(1, 1), QPoint(0, 0), QPoint(110, 14)}) EXPECT_NE(s.window.childAt(at), reader);
    EXPECT_EQ(s.box->home()->window(), &s.window);

    // Moved to another window, the box's home follows once it shows there.
    auto other = std::make_unique<QWidget>();
    s.box->setParent(other.get());
    // setParent hides a widget, even one that was visible before, so it has to be shown again
    // before its home can follow.
    s.box->show();
    other->show();
    EXPECT_EQ(s.box->home()->window(), other.get());
    // A request for the window the box has left must no longer reach it.
    FindNotice::shared().post(&s.window);
    EXPECT_FALSE(s.box->focused());
    // The new parent owns the box by now and deletes it here, so s.box must not be used after
    // this.
    other.reset();
}

TEST_F(FieldPieces, NothingMatchesClearsTheSearch) {
    int clears = 0;
    NothingMatches block([&] { ++clears; });
    EXPECT_EQ(block.title(), QStringLiteral("Nothing matches"));
    EXPECT_EQ(block.line(), QString::fromStdString(Copy::Find::nothingLine()));
    // An assertion that ends the test, because the lines after it go through the pointer.
    ASSERT_NE(block.button(), nullptr);
    EXPECT_EQ(block.button()->text(), QStringLiteral("Clear Search"));
    EXPECT_TRUE(block.button()->prominent());
    block.button()->click();
    EXPECT_EQ(clears, 1);
}

// A date picker over a date the test keeps, counting writes.
struct Dated {
    QWidget window;
    QDateTime date{QDate(2026, 12, 12), QTime(9, 30)};
    // Counts calls of the setter only. A test that assigns date itself leaves it unchanged, which
    // tells the picker's writes from the caller's.
    int writes = 0;
    GlassDatePicker* picker;
    Dated(std::optional<QDateTime> earliest, bool time) {
        picker = new GlassDatePicker(QStringLiteral("Start date"), Binding<QDateTime>{[this] { return date; }, [this](const QDateTime& d) {
                                                                                          date = d;
                                                                                          ++writes;
                                                                                      }},
                                     earliest, time, &window);
        window.resize(240, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        picker->field()->setFocus();
    }
};

TEST_F(FieldPieces, DatePickerShowsItsElements) {
    const QDateTimeEdit::Sections date = QDateTimeEdit::YearSection | QDateTimeEdit::MonthSection | QDateTimeEdit::DaySection;
    Dated dayOnly(std::nullopt, false), withTime(std::nullopt, true);
    EXPECT_EQ(dayOnly.picker->field()->displayedSections(), date);
    EXPECT_EQ(withTime.picker->field()->displayedSections(), date | QDateTimeEdit::HourSection | QDateTimeEdit::MinuteSection);
    EXPECT_EQ(dayOnly.picker->field()->accessibleName(), QStringLiteral("Start date"));
    EXPECT_EQ(dayOnly.picker->field()->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_GE(dayOnly.picker->height(), 28);
    EXPECT_EQ(dayOnly.picker->field()->x(), 8);
    // Building, showing and focusing the picker must not count as an edit.
    EXPECT_EQ(dayOnly.writes, 0);

    // The three locales order day, month and year differently, while the rules checked here hold
    // for each: a four-digit year, and with the time shown, minutes but no seconds. In Qt's
    // formats "mm" means minutes and "MM" the month, and contains() tells them apart by case.
    for (const char* name : {"en_US", "de_DE", "ja_JP"}) {
        SCOPED_TRACE(name);
        const QLocale locale{QString::fromLatin1(name)};
        EXPECT_TRUE(DateField::displayFormat(locale, false).contains(QStringLiteral("yyyy")));
        EXPECT_FALSE(DateField::displayFormat(locale, true).contains(QLatin1Char('s')));
        EXPECT_TRUE(DateField::displayFormat(locale, true).contains(QStringLiteral("mm")));
    }
}

TEST_F(FieldPieces, DatePickerWritesOnlyTheUsersChanges) {
    Dated d(std::nullopt, false);
    DateField* field = d.picker->field();
    // Up and Down step the section that holds the cursor, so the day has to be chosen first for 12
    // December to become the 13th.
    field->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(d.writes, 1);
    EXPECT_EQ(d.date.date(), QDate(2026, 12, 13));
    // The next update takes the same date and writes nothing back.
    harness.grab(*d.picker);
    EXPECT_EQ(d.writes, 1);
    EXPECT_EQ(field->date(), QDate(2026, 12, 13));
    // The caller's own change shows without a write.
    d.date = QDateTime(QDate(2027, 1, 2), QTime(9, 30));
    harness.grab(*d.picker);
    EXPECT_EQ(field->date(), QDate(2027, 1, 2));
    EXPECT_EQ(d.writes, 1);
}

TEST_F(FieldPieces, DatePickerKeepsToTheEarliestDate) {
    const QDateTime earliest(QDate(2026, 12, 10), QTime(0, 0));
    Dated d(earliest, false);
    DateField* field = d.picker->field();
    field->setCurrentSection(QDateTimeEdit::DaySection);
    // Starting from 12 December 09:30, two presses reach the 10th. The third would give the 9th at
    // 09:30, before the limit of the 10th at 00:00, so the last three change nothing.
    for (int i = 0; i < 5; ++i) QTest::keyClick(field, Qt::Key_Down);
    EXPECT_GE(field->dateTime(), earliest);
    EXPECT_GE(d.date, earliest);
    EXPECT_EQ(field->date(), QDate(2026, 12, 10));
    // Without the limit the same keys go further back.
    field->setEarliest(std::nullopt);
    // Counted from the 10th, where the limit stopped the field: three days back is the 7th.
    for (int i = 0; i < 3; ++i) QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(d.date.date(), QDate(2026, 12, 7));
}

// Colour wells over colours the test keeps.
struct Wells {
    QWidget window;
    QColor first = Qt::white, second = Qt::white;
    GlassColorWell* a;
    GlassColorWell* b;
    Wells() {
        // The bool says whether the well allows transparency; the panel shows its alpha channel
        // for b and not for a.
        a = new GlassColorWell(QStringLiteral("Outline"), Binding<QColor>::over(first), false, &window);
        b = new GlassColorWell(QStringLiteral("Fill"), Binding<QColor>::over(second), true, &window);
        b->move(40, 0);
        window.resize(100, 40);
        window.show();
    }
    // The panel belongs to no single well and outlives this window, so it is closed here to keep
    // it from staying open into the next test.
    ~Wells() { ColorLink::panel().hide(); }
};

TEST_F(FieldPieces, ColourPanelChangesOnlyTheWellThatOpenedItLast) {
    Wells w;
    QColorDialog& panel = ColorLink::panel();
    QTest::mouseClick(w.b, Qt::LeftButton);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.isModal());
    EXPECT_TRUE(panel.testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_EQ(ColorLink::current(), w.b->link());
    panel.setCurrentColor(Qt::red);
    EXPECT_EQ(w.second, QColor(Qt::red));
    EXPECT_EQ(w.first, QColor(Qt::white));

    w.a->click();
    EXPECT_FALSE(panel.testOption(QColorDialog::ShowAlphaChannel));
    // The panel must take over a's white. Had it kept b's red, the user would start from the wrong
    // colour.
    EXPECT_EQ(panel.currentColor(), QColor(Qt::white));
    panel.setCurrentColor(Qt::blue);
    EXPECT_EQ(w.first, QColor(Qt::blue));
    EXPECT_EQ(w.second, QColor(Qt::red));
    // The well paints the selected colour at its middle.
    EXPECT_TRUE(near(harness.grab(*w.a).pixelColor(13, 13), QColor(Qt::blue)));

    // Opening sets the panel without a write of its own.
    int writes = 0;
    QColor kept = Qt::green;
    GlassColorWell counted(QStringLiteral("Counted"), Binding<QColor>{[&] { return kept; }, [&](const QColor& c) {
                                                                          kept = c;
                                                                          ++writes;
                                                                      }},
                           false);
    counted.click();
    // Giving the panel a new colour can itself raise a change signal. The count of 0 proves that
    // this does not come back as a write to the well being opened.
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(panel.currentColor(), QColor(Qt::green));
}

TEST_F(FieldPieces, ClosedWellsFollowNoMoreChanges) {
    auto w = std::make_unique<Wells>();
    w->b->click();
    // A weak pointer does not keep the link alive, so its expiry further down proves that nothing
    // else still holds it once the well is gone.
    const std::weak_ptr<ColorLink> link = w->b->link();
    // Hiding is enough to stop the link: the well still exists here, yet the link no longer
    // observes and is no longer the current one.
    w->b->hide();
    EXPECT_FALSE(link.lock()->observing());
    EXPECT_EQ(ColorLink::current(), nullptr);
    ColorLink::panel().setCurrentColor(Qt::yellow);
    EXPECT_EQ(w->second, QColor(Qt::white));
    EXPECT_EQ(w->first, QColor(Qt::white));
    w.reset();
    EXPECT_TRUE(link.expired());
    // With every well gone, changes still reach nothing and break nothing.
    ColorLink::panel().setCurrentColor(Qt::cyan);
    ColorLink::panel().hide();
}

TEST_F(FieldPieces, CircledSymbolsAreDiscsWithTheirLinesCutOut) {
    for (const char* name : {"xmark.circle.fill", "checkmark.circle.fill"}) {
        SCOPED_TRACE(name);
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        ASSERT_TRUE(SymbolPainter::paint(painter, name, QRectF(0, 0, 40, 40), Qt::black, FontWeight::semibold));
        painter.end();
        // Filled near the rim, white where the lines run, untouched outside the disc.
        EXPECT_EQ(image.pixelColor(20, 4), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
    }
    QImage cross(40, 40, QImage::Format_ARGB32_Premultiplied);
    cross.fill(Qt::white);
    QPainter painter(&cross);
    SymbolPainter::paint(painter, "xmark.circle.fill", QRectF(0, 0, 40, 40), Qt::black, FontWeight::semibold);
    painter.end();
    // The two strokes of the x cross at the centre, so the white background must show there.
    EXPECT_EQ(cross.pixelColor(20, 20), QColor(Qt::white));
    // The lens of the magnifying glass is drawn as a ring, open in the middle.
    QImage lens(40, 40, QImage::Format_ARGB32_Premultiplied);
    lens.fill(Qt::white);
    QPainter lensPainter(&lens);
    EXPECT_TRUE(SymbolPainter::paint(lensPainter, "magnifyingglass", QRectF(0, 0, 40, 40), Qt::black));
    lensPainter.end();
    // int() cuts 15.6 to 15 and 4.8 to 4: pixel (15, 15) lies in the middle of the lens and (15,
    // 4) on its ring straight above.
    EXPECT_EQ(lens.pixelColor(int(40 * 0.39), int(40 * 0.39)), QColor(Qt::white));
    EXPECT_EQ(lens.pixelColor(int(40 * 0.39), int(40 * 0.12)), QColor(Qt::black));
}

} // namespace
} // namespace wendrix
