// Commands that move several windows at once, step through a stack of windows lying on one spot,
// or keep the side application in its strip of the first display.
#include "fenro/controller/model/CommandRuns.h"

#include "fenro/commands/LogBook.h"


#include "fenro/tiling/ManyFrames.h"
#include "fenro/tiling/SideAppStrip.h"
#include "fenro/tiling/Stacks.h"
#include "fenro/tiling/TilingFrames.h"
#include "fenro/windows/WindowList.h"

#include <algorithm>

namespace fenro {

// Gives the window or a failure ready for `reportFailure`. Each reason it was refused keeps its
// own `Refusal`, except a missing window manager, which has its own kind.
std::variant<AppWindow, CommandRuns::Outcome> CommandRuns::frontWindow(platform::Pid pid) {
    const auto front = WindowMover::front(context_.layer(), pid);
    if (const auto* window = std::get_if<AppWindow>(&front)) return *window;
    switch (std::get<WindowMover::Refusal>(front)) {
    case WindowMover::Refusal::noWindowManager: return Outcome::noWindowManager();
    case WindowMover::Refusal::noWindow: return Outcome::refused("noWindow", Refusal::of(Refusal::Case::noWindow));
    case WindowMover::Refusal::fullScreen: return Outcome::refused("fullScreen", Refusal::of(Refusal::Case::fullScreen));
    case WindowMover::Refusal::fixed: return Outcome::refused("fixed", Refusal::of(Refusal::Case::fixed));
    }
    return Outcome::refused("noWindow", Refusal::of(Refusal::Case::noWindow));
}

std::optional<Tiling::Shape> CommandRuns::manyShape(Command command, const Many& many) {
    if (many.kind != Many::Kind::tile) return std::nullopt;
    // Pressed again while the last batch lies where it was put: the next arrangement.
    if (lastMany_ && lastMany_->command == command && lastMany_->shape && batch_.isIntact(currentFramesOfBatch())) {
        // Steps on from the shape last used and not from the command's own, so repeated presses
        // walk through the arrangements. `runMany` stores the result for the next press. Once a
        // window has left its place, the command's own shape comes back.
        return Tiling::next(*lastMany_->shape);
    }
    return many.shape;
}

// Moves the windows on the front window's display together. It collects them with the front window
// first, has `ManyFrames` work out a frame for each, and records the batch when all have landed.
// `then` is called once, with a refusal or with the moves.
void CommandRuns::runMany(Command command, platform::Pid pid, ManyApplied then) {
    const Command::Kind& kind = command.kind();
    if (kind.tag != Command::Kind::Case::many) {
        then(Outcome::refused("not a many-window command"));
        return;
    }
    // Started while writes of an earlier command are still out: once they have landed, from
    // where they left the windows.
    if (!writing_.empty()) {
        // Waits for every write, not just the front window's as `apply` does, because any listed
        // window may be among those moved.
        afterWrites([this, command, pid, then = std::move(then)] { runMany(command, pid, then); });
        return;
    }
    const Many& many = kind.arrangement;

    const auto front = frontWindow(pid);
    if (const auto* outcome = std::get_if<Outcome>(&front)) {
        then(*outcome);
        return;
    }
    const AppWindow& frontHandle = std::get<AppWindow>(front);

    const std::vector<Display> shown = context_.displays();
    const auto frontFrame = WindowMover::frame(context_.layer(), frontHandle);
    // A frame that can't be read and a frame on no display both end in the same refusal below.
    const auto index = frontFrame ? Layout::displayIndex(shown, *frontFrame) : std::nullopt;
    if (!index) {
        then(Outcome::refused("no frame"));
        return;
    }

    std::optional<std::string> sideApp;
    if (context_.settings().layout.sideApp && context_.settings().layout.sideApp->on) sideApp = context_.settings().layout.sideApp->appId;

    std::vector<ListedWindow> kept;
    for (auto& w : WindowList::windows(context_.layer(), [this](platform::Pid p) { return mayListWindow(p); })) {
        if (Layout::displayIndex(shown, w.frame) != index) continue;
        if (many.appOnly && w.window.pid != pid) continue;
        // The side application's strip lives on the first display; elsewhere its windows join in.
        if (*index == 0 && sideApp && w.appId == sideApp) continue;
        kept.push_back(std::move(w));
    }
    const auto frontAt = std::find_if(kept.begin(), kept.end(), [&](const ListedWindow& w) { return w.window == frontHandle; });
    // Brings the front window to the head and keeps the others in order: A, B, F, C becomes F, A,
    // B, C. The frames are matched by position, so this decides who gets the first one.
    if (frontAt != kept.end()) std::rotate(kept.begin(), frontAt, frontAt + 1);
    if (kept.empty()) {
        then(Outcome::refused("no windows to move", Refusal::of(Refusal::Case::noWindow)));
        return;
    }

    const auto shape = manyShape(command, many);
    std::vector<wendrix::Rect> frames;
    frames.reserve(kept.size());
    for (const auto& w : kept) frames.push_back(w.frame);
    const ManyFrames computed = ManyFrames::compute(many, frames, *index, context_.desk(shown), context_.settings().layout, shape);

    // Every window's write goes out at once; the batch is recorded once all of them have landed.
    std::vector<Placement> placements;
    const wendrix::Rect area = shown[*index].visible;
    // Placements are a prefix of `kept` in the same order, which lets the callback below use one
    // index for both.
    for (std::size_t i = 0; i < kept.size() && i < computed.frames.size(); ++i) {
        placements.push_back({kept[i].window, computed.frames[i], area});
    }
    placeAll(placements, [this, command, kept, placements, cascaded = computed.cascaded, shape,
                          then](const std::vector<Placed>& placed) {
        ManyMove result;
        result.cascaded = cascaded;
        result.shape = shape;
        // One window without an answer makes the whole command count as unanswered.
        for (const auto& p : placed) result.answered = result.answered && p.answered;
        std::vector<BatchBook<AppWindow>::Move> batch;
        for (std::size_t i = 0; i < placements.size(); ++i) {
            const ListedWindow& w = kept[i];
            const wendrix::Rect& to = placed[i].frame;
            result.moves.push_back({w.frame, placements[i].target, to});
            batch.push_back({w.window, w.frame, to});
            // Remembered for each window as well as in the batch, so that a window can still be
            // restored alone when the batch can't be undone as a whole.
            book_.remember(w.window, w.frame, to);
            presses_.forget(w.window);
        }
        batch_.record(batch);
        // Kept beside the batch: `manyShape` needs the shape from here and the frames from there
        // to tell a repeated press.
        lastMany_ = LastMany{command, shape};

        context_.log(std::string(command.rawValue()) + ": " + LogBook::counted(kept.size(), "window") +
                     (cascaded ? ", cascaded" : "") + (result.answered ? "" : ": the window manager did not answer"));
        then(result);
    });
}

// Raises the windows that lie on the front window's spot in a new order. No frames are written, so
// the result is returned directly and the books aren't touched.
CommandRuns::StackResult CommandRuns::cycleStack(bool next, platform::Pid pid) {
    const auto front = frontWindow(pid);
    if (const auto* outcome = std::get_if<Outcome>(&front)) return *outcome;
    const AppWindow& frontHandle = std::get<AppWindow>(front);

    const auto listed = WindowList::windows(context_.layer(), [this](platform::Pid p) { return mayListWindow(p); });
    const auto at = std::find_if(listed.begin(), listed.end(), [&](const ListedWindow& w) { return w.window == frontHandle; });
    if (at == listed.end()) return Outcome::refused("front window not listed", Refusal::of(Refusal::Case::noWindow));

    std::vector<wendrix::Rect> frames;
    frames.reserve(listed.size());
    for (const auto& w : listed) frames.push_back(w.frame);
    const auto members =
        Stacks::members(static_cast<std::size_t>(at - listed.begin()), frames, context_.settings().layout.stackSameSize);
    // The front window alone makes no stack; it takes a second window to step to.
    if (members.size() < 2) return Outcome::refused("no stack here", Refusal::of(Refusal::Case::noStack));

    std::vector<ListedWindow> stack;
    stack.reserve(members.size());
    for (const std::size_t i : members) stack.push_back(listed[i]);
    for (const ListedWindow& w : Stacks::nextOrder(stack, next)) WindowMover::raise(context_.layer(), w.window.ref, w.window.pid);

    context_.log("stack of " + std::to_string(stack.size()) + ": " + (next ? "next" : "previous"));
    return stack;
}

// Saves the choice first, then moves windows to suit it. A returned `Outcome` means that `then`
// will not be called; a returned `SideMove` is empty, and the real one goes to `then`.
CommandRuns::SideResult CommandRuns::setSideApp(bool right, platform::Pid pid, std::function<void(const SideMove&)> then) {
    if (!context_.layer().windows.windowManagerPresent()) return Outcome::noWindowManager();
    const auto app = context_.layer().apps.runningApplication(pid);
    // The choice is kept by application id, so an app without one can't be chosen; a missing name
    // falls back to the id.
    if (!app || !app->appId) return Outcome::refused("an app without an application id");
    const std::string appId = *app->appId;
    const std::string name = app->name.value_or(appId);
    // `choose` is given the present choice and may turn the strip off. Nothing is moved in that
    // case, and `then` gets an empty move.
    context_.change([&](FenroSettings& s) { s.layout.sideApp = SideApp::choose(s.layout.sideApp, appId, name, right); });
    // What it moves is told once the writes have landed; the choice itself holds now.
    if (context_.settings().layout.sideApp && context_.settings().layout.sideApp->on) runSideApp(std::move(then));
    else if (then) then({});
    return SideMove{};
}

// Works from the settings alone, so it can also run without a new choice. With no side
// application, no display or no room for the strip, it reports an empty move.
void CommandRuns::runSideApp(std::function<void(const SideMove&)> then) {
    if (!then) then = [](const SideMove&) {};
    const std::vector<Display> shown = context_.displays();
    const Options& options = context_.settings().layout;
    if (!options.sideApp || !options.sideApp->on || shown.empty()) return then({});
    const SideApp side = *options.sideApp;
    const Desk d = context_.desk(shown);
    const auto split = SideAppStrip::areas(d, options);
    if (!split) return then({});
    const wendrix::Rect rest = Layout::usableArea(0, d, options, true);

    std::vector<ListedWindow> kept;
    for (auto& w : WindowList::windows(context_.layer(), [this](platform::Pid p) { return mayListWindow(p); })) {
        if (Layout::displayIndex(shown, w.frame) == 0) kept.push_back(std::move(w));
    }

    // The side application's window into its strip and the others out of it, the writes together.
    std::vector<Placement> placements;
    std::vector<wendrix::Rect> from;
    bool hasSide = false;
    const wendrix::Rect area = shown[0].visible;
    const auto sideWindow =
        std::find_if(kept.begin(), kept.end(), [&](const ListedWindow& w) { return w.appId == side.appId; });
    // Only the first listed window of the side application goes into the strip. If there is none,
    // the others are still moved out of it.
    if (sideWindow != kept.end()) {
        if (const auto target = SideAppStrip::stripFrame(d, options)) {
            placements.push_back({sideWindow->window, *target, area});
            from.push_back(sideWindow->frame);
            hasSide = true;
        }
    }

    // The side application's further windows stay where they are.
    std::vector<const ListedWindow*> others;
    std::vector<wendrix::Rect> frames;
    for (const auto& w : kept) {
        if (w.appId == side.appId) continue;
        // Points into `kept`, which must not grow or be reordered from here on.
        others.push_back(&w);
        frames.push_back(w.frame);
    }
    const auto aside = SideAppStrip::refit(frames, split->strip, rest);
    for (std::size_t i = 0; i < others.size() && i < aside.size(); ++i) {
        // No value means that this window can stay as it is, so it gets no write. `from` grows
        // together with `placements` to keep the indexes equal.
        if (!aside[i]) continue;
        placements.push_back({others[i]->window, *aside[i], area});
        from.push_back(others[i]->frame);
    }

    // The lists are captured as copies because the landing may come after this function has
    // returned.
    placeAll(placements, [this, placements, from, hasSide, right = side.right, then](const std::vector<Placed>& landed) {
        SideMove result;
        for (const auto& p : landed) result.answered = result.answered && p.answered;
        for (std::size_t i = 0; i < placements.size(); ++i) {
            book_.remember(placements[i].window, from[i], landed[i].frame);
            const FromTo moved{from[i], landed[i].frame};
            // The first placement is the side application's only when `hasSide` is set. Three
            // placements then give one side move and two others; without it all three count as
            // moved aside.
            if (i == 0 && hasSide) result.side = moved;
            else result.others.push_back(moved);
        }
        context_.log(std::string("side app ") + (right ? "right" : "left") + ": " + LogBook::counted(result.others.size(), "window") +
                   " moved aside" + (result.answered ? "" : ": the window manager did not answer"));
        then(result);
    });
}

} // namespace fenro
