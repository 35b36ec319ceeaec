// The About tab with its report sheet, and the General tab.

#include "ViewTest.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/texts/CopyReport.h"
#include "wendrix/views/settings/AboutSettingsTab.h"
#include "wendrix/views/settings/DiagnosticsSheet.h"
#include "wendrix/views/settings/GeneralSettingsTab.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/settings/SettingsRowTitle.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktopCalls.h"
#include "platform/sim/SimPasteboard.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace wendrix {
namespace {

using platform::qt::qstr;

// Answers every download at once with the same document, and counts the calls.
struct RecordingFetcher : Fetcher {
    // Sent as the body of a 200 response. A test sets it before showing the tab, because get
    // answers inside the call and a later change reaches only the next download.
    std::string body;
    int calls = 0;
    void get(const Url&, std::function<void(FetchResponse)> done) override {
        ++calls;
        // Calling done before get returns means the list is in place as soon as the call ends, so
        // the tests can look for its rows without running the event loop.
        done(FetchResponse{200, body, {}});
    }
};

// Builds a context from a full set of settings and lets a test change single ones. Each entry of
// extra replaces the default of the same key, and an empty value takes the key out:
// {"WXSupportEmail", ""} gives a configuration with no support address at all, not one with an
// empty address.
std::shared_ptr<AppContext> makeContext(OwnerConfig::Info extra) {
    OwnerConfig::Info info{{"CFBundleDisplayName", "Fenro"},
                           {"WXBoxName", "Pellucor"},
                           {"WXSiteURL", "https://fenro.example"},
                           {"WXSupportEmail", "help@fenro.example"},
                           {"WXPellucorURL", "https://pellucor.example"},
                           {"WXBoxAppsURL", "https://pellucor.example/apps.json"}};
    for (auto& [key, value] : extra) {
        if (value.empty()) info.erase(key);
        else info[key] = value;
    }
    // The store factory makes a new SimDefaults on each call, so nothing saved in one context
    // shows up in another. The environment holds only a fixed HOME, which keeps the real user's
    // folder out of the tests.
    return AppContext::make("app.test.About", AccentPair::fenro(), OwnerConfig(info), {}, false,
                            [](const std::optional<std::string>&) { return std::make_shared<platform::SimDefaults>(); },
                            Environment{{"HOME", "/home/ada"}});
}

// Three entries, of which two get listed: the first carries the id that makeContext gives the
// running application. The second has markup in its name and line, to prove that catalog texts are
// shown literally.
const char* catalog = R"({"apps": [
    {"id": "app.test.About", "name": "Fenro", "line": "This one", "url": "https://fenro.example"},
    {"id": "app.other.Tool", "name": "<b>Tool</b>", "line": "Does <i>things</i>", "url": "https://tool.example"},
    {"id": "app.other.Notes", "name": "Notes", "line": "Writes", "url": "https://notes.example"}]})";

// The simulated desktop and pasteboard behind a set of system calls. A test keeps the Desk and
// afterwards reads from it what was opened or copied.
struct Desk {
    platform::SimDesktopCalls desktop;
    std::shared_ptr<platform::SimPasteboard> board = std::make_shared<platform::SimPasteboard>();
    // The calls hold a plain pointer to desktop, so the Desk has to outlive every widget given
    // them. The board is shared and needs no such care.
    SystemCalls calls() { return SystemCalls::over({&desktop, nullptr, board, nullptr}, false, true); }
};

// Fixture for the About tab. The tab keeps pointers into it (the fetcher, the desk and the
// counter's this), so a frame from host() has to be gone before the fixture is; a local unique_ptr
// in the test body takes care of that.
struct AboutTab : ViewTest {
    Desk desk;
    RecordingFetcher fetcher;
    // Counts how often the tab asked for the application's report rows.
    int fieldCalls = 0;

    // The tab inside a host that sets the look.
    std::unique_ptr<QWidget> host(bool glass, OwnerConfig::Info config = {}, bool showsOtherApps = true) {
        // The frame is returned hidden. Showing it is left to the test, since showing is what
        // starts the download.
        auto frame = std::make_unique<QWidget>();
        ViewEnvironment::setSettingsGlass(frame.get(), glass);
        auto* layout = new QVBoxLayout(frame.get());
        // The layout hands the tab to the frame as its child, so the frame deletes it and the bare
        // new needs no owner of its own.
        layout->addWidget(new AboutSettingsTab(
            makeContext(std::move(config)), QStringLiteral("Fenro places windows."), std::nullopt, showsOtherApps,
            [this] {
                // The rows come from a callback, not a ready list, so the count tells when they
                // are read: once for each report, and not when the tab is built or shown.
                ++fieldCalls;
                return std::vector<AboutSettingsTab::Field>{{"Shortcuts", "on"}};
            },
            desk.calls(), &fetcher));
        frame->resize(600, 800);
        return frame;
    }
    static AboutSettingsTab* tab(QWidget& frame) { return frame.findChild<AboutSettingsTab*>(); }
    template <class T = QWidget>
    static T* named(QWidget& frame, const char* name) {
        // Gives null when no child has both this name and this type. The tests use that null as
        // proof that a part is absent, so a misspelt name would let such a check pass for the
        // wrong reason.
        return frame.findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(AboutTab, TheVersionLineShowsVersionAndBuild) {
    EXPECT_EQ(AboutSettingsTab::versionText("2.1", "57"), "Version 2.1 (57)");
    // An empty build number keeps its parentheses; the text is put together without a special
    // case.
    EXPECT_EQ(AboutSettingsTab::versionText("2.1", ""), "Version 2.1 ()");
}

// An application may show its own version line; the tab keeps it in both looks.
TEST_F(AboutTab, AVersionLineOfItsOwnStandsInBothLooks) {
    for (const bool glass : {false, true}) {
        SCOPED_TRACE(glass ? "glass" : "plain");
        auto frame = host(glass);
        frame->show();
        const QString built = QString::fromStdString(AboutSettingsTab::versionText(AppContext::version(), AppContext::build()));
        EXPECT_EQ(tab(*frame)->versionLine(), built);
        tab(*frame)->setVersionLine(QStringLiteral("Version 3.0"));
        EXPECT_EQ(tab(*frame)->versionLine(), QStringLiteral("Version 3.0"));
        // The two looks draw the line with different classes, so it is searched by name as a plain
        // QWidget. Exactly one hit is required, which also shows that setting the line does not
        // add a second widget.
        const auto shown = frame->findChildren<QWidget*>(QStringLiteral("about.version"));
        ASSERT_EQ(shown.size(), 1);
        // The cast is unchecked and relies on glass having picked the matching class: InkText in
        // the glass look, QLabel in the plain one.
        const QString text = glass ? static_cast<InkText*>(shown.front())->text() : static_cast<QLabel*>(shown.front())->text();
        EXPECT_EQ(text, QStringLiteral("Version 3.0"));
    }
}

TEST_F(AboutTab, WhatShowsFollowsTheSettingsInBothLooks) {
    fetcher.body = catalog;
    for (const bool glass : {false, true}) {
        SCOPED_TRACE(glass ? "glass" : "plain");
        {
            // Each configuration lives in its own block, so its frame and tab are destroyed before
            // the next is built.
            auto full = host(glass);
            full->show();
            ASSERT_EQ(tab(*full)->glass(), glass);
            EXPECT_NE(named(*full, "about.support"), nullptr);
            EXPECT_NE(named(*full, "about.sendReport"), nullptr);
            EXPECT_NE(named(*full, "about.site"), nullptr);
            EXPECT_NE(named(*full, "about.getAll"), nullptr);
            // The running application is left out of its own family list.
            EXPECT_EQ(full->findChildren<QWidget*>(QStringLiteral("about.app")).size(), 2);
        }
        {
            // Removes only the address. The mail link goes with it, while the support section and
            // the report button stay.
            auto noSupport = host(glass, {{"WXSupportEmail", ""}});
            noSupport->show();
            // Without a support address the report is still offered, to read, copy and save.
            EXPECT_NE(named(*noSupport, "about.support"), nullptr);
            EXPECT_NE(named(*noSupport, "about.sendReport"), nullptr);
            EXPECT_EQ(named(*noSupport, "about.supportMail"), nullptr);
            EXPECT_NE(named(*noSupport, "about.maker"), nullptr) << "the maker's line stays";
        }
        {
            // A site address that is not a usable link, here the word PLACEHOLDER, counts as none
            // and its link is left out. Without the family page only the link to it goes;
            // WXBoxAppsURL is still set, so the two other applications are listed as before.
            auto noFamilyPage = host(glass, {{"WXPellucorURL", ""}, {"WXSiteURL", "PLACEHOLDER"}});
            noFamilyPage->show();
            EXPECT_EQ(named(*noFamilyPage, "about.getAll"), nullptr);
            EXPECT_EQ(named(*noFamilyPage, "about.site"), nullptr);
            EXPECT_EQ(noFamilyPage->findChildren<QWidget*>(QStringLiteral("about.app")).size(), 2);
        }
    }
}

TEST_F(AboutTab, OtherApplicationsAreLoadedOnlyWhenAskedAndNeverWithoutOthers) {
    fetcher.body = catalog;
    // The last argument turns the list of other applications off. The tab then makes no download
    // at all, instead of loading the catalog and hiding it.
    auto off = host(false, {}, false);
    off->show();
    EXPECT_EQ(fetcher.calls, 0);
    EXPECT_EQ(named(*off, "about.others"), nullptr);

    // This catalog names only the running application. It is downloaded, but nothing is left once
    // that entry is taken out, so the whole section is absent and not shown empty.
    fetcher.body = R"({"apps": [{"id": "app.test.About", "name": "Fenro", "line": "x", "url": "https://f.example"}]})";
    auto alone = host(true);
    alone->show();
    // The count is still shared with the first frame, which added nothing to it; this one call
    // belongs to the glass frame.
    EXPECT_EQ(fetcher.calls, 1);
    EXPECT_TRUE(tab(*alone)->others().empty());
    EXPECT_EQ(named(*alone, "about.others"), nullptr);

    // Each showing loads again.
    alone->hide();
    alone->show();
    EXPECT_EQ(fetcher.calls, 2);
}

TEST_F(AboutTab, CatalogTextsShowAsTheyAre) {
    fetcher.body = catalog;
    auto plain = host(false);
    plain->show();
    // In the plain look the names are QLabels. A QLabel left at its default format guesses whether
    // a text is rich and would show the second catalog entry as a bold Tool without its tags.
    const auto names = plain->findChildren<QLabel*>(QStringLiteral("about.appName"));
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0]->text(), QStringLiteral("<b>Tool</b>"));
    EXPECT_EQ(names[0]->textFormat(), Qt::PlainText);
    // Goes through every label of the frame, not just the catalog's, so a label added later
    // without the plain format fails here and is named in the message.
    for (QLabel* label : plain->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();

    auto glass = host(true);
    glass->show();
    const auto rows = glass->findChildren<QWidget*>(QStringLiteral("about.app"));
    ASSERT_EQ(rows.size(), 2);
    // The glass rows paint name and line through a SettingsRowTitle, so the same texts are read
    // from its two parts.
    auto* title = rows[0]->findChild<SettingsRowTitle*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->titleText()->text(), QStringLiteral("<b>Tool</b>"));
    EXPECT_EQ(title->detailText()->text(), QStringLiteral("Does <i>things</i>"));
}

TEST_F(AboutTab, LinksOpenThroughTheSystemCalls) {
    fetcher.body = catalog;
    auto frame = host(true);
    frame->show();
    named<QAbstractButton>(*frame, "about.site")->click();
    named<QAbstractButton>(*frame, "about.supportMail")->click();
    // The last download button belongs to the Notes entry, the third in the catalog and the second
    // row shown.
    frame->findChildren<QAbstractButton*>(QStringLiteral("about.download")).back()->click();
    // Listed in the order of the clicks. The space in the mail subject has to arrive as %20.
    const std::vector<std::string> expected{"https://fenro.example", "mailto:help@fenro.example?subject=Fenro%20support",
                                            "https://notes.example"};
    EXPECT_EQ(desk.desktop.opened, expected);
}

TEST_F(AboutTab, TheReportIsUnderReviewExactlyWhileItsSheetIsOpen) {
    auto frame = host(false);
    frame->show();
    AboutSettingsTab* about = tab(*frame);
    named<QAbstractButton>(*frame, "about.sendReport")->click();
    // The report exists from the click on, with the callback's row written as name, colon and
    // value.
    ASSERT_TRUE(about->report().has_value());
    EXPECT_TRUE(about->report()->contains(QStringLiteral("Shortcuts: on")));
    ASSERT_NE(about->sheet(), nullptr);
    EXPECT_TRUE(about->sheet()->isVisible());
    // Still one: neither building the tab nor showing it read the rows, only the click did.
    EXPECT_EQ(fieldCalls, 1);

    // Escape is sent to the sheet, not to the tab. Closing the sheet has to clear the tab's report
    // as well, or the tab would still count it as under review.
    QTest::keyClick(about->sheet(), Qt::Key_Escape);
    EXPECT_FALSE(about->report().has_value());
    EXPECT_TRUE(desk.desktop.opened.empty()) << "Escape opens nothing";

    named<QAbstractButton>(*frame, "about.sendReport")->click();
    EXPECT_EQ(fieldCalls, 2) << "a fresh report reads the rows again";
    EXPECT_TRUE(about->report().has_value());
}

// Fixture for the report sheet on its own, with a context that has a support address. A test that
// needs other settings builds its own context.
struct Sheet : ViewTest {
    Desk desk;
    std::shared_ptr<AppContext> context = makeContext({});
};

TEST_F(Sheet, ReturnOpensTheMailAndCloses) {
    // The sheet lives on the stack of the test body and so goes before the desk that its calls
    // point to.
    DiagnosticsSheet sheet(context, QStringLiteral("Fenro report\nVersion: 1 (2)"), desk.calls());
    sheet.show();
    QTest::keyClick(&sheet, Qt::Key_Return);
    ASSERT_EQ(desk.desktop.opened.size(), 1u);
    const std::string& mail = desk.desktop.opened[0];
    // Only the start of the subject is pinned; what follows the space after "report" is left open.
    EXPECT_TRUE(mail.starts_with("mailto:help@fenro.example?subject=Fenro%20report%20")) << mail;
    // The line feed in the report becomes %0D%0A, the line break that mailto bodies use. The colon
    // and the parentheses are encoded too, so "Version: 1 (2)" reads Version%3A%201%20%282%29.
    EXPECT_NE(mail.find("&body=Fenro%20report%0D%0AVersion%3A%201%20%282%29"), std::string::npos) << mail;
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

TEST_F(Sheet, WhenNoMailApplicationTakesItTheSheetStaysAndSaysSo) {
    // Makes the simulated desktop refuse to open addresses, as if no application took the mail.
    desk.desktop.opens = false;
    DiagnosticsSheet sheet(context, QStringLiteral("report"), desk.calls());
    sheet.show();
    auto* notice = sheet.findChild<QLabel*>(QStringLiteral("diagnostics.noMail"));
    ASSERT_NE(notice, nullptr);
    // The notice exists from the start but is hidden. It may appear only after an attempt has
    // failed, and the report has to stay in reach so that it can still be copied.
    EXPECT_FALSE(notice->isVisible());
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), qstr(Copy::Diagnostics::noMail("help@fenro.example")));
}

// Without a support address the sheet offers no mail: Save… writes the report to the file the
// save panel gives and says where it went; a cancelled panel writes nothing; a file that cannot
// be written is said so.
TEST_F(Sheet, WithoutASupportAddressTheReportIsSavedToAFileInsteadOfMailed) {
    // The fixture's own context has an address, so this test needs a second one without it.
    const auto noAddress = makeContext({{"WXSupportEmail", ""}});
    const QString text = QStringLiteral("Fenro report\nVersion: 1 (2)");
    DiagnosticsSheet sheet(noAddress, text, desk.calls());
    sheet.show();
    EXPECT_EQ(sheet.findChild<QAbstractButton*>(QStringLiteral("diagnostics.openInMail")), nullptr);
    // Its lead speaks of no email.
    auto* lead = sheet.findChild<QLabel*>(QStringLiteral("diagnostics.lead"));
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->text(), qstr(Copy::Diagnostics::leadToSave()));
    EXPECT_FALSE(lead->text().contains(QStringLiteral("email"), Qt::CaseInsensitive)) << lead->text().toStdString();
    auto* save = sheet.findChild<QAbstractButton*>(QStringLiteral("diagnostics.save"));
    ASSERT_NE(save, nullptr);
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("wendrix-report-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "report.txt";
    // One answer for each time the panel is asked, in this order: cancelled for the first click, a
    // writable file for Return, and a path in a folder that was never created for the last click.
    // Changing the order of the steps below means changing this list too.
    desk.desktop.saveAnswers = {std::nullopt, file, folder / "missing" / "report.txt"};
    save->click();
    EXPECT_FALSE(std::filesystem::exists(file)) << "cancelled";
    // A cancelled panel is no failure, so no note appears either.
    EXPECT_FALSE(sheet.noteLine()->isVisible());
    // With no mail to send, Return does what the Save button does and takes the second answer.
    QTest::keyClick(&sheet, Qt::Key_Return);
    // Reads the whole file back, line feeds included, so the comparison also catches a missing or
    // added line end.
    std::ifstream in(file);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), text.toStdString());
    EXPECT_TRUE(sheet.isVisible()) << "the sheet stays to copy from";
    EXPECT_EQ(sheet.noteLine()->text(), qstr(Copy::Report::saved(file.string())));
    // Takes the third answer. The note of the successful save is replaced by one that names the
    // path that failed.
    save->click();
    EXPECT_EQ(sheet.noteLine()->text(), qstr(Copy::Report::notSaved((folder / "missing" / "report.txt").string())));
    EXPECT_TRUE(desk.desktop.opened.empty()) << "no mail";
    // After the folder is made the test uses only EXPECT checks, which do not leave the function,
    // so this removal is reached even when one of them fails.
    std::filesystem::remove_all(folder);
}

TEST_F(Sheet, CopyPutsExactlyTheTextOnTheBoardAndMarksItForAMoment) {
    const QString text = QStringLiteral("Fenro report\n\nline");
    DiagnosticsSheet sheet(context, text, desk.calls());
    sheet.show();
    // Older text on the board shows that copying replaces it and does not add to it.
    desk.board->text = "something older";
    EXPECT_EQ(sheet.copySymbol(), "doc.on.doc");
    sheet.findChild<QAbstractButton*>(QStringLiteral("diagnostics.copy"))->click();
    EXPECT_EQ(desk.board->text, text.toStdString());
    EXPECT_EQ(sheet.copySymbol(), "checkmark");
    // The mark lasts 1.5 seconds of the harness's time. After 1.4 it still stands, and 0.1 more
    // brings the copy symbol back; no real waiting is involved.
    harness.advance(1.4);
    EXPECT_EQ(sheet.copySymbol(), "checkmark");
    harness.advance(0.1);
    EXPECT_EQ(sheet.copySymbol(), "doc.on.doc");
    EXPECT_TRUE(sheet.isVisible()) << "copying keeps the sheet open";
}

TEST_F(Sheet, ALongReportScrollsInsideTheBoxAndTheSheetKeepsItsHeight) {
    DiagnosticsSheet shortOne(context, QStringLiteral("short"), desk.calls());
    QString lines;
    for (int i = 0; i < 400; ++i) lines += QStringLiteral("10:00:%1 fenro: line %2\n").arg(i % 60).arg(i);
    DiagnosticsSheet longOne(context, lines, desk.calls());
    shortOne.show();
    longOne.show();
    EXPECT_EQ(longOne.width(), DiagnosticsSheet::sheetWidth);
    // Both sheets want the same height, so the length of the report has no say in it.
    EXPECT_EQ(longOne.sizeHint().height(), shortOne.sizeHint().height());
    auto* box = longOne.findChild<QPlainTextEdit*>(QStringLiteral("diagnostics.box"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isReadOnly());
    // Checked apart from being read-only, so that a part of the report can be selected without a
    // mouse.
    EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    // A range above zero means that the text is taller than the box and the box itself scrolls.
    EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(box->toPlainText(), lines);

    // The box stands on the text background inside a border.
    const QImage image = ViewHarness::grab(shortOne);
    auto* shortBox = shortOne.findChild<QPlainTextEdit*>(QStringLiteral("diagnostics.box"));
    // A point 30 from the right edge and 10 from the bottom lies clear of the border and of the
    // single word at the top left, so only the background is sampled.
    const QPoint inside = shortBox->mapTo(&shortOne, QPoint(shortBox->width() - 30, shortBox->height() - 10));
    EXPECT_TRUE(near(pixel(image, inside.x(), inside.y()), shortOne.palette().color(QPalette::Base)));
}

// Fixture for the General tab. It plays the system's login item: the tab reads and changes the
// status kept here, and the counters tell how often it did so.
struct GeneralTab : ViewTest {
    Desk desk;
    int statusReads = 0;
    LoginItem::Status status = LoginItem::Status::off;
    // Results for the coming setLogin calls, taken from the front. An empty optional is a success,
    // and so is an empty list.
    std::vector<std::optional<LoginItem::Error>> answers;
    int checks = 0;
    int loginItemsOpened = 0;

    // Takes the desk's calls and replaces the three that concern the login item. The closures
    // capture this, so the frame has to go before the fixture.
    SystemCalls calls() {
        SystemCalls calls = desk.calls();
        calls.loginStatus = [this] {
            ++statusReads;
            return status;
        };
        calls.setLogin = [this](bool on) -> std::optional<LoginItem::Error> {
            auto answer = answers.empty() ? std::nullopt : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
            // Only a success changes the status. After a refusal the next read still gives the old
            // value, as a system that kept its setting would.
            if (!answer) status = on ? LoginItem::Status::on : LoginItem::Status::off;
            return answer;
        };
        calls.openLoginItems = [this] { ++loginItemsOpened; };
        return calls;
    }
    std::unique_ptr<QWidget> host(bool glass, UpdatesState updates, bool offersLogin) {
        auto frame = std::make_unique<QWidget>();
        ViewEnvironment::setSettingsGlass(frame.get(), glass);
        auto* layout = new QVBoxLayout(frame.get());
        // The label stands for the content an application adds to the tab.
        layout->addWidget(new GeneralSettingsTab(std::move(updates), offersLogin, new QLabel(QStringLiteral("Extra")), calls()));
        frame->resize(560, 500);
        return frame;
    }
    UpdatesState updates(bool configured, bool canCheck) {
        return {configured, canCheck, [this] { ++checks; }};
    }
};

TEST_F(GeneralTab, TheSwitchReadsOnForOnAndApproval) {
    EXPECT_FALSE(GeneralSettingsTab::switchValue(std::nullopt)) << "off before the first read";
    EXPECT_FALSE(GeneralSettingsTab::switchValue(LoginItem::Status::off));
    EXPECT_TRUE(GeneralSettingsTab::switchValue(LoginItem::Status::on));
    // An item waiting for approval has been asked for, so the switch stands on although the system
    // does not start it yet.
    EXPECT_TRUE(GeneralSettingsTab::switchValue(LoginItem::Status::needsApproval));
}

TEST_F(GeneralTab, WithoutTheLoginItemTheStatusIsNeverRead) {
    for (const bool glass : {false, true}) {
        auto frame = host(glass, updates(true, true), false);
        frame->show();
        EXPECT_EQ(frame->findChild<QWidget*>(QStringLiteral("general.login")), nullptr);
        EXPECT_NE(frame->findChild<QWidget*>(QStringLiteral("general.updates")), nullptr);
        EXPECT_NE(frame->findChild<QLabel*>(), nullptr) << "the application's own content";
    }
    // Checked after both looks: when the tab does not offer the login item, showing it must not
    // ask the system about it.
    EXPECT_EQ(statusReads, 0);
}

TEST_F(GeneralTab, ApprovalShowsTheSwitchOnWithItsRow) {
    status = LoginItem::Status::needsApproval;
    for (const bool glass : {false, true}) {
        auto frame = host(glass, updates(true, true), true);
        auto* tab = frame->findChild<GeneralSettingsTab*>();
        EXPECT_EQ(tab->login(), std::nullopt) << "not read before it is shown";
        frame->show();
        EXPECT_EQ(tab->login(), LoginItem::Status::needsApproval);
        auto* open = frame->findChild<QAbstractButton*>(QStringLiteral("general.openLoginItems"));
        ASSERT_NE(open, nullptr);
        open->click();
    }
    // One read for each look, made on showing. Neither building the tab nor opening the login
    // items adds one.
    EXPECT_EQ(statusReads, 2);
    EXPECT_EQ(loginItemsOpened, 2);
}

TEST_F(GeneralTab, AFailedChangeShowsItsErrorUntilAGoodOne) {
    // The first change is refused and the second goes through.
    answers = {LoginItem::Error{"refused"}, std::nullopt};
    auto frame = host(true, updates(true, true), true);
    frame->show();
    auto* tab = frame->findChild<GeneralSettingsTab*>();
    tab->setLogin(true);
    // The outcome is looked at only after pending events have run, here and after the click below.
    QApplication::processEvents();
    EXPECT_EQ(tab->loginError(), qstr(Copy::Settings::loginFailed()));
    EXPECT_EQ(tab->login(), LoginItem::Status::off) << "the switch shows what the system holds";
    // The message also has to reach the row itself, where it takes the place of the detail text.
    auto* detail = frame->findChild<QWidget*>(QStringLiteral("general.login"))->findChild<InkText*>(QStringLiteral("rowTitle.detail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->text(), qstr(Copy::Settings::loginFailed()));

    // The refusal left the switch off, so this click asks for on again. It gets the second answer,
    // which clears the error and sets the status.
    frame->findChild<GlowSwitch*>(QStringLiteral("settingsSwitch"))->click();
    QApplication::processEvents();
    EXPECT_EQ(tab->loginError(), std::nullopt);
    EXPECT_EQ(tab->login(), LoginItem::Status::on);
}

TEST_F(GeneralTab, OnlyCanCheckDisablesTheUpdatesButton) {
    struct Case {
        bool configured;
        bool canCheck;
        QString detail;
    };
    // The two flags are set against each other to keep their effects apart: configured picks the
    // detail text, canCheck alone decides whether the button can be pressed.
    const Case cases[] = {
        {false, true, QStringLiteral("Updates aren't set up in this build yet.")},
        {true, false, qstr(Copy::Settings::updatesDetail())},
    };
    for (const bool glass : {false, true}) {
        for (const Case& c : cases) {
            auto frame = host(glass, updates(c.configured, c.canCheck), false);
            frame->show();
            auto* check = frame->findChild<QAbstractButton*>(QStringLiteral("general.checkForUpdates"));
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->isEnabled(), c.canCheck);
            EXPECT_EQ(GeneralSettingsTab::updatesDetail(c.configured), c.detail);
            if (c.canCheck) check->click();
        }
    }
    // One of the two cases allows a click, and it runs in both looks, which makes two checks.
    EXPECT_EQ(checks, 2);
}

} // namespace
} // namespace wendrix
