// The shortcut sheet blank, searched, with nothing found, with a row selected and after a German
// keymap was loaded; the search box
// empty, typed into and focused; the sidebar highlight on and off.

#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/controls/SearchBox.h"
#include "fenro/app/sheet/ShortcutSheet.h"
#include "fenro/app/controls/SidebarHighlight.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/workspace/Workspace.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace fenro::shots {

namespace {

// A controller with a few layouts and workspaces of the user's, that runs nothing.
class ShotController final : public SheetController {
public:
    ShotController() {
        current.customLayouts = {
            {"0000000a", "Wide editor", LayoutShape::grid(Cell{3, 1, 0, 0, 2, 1}), wendrix::Shortcut{13, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option}},
            {"0000000b", "Reading column", LayoutShape::frame(LayoutUnit::percent, 25, 0, 50, 100), std::nullopt},
            {"0000000c", "Chat corner", LayoutShape::grid(Cell{3, 3, 2, 2, 1, 1}), std::nullopt},
        };
        current.workspaces = {Workspace::make("0000000d", "Morning mail", std::nullopt, {}),
                              Workspace::make("0000000e", "Writing desk", std::nullopt, {})};
        // A second key, listed under the first.
        current.setSecondShortcut("leftHalf", wendrix::Shortcut{4, wendrix::Shortcut::Modifiers::control | wendrix::Shortcut::Modifiers::option});
    }
    FenroSettings current;
    const FenroSettings& settings() const override { return current; }
    platform::Subscription watchSettings(std::function<void()>) override { return {}; }
    std::optional<platform::Pid> targetPid() const override { return std::nullopt; }
    std::string productName() const override { return "Fenro"; }
    wendrix::AccentPair accent() const override { return wendrix::AccentPair::fenro(); }
    void run(Command, std::optional<platform::Pid>, std::optional<std::uint64_t>) override {}
    void runLayoutOfYours(const CustomLayout&, std::optional<platform::Pid>, std::optional<std::uint64_t>) override {}
    void runBinding(const std::string&) override {}
    void log(std::string_view) override {}
    void beep() override {}
};

// Keys by the kit's own names, or those of a German keymap's letters and punctuation that differ.
struct KitKeyNames final : platform::KeyLabels {
    std::optional<std::string> keyText(std::uint16_t keyCode) override {
        if (!german) return std::nullopt;
        static const std::map<std::uint16_t, std::string> names{{6, "y"}, {16, "z"}, {27, "ß"}, {44, "-"}, {41, "ö"}, {39, "ä"}};
        const auto found = names.find(keyCode);
        return found == names.end() ? std::nullopt : std::optional(found->second);
    }
    bool german = false;
};

// The sheet with what it reads, in the state `arrange` puts it in.
class SheetStage : public QWidget {
public:
    // With `newKeymap` a German keymap comes in after the sheet was built.
    explicit SheetStage(const std::function<void(ShortcutSheet&)>& arrange, bool newKeymap = false) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* sheet = new ShortcutSheet(controller_, keys_, [](Command) {}, [](const std::string&) {}, {-1, -1}, this);
        layout->addWidget(sheet);
        if (arrange) arrange(*sheet);
        if (newKeymap) {
            keys_.german = true;
            // A new keymap reaches every widget of the application: rows that earlier shots let go
            // of (and whose key names are gone with their stage) are deleted first.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            KeyCaps::relabelAll();
        }
        // As tall as its content, whatever the shot's size.
        setFixedSize(ShortcutSheet::width, sheet->sizeHint().height());
    }

private:
    ShotController controller_;
    KitKeyNames keys_;
};

auto sheet(std::function<void(ShortcutSheet&)> arrange = {}) {
    return [arrange] { return std::make_unique<SheetStage>(arrange); };
}

// A search box on the window backdrop, with its own text.
class SearchStage : public wendrix::Backdrop {
public:
    SearchStage(const QString& typed, bool focused) : text_(typed) {
        wendrix::ViewEnvironment::setAccent(this, wendrix::Accent(wendrix::AccentPair::fenro()));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        box_ = new SearchBox(QStringLiteral("Search layouts"), wendrix::Binding<QString>::over(text_), [](int) { return true; },
                             [] { return true; }, this);
        layout->addWidget(box_);
        focused_ = focused;
    }

protected:
    void showEvent(QShowEvent* event) override {
        wendrix::Backdrop::showEvent(event);
        if (focused_) box_->input()->setFocus();
    }

private:
    QString text_;
    SearchBox* box_;
    bool focused_;
};

// Two list entries, the first selected.
class HighlightStage : public wendrix::Backdrop {
public:
    HighlightStage() { wendrix::ViewEnvironment::setAccent(this, wendrix::Accent(wendrix::AccentPair::fenro())); }

protected:
    void paintEvent(QPaintEvent* event) override {
        wendrix::Backdrop::paintEvent(event);
        QPainter p(this);
        const auto accent = wendrix::ViewEnvironment::accent(this);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        SidebarHighlight::paint(p, QRectF(12, 12, width() - 24, 28), true, accent, look);
        SidebarHighlight::paint(p, QRectF(12, 46, width() - 24, 28), false, accent, look);
    }
};

} // namespace

void addShortcutSheetShots(wendrix::ShotBook& book) {
    book.addInBothLooks("shortcutSheet.blank", QSize(860, 778), sheet());
    book.addInBothLooks("shortcutSheet.searched", QSize(860, 310), sheet([](ShortcutSheet& s) { s.setQuery(QStringLiteral("third")); }));
    book.addInBothLooks("shortcutSheet.noMatch", QSize(860, 192), sheet([](ShortcutSheet& s) { s.setQuery(QStringLiteral("zz")); }));
    book.addInBothLooks("shortcutSheet.selected", QSize(860, 778), sheet([](ShortcutSheet& s) {
                            s.moveSelection(+1);
                            s.moveSelection(+1);
                        }));
    book.addInBothLooks("shortcutSheet.yoursOnly", QSize(860, 170), sheet([](ShortcutSheet& s) { s.setQuery(QStringLiteral("desk")); }));
    book.addInBothLooks("shortcutSheet.newKeymap", QSize(860, 778), [] { return std::make_unique<SheetStage>(nullptr, true); });
    book.addInBothLooks("searchBox.empty", QSize(240, 60), [] { return std::make_unique<SearchStage>(QString(), false); });
    book.addInBothLooks("searchBox.typed", QSize(240, 60), [] { return std::make_unique<SearchStage>(QStringLiteral("left"), false); });
    book.addInBothLooks("searchBox.focused", QSize(240, 60), [] { return std::make_unique<SearchStage>(QStringLiteral("left"), true); });
    book.addInBothLooks("sidebarHighlight", QSize(220, 86), [] { return std::make_unique<HighlightStage>(); });
}

} // namespace fenro::shots
