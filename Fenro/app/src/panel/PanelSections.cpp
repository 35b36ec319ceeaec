// The panel's rules: which lines the frame shows, what each page holds and how high the second
// page is. Pure: no widget is made here.

#include "fenro/app/panel/Panel.h"

#include "fenro/words/Words.h"
#include "platform/qt/QtText.h"

#include <algorithm>
#include <iterator>

namespace fenro {

namespace {

using platform::qt::qstr;
QString groupTitle(Command::Group group) { return qstr(Words::group(group)); }
// Copies the group's commands, in the group's own order, into the vector type that a section row
// takes.
std::vector<Command> all(Command::Group group) {
    const auto commands = group.commands();
    return {commands.begin(), commands.end()};
}

} // namespace

// Without access nearly all extra lines are held back, so the banner asking for it stands almost
// alone; only the paused line does not depend on access. Missing texts stay empty optionals, which
// refreshFrame() turns into hidden widgets.
Panel::Lines Panel::lines(const Facts& f) {
    Lines l;
    l.title = f.more ? qstr(Words::panelMoreLayouts()) : qstr(f.name);
    l.forLine = f.target ? qstr(Words::panelFor(f.target->name)) : qstr(Words::panelNoApp());
    if (f.target && f.target->appId && !f.targetIgnored) l.ignoreButton = qstr(Words::panelIgnoreApp(f.target->name));
    l.switchOn = !f.paused;
    l.switchHelp = qstr(Words::panelShortcutsHelp(f.name, f.paused));
    l.banner = !f.granted;
    if (f.granted && !f.paused && !f.keysHeld.isEmpty())
        l.keysBanner = std::make_pair(qstr(Words::keysBannerTitle(f.name)), f.keysHeld);
    if (f.granted && !f.otherManagers.empty()) l.conflict = qstr(Words::conflictLine(f.otherManagers));
    if (f.paused) l.pausedLine = qstr(Words::panelPausedLine());
    if (f.granted && f.targetIgnored && f.target) l.ignoredLine = qstr(Words::panelIgnored(f.target->name));
    // Only a target that is ignored entirely switches the page off; one that is merely ignored
    // gets its line but keeps working tiles. Pausing does not disable the page either. The opacity
    // below follows the same two facts: 1 when the page is enabled, 0.5 otherwise.
    l.pageEnabled = !f.targetIgnoredEntirely && f.granted;
    l.pageOpacity = f.targetIgnoredEntirely ? 0.5 : (f.granted ? 1 : 0.5);
    l.workspaces = f.more && f.granted && f.hasWorkspaces;
    if (f.granted) l.hint = f.paused ? qstr(Words::panelHintPaused()) : qstr(Words::panelHint());
    if (f.granted && f.throwOn && !f.paused) l.throwHint = qstr(Words::panelThrowHint(f.throwKeys));
    l.quitLabel = qstr(Words::panelQuit(f.name));
    return l;
}

// Made on the first call and kept for the life of the process, so the returned reference stays
// valid and the titles keep the words they had then.
const std::vector<Panel::Section>& Panel::sections() {
    static const std::vector<Section> made = [] {
        using G = Command::Group;
        std::vector<Command> everyday;
        for (Command c : Command::starters()) {
            const G g = c.group();
            // Halves, quarters and thirds have sections of their own, so starters from those
            // groups are skipped to avoid showing a command twice. showShortcuts is left out as
            // well.
            if (g == G::halves || g == G::quarters || g == G::thirds || c == Command::showShortcuts) continue;
            everyday.push_back(c);
        }
        return std::vector<Section>{
            {groupTitle(G::halves), {all(G::halves)}},
            {groupTitle(G::quarters), {all(G::quarters)}},
            {groupTitle(G::thirds), {all(G::thirds)}},
            {qstr(Words::panelEveryday()), {everyday}},
        };
    }();
    return made;
}

const std::vector<Panel::Section>& Panel::moreSections() {
    static const std::vector<Section> made = [] {
        using G = Command::Group;
        using C = Command;
        std::vector<Command> many = all(G::many);
        // The first row takes up to four commands and the second the remainder: seven would split
        // into 4 and 3. The minimum keeps the cut inside the list when there are fewer than four.
        const auto cut = many.begin() + std::ptrdiff_t(std::min<std::size_t>(4, many.size()));
        std::vector<std::vector<Command>> manyRows{{many.begin(), cut}, {cut, many.end()}};
        return std::vector<Section>{
            {groupTitle(G::fourths),
             {{C::leftFourth, C::secondFourth, C::thirdFourth, C::rightFourth},
              {C::leftThreeFourths, C::centerThreeFourths, C::rightThreeFourths}}},
            {groupTitle(G::thirdsDown), {all(G::thirdsDown)}},
            {groupTitle(G::cornerTwoThirds), {all(G::cornerTwoThirds)}},
            {qstr(Words::panelCenterRow()), {{C::centerHalf, C::centerLarge, C::setSize}}},
            {groupTitle(G::size),
             {{C::larger, C::smaller, C::largerWidth, C::smallerWidth, C::largerHeight, C::smallerHeight},
              {C::doubleWidthLeft, C::doubleWidthRight, C::halveWidthLeft, C::halveWidthRight},
              {C::doubleHeightUp, C::doubleHeightDown, C::halveHeightUp, C::halveHeightDown}}},
            {groupTitle(G::move), {all(G::move)}},
            {groupTitle(G::many), manyRows},
            {groupTitle(G::stacks), {all(G::stacks)}},
            {groupTitle(G::sideApp), {all(G::sideApp)}},
        };
    }();
    return made;
}

std::optional<Panel::Section> Panel::displaysSection(int screens) {
    auto rows = PanelActions::displayRows(screens);
    if (rows.empty()) return std::nullopt;
    return Section{groupTitle(Command::Group::displays), std::move(rows)};
}

std::pair<std::vector<CustomLayout>, std::vector<CustomLayout>> Panel::splitYours(const std::vector<CustomLayout>& all) {
    // At most six layouts go into the first part: eight give 6 and 2, while five give 5 and an
    // empty rest, for which the second page adds no tiles.
    const auto cut = all.begin() + std::ptrdiff_t(std::min<std::size_t>(6, all.size()));
    return {{all.begin(), cut}, {cut, all.end()}};
}

Panel::MoreFit Panel::moreFit(double content) {
    MoreFit fit;
    // The space under the content depends on whether the whole is taller than the page may be;
    // either answer keeps to itself.
    const double measured = content + 2 > maxMoreHeight ? content + fadeHeight : content + 2;
    // A content height of maxMoreHeight - 2 measures exactly the maximum and does not fade. One
    // point more passes the test above, gets fadeHeight added instead of 2, and so scrolls and
    // fades at the maximum height.
    fit.fades = measured > maxMoreHeight;
    fit.endSpace = fit.fades ? fadeHeight : 2;
    fit.height = std::clamp(measured, 1.0, maxMoreHeight);
    return fit;
}

// A hovered command comes first. If it has no shortcut, the search goes on to the hovered layout
// before giving up.
std::optional<wendrix::Shortcut> Panel::hoverShortcut(const FenroSettings& settings, const PanelActions::State& state) {
    if (state.hovered)
        if (auto s = settings.shortcut(*state.hovered)) return s;
    if (state.hoveredYours) return state.hoveredYours->shortcut;
    return std::nullopt;
}

} // namespace fenro
