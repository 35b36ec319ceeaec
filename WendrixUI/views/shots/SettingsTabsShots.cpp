// The About tab in its plain and glass looks, the report sheet fresh, just after Copy and without
// a support address, and the General tab in its states.

#include "Stage.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/settings/AboutSettingsTab.h"
#include "wendrix/views/settings/DiagnosticsSheet.h"
#include "wendrix/views/settings/GeneralSettingsTab.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/gallery/ShotBook.h"

#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktopCalls.h"
#include "platform/sim/SimPasteboard.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace wendrix::shots {

namespace {

// The family list, answered at once.
struct ShippedFetcher : Fetcher {
    void get(const Url&, std::function<void(FetchResponse)> done) override {
        // The callback runs inside get(), so the tab's load() has its answer without a network or
        // a turn of the event loop. The body holds two applications, enough to show a list.
        done(FetchResponse{200,
                           R"({"apps": [
                              {"id": "app.pellucor.Notes", "name": "Notes", "line": "Quick notes from the tray.", "url": "https://notes.example"},
                              {"id": "app.pellucor.Sizer", "name": "Sizer", "line": "Shrinks images for the web.", "url": "https://sizer.example"}]})",
                           {}});
    }
};

// A pointer to this object goes into the tabs, so it is a static that outlasts the views.
Fetcher& fetcher() {
    static ShippedFetcher f;
    return f;
}

// One desktop serves all the calls made here. It is static because calls() passes on its bare
// address.
platform::SimDesktopCalls& desktop() {
    static platform::SimDesktopCalls d;
    return d;
}

// Each call makes a new pasteboard, so what one sheet copies doesn't turn up in another picture.
SystemCalls calls() { return SystemCalls::over({&desktop(), nullptr, std::make_shared<platform::SimPasteboard>(), nullptr}, false, true); }

// The product's identity, with a support address or, as the program ships, without one.
std::shared_ptr<AppContext> makeContext(bool supportAddress) {
    OwnerConfig::Info info{{"CFBundleDisplayName", "Fenro"},
                           {"WXBoxName", "Pellucor"},
                           {"WXSiteURL", "https://fenro.example"},
                           {"WXPellucorURL", "https://pellucor.example"},
                           {"WXBoxAppsURL", "https://pellucor.example/apps.json"}};
    // Without an address the key is left out altogether, not set to an empty text.
    if (supportAddress) info.emplace("WXSupportEmail", "help@fenro.example");
    // The last argument makes a new SimDefaults whatever store is asked for, so the pictures don't
    // depend on settings saved on the machine.
    return AppContext::make("app.fenro.Fenro", AccentPair::fenro(), OwnerConfig(std::move(info)), {}, false,
                            [](const std::optional<std::string>&) { return std::make_shared<platform::SimDefaults>(); });
}

std::shared_ptr<AppContext> context() {
    // Made once and shared by the views that ask for it, so a change one view makes in the context
    // is there for the next.
    static const auto made = makeContext(true);
    return made;
}

std::shared_ptr<AppContext> contextWithoutSupport() {
    static const auto made = makeContext(false);
    return made;
}

// Plain widgets read the look through their palette.
void inkPalette(QWidget* view, Appearance look) {
    // Starts from the view's own palette, so the window colour that ground() set is kept while the
    // two text roles change.
    QPalette palette = view->palette();
    palette.setColor(QPalette::WindowText, qColor(Ink::primary(), look));
    palette.setColor(QPalette::Text, qColor(Ink::primary(), look));
    view->setPalette(palette);
}

// The plain look stands on the desktop's window colour; the glass look on the kit's backdrop.
std::unique_ptr<QWidget> ground(bool glass, Appearance look) {
    // The look isn't used on this path; about() and general() set it on the view afterwards.
    if (glass) return stage();
    auto view = std::make_unique<QWidget>();
    ViewEnvironment::setAccent(view.get(), Accent(AccentPair::fenro()));
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, look == Appearance::dark ? QColor(0x2B, 0x2B, 0x2E) : QColor(0xEC, 0xEC, 0xEC));
    view->setPalette(palette);
    // Makes Qt fill the view with the palette's Window colour before anything is painted on it.
    view->setAutoFillBackground(true);
    return view;
}

// The surface, look and palette are set before the tab is made under the view, so what the tab
// reads while being built is already in place.
std::unique_ptr<QWidget> about(bool glass, Appearance look) {
    auto view = ground(glass, look);
    ViewEnvironment::setSettingsGlass(view.get(), glass);
    ViewEnvironment::setAppearance(view.get(), look);
    inkPalette(view.get(), look);
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(18, 0, 18, 18);
    auto* tab = new AboutSettingsTab(context(), QStringLiteral("Fenro places your windows with the keyboard and the mouse. Part of Pellucor."),
                                     std::nullopt, true, [] { return std::vector<AboutSettingsTab::Field>{}; }, calls(),
                                     &fetcher(), view.get());
    // The fetcher answers during this call, so the family list has arrived before the picture is
    // taken.
    tab->load();
    column->addWidget(tab);
    column->addStretch(1);
    return view;
}

// A fixed text, so the sheet looks the same whatever machine draws it.
const QString report = QStringLiteral(
    "Fenro report\nVersion: 1.0 (1)\nSystem: Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64\nComputer: LENOVO 21A0\n"
    "Shortcuts: on\nWindow manager: openbox\n\n14:02:11 fenro: Accessibility is on\n14:02:12 fenro: placed the front window left half\n\n"
    "Log since Fenro last opened, newest last, up to 200 lines. Lines naming this computer or you are left out.");

std::unique_ptr<QWidget> sheet(bool copied, bool supportAddress = true) {
    auto view = std::make_unique<DiagnosticsSheet>(supportAddress ? context() : contextWithoutSupport(), report, calls());
    // Calls the sheet's own copy, which brings up the state just after Copy. The text goes to the
    // simulated pasteboard from calls().
    if (copied) view->copy();
    return view;
}

// An empty `status` stands for a program without a login item: the tab is told so and the status
// is not read. `failed` goes through a real attempt to switch the login item on, instead of
// setting an error directly.
std::unique_ptr<QWidget> general(bool glass, Appearance look, std::optional<LoginItem::Status> status, bool failed,
                                 bool configured, bool canCheck) {
    auto view = ground(glass, look);
    ViewEnvironment::setSettingsGlass(view.get(), glass);
    ViewEnvironment::setAppearance(view.get(), look);
    inkPalette(view.get(), look);
    auto* column = new QVBoxLayout(view.get());
    column->setContentsMargins(18, 18, 18, 18);
    SystemCalls system = calls();
    // The function has to return some status, so an empty one becomes off. Both functions are
    // replaced before `system` is handed to the tab.
    system.loginStatus = [status] { return status.value_or(LoginItem::Status::off); };
    // Refuses each change, whichever way it goes, which is what brings about the failed state
    // below.
    system.setLogin = [](bool) { return std::optional<LoginItem::Error>(LoginItem::Error{"refused"}); };
    auto* extra = new QLabel(QStringLiteral("The application's own rows come first."));
    extra->setTextFormat(Qt::PlainText);
    auto* tab = new GeneralSettingsTab(UpdatesState{configured, canCheck, [] {}}, status.has_value(), extra, system, view.get());
    // Reads the status through the function set above, so a state such as needsApproval reaches
    // the tab.
    if (status) tab->refreshLogin();
    if (failed) {
        tab->setLogin(true);
        // Runs the events still waiting after the refused change, so that their effect is in the
        // picture.
        QApplication::processEvents();
    }
    column->addWidget(tab);
    column->addStretch(1);
    return view;
}

} // namespace

void addSettingsTabsShots(ShotBook& book) {
    for (const auto& [suffix, look] : {std::pair{"dark", Appearance::dark}, std::pair{"light", Appearance::light}}) {
        // A std::string is needed for the joined names below, as two character pointers can't be
        // added.
        const std::string s = suffix;
        // The lambdas capture this copy because C++17 doesn't let them capture a structured
        // binding.
        const Appearance a = look;
        book.add("about-glass." + s, QSize(600, 900), [a] { return about(true, a); });
        book.add("about-plain." + s, QSize(600, 1000), [a] { return about(false, a); });
        book.add("general-glass-approval." + s, QSize(560, 360),
                 [a] { return general(true, a, LoginItem::Status::needsApproval, false, true, true); });
        book.add("general-glass-failed." + s, QSize(560, 320),
                 [a] { return general(true, a, LoginItem::Status::off, true, false, true); });
        book.add("general-form-approval." + s, QSize(560, 360),
                 [a] { return general(false, a, LoginItem::Status::needsApproval, false, true, false); });
        book.add("general-form-failed." + s, QSize(560, 360),
                 [a] { return general(false, a, LoginItem::Status::off, true, false, true); });
    }
    // Taken in the dark look alone. With no login item to show, 240 points are enough.
    book.add("general-glass-no-login.dark", QSize(560, 240),
             [] { return general(true, Appearance::dark, std::nullopt, false, false, false); });
    // The sheets are added once each, outside the loop, and sheet() sets no look of its own.
    book.add("diagnostics-sheet", QSize(520, 480), [] { return sheet(false); });
    book.add("diagnostics-sheet-copied", QSize(520, 480), [] { return sheet(true); });
    // Without a support address (as the program ships): Copy and Save…, no mail button.
    book.add("diagnostics-sheet-no-address", QSize(520, 480), [] { return sheet(false, false); });
}

} // namespace wendrix::shots
