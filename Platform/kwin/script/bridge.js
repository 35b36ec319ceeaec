// The bridge, the same for every KWin: reports and requests, in the words of `kwin` (the adapter
// of the KWin it runs in, before it) and to `fenro` (Fenro's service on the bus, before that).

function rect(g) { return { x: g.x, y: g.y, width: g.width, height: g.height }; }

function send(kind, value) {
    callDBus(fenro.service, fenro.path, fenro.iface, "tell", kind, JSON.stringify(value));
}

// While the script carries out an answer's requests, what it would tell waits here, in order, and
// goes once they are all carried out: a window's frame is set first, before the script describes
// it to Fenro (KWin tells the window's other listeners of the change without waiting for the
// script's report), and a window changed more than once is reported once, as it is at the end.
var held = null;
function tell(kind, value) {
    if (held) held.push({ kind: kind, value: value });
    else send(kind, value);
}
function tellWindow(w) {
    if (!held) return send("window", describe(w));
    for (var i = 0; i < held.length; i++)
        if (held[i].window === w) return;
    held.push({ window: w });
}
function sendHeld() {
    var list = held;
    held = null;
    for (var i = 0; list && i < list.length; i++) {
        if (list[i].window) send("window", describe(list[i].window));
        else send(list[i].kind, list[i].value);
    }
}

function idOf(w) { return String(w.internalId); }
// The windows KWin has, by id: a request finds its window without KWin listing them all.
var windowsById = {};

function describe(w) {
    return { id: idOf(w), pid: w.pid, resourceClass: String(w.resourceClass), desktopFileName: String(w.desktopFileName || ""),
             caption: String(w.caption), frame: rect(w.frameGeometry), normal: !!w.normalWindow, dialog: !!w.dialog,
             utility: !!(w.utility || w.toolbar || w.menu), transient: !!w.transient, special: !!w.specialWindow,
             skipTaskbar: !!w.skipTaskbar, minimized: !!w.minimized, fullScreen: !!w.fullScreen,
             moveable: !!w.moveable, resizeable: !!w.resizeable, stacking: w.stackingOrder };
}

function byId(id) {
    var w = windowsById[id];
    if (w) return w;
    var list = kwin.windows();
    for (var i = 0; i < list.length; i++)
        if (idOf(list[i]) === id) return list[i];
    return null;
}

// The window the user moves with the pointer now (KWin starts a move at a press on its title bar
// or with the window-move key held), told at its start, each step and its end with the pointer
// where KWin has it: KWin tells a script nothing else of the pointer.
var moving = null;
// The window whose move has ended and is yet to be told.
var ending = null;
function endNow() {
    if (!ending) return;
    var w = ending;
    ending = null;
    tellMove("end", w);
}
function tellMove(phase, w) {
    var p = workspace.cursorPos;
    tell("move", { phase: phase, id: idOf(w), pointer: { x: p.x, y: p.y }, frame: rect(w.frameGeometry) });
}

function watch(w) {
    windowsById[idOf(w)] = w;
    var changed = function () { tellWindow(w); };
    w.frameGeometryChanged.connect(changed);
    w.minimizedChanged.connect(changed);
    w.fullScreenChanged.connect(changed);
    w.captionChanged.connect(changed);
    w.stackingOrderChanged.connect(changed);
    kwin.onMoveStart(w, function () {
        if (!w.move) return;
        endNow();
        moving = w;
        tellMove("start", w);
    });
    kwin.onStep(w, function () { if (moving === w) tellMove("step", w); });
    kwin.onMoveEnd(w, function () {
        if (moving !== w) return;
        moving = null;
        // A move the user cancelled (Escape) is put back where it started only once KWin has
        // ended it: its frame is read a turn later, after a round trip to the bus, unless the
        // next move or the window's end comes first (then it is told at once, before them).
        ending = w;
        callDBus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId", endNow);
    });
    w.captionChanged.connect(function () { placeOwn(w); });
}

// KWin activates a Wayland window as it is shown, Fenro's own overlays too, which never take the
// keyboard: the window that had the keyboard before one of them has it back at once, Fenro's own
// panel as well as another program's window. The panel keeps the activation KWin gives it, and
// the window before it stays the one Fenro's commands act on.
//
// KWin tells of no window active on the way from one window to the next: the window that had the
// keyboard last is kept through it. KWin itself never gives the panel the keyboard back (a window
// of its kind is not among those KWin activates when the active one goes), so an overlay left
// active would hand it to another program's window as it goes.
var lastActive = null;
var holder = null;
var holderBefore = null;

// Fenro's own windows (notes, outlines, previews, the tray icon's panel), each known by its
// caption: placed where Fenro last asked, above the others, on every desktop and out of the task
// bar and the switcher, also when it is shown again (KWin has a new window for each show of a
// Wayland window).
//
// KWin adds to a window's caption (a number for a second window of the same caption, a note
// while the program does not answer it): a window once known as Fenro's stays known by the
// caption it had then.
//
// Each placement is told, with the number of the request it carried out: KWin may show one of
// Fenro's windows before the script has its request (KWin's own placement, where Fenro does not
// want it), and Fenro times what the window shows from the placement on.
var owned = {};
var ownCaptions = {};
function ownRecord(w) {
    var known = ownCaptions[idOf(w)];
    var r = owned[known !== undefined ? known : String(w.caption)];
    if (!r || w.pid !== r.pid) return null;
    ownCaptions[idOf(w)] = r.caption;
    return r;
}
function isOwn(w) { return !!ownRecord(w); }
function placeOwn(w) {
    var r = ownRecord(w);
    if (!r) return;
    w.keepAbove = true;
    w.onAllDesktops = true;
    w.skipTaskbar = true;
    w.skipPager = true;
    w.skipSwitcher = true;
    var g = w.frameGeometry;
    if (g.x !== r.x || g.y !== r.y || g.width !== r.width || g.height !== r.height)
        w.frameGeometry = { x: r.x, y: r.y, width: r.width, height: r.height };
    tell("placed", { caption: r.caption, seq: r.seq });
}
function own(r) {
    owned[r.caption] = r;
    var list = kwin.windows();
    for (var i = 0; i < list.length; i++) {
        if (String(list[i].caption) !== r.caption && ownCaptions[idOf(list[i])] !== r.caption) continue;
        placeOwn(list[i]);
        // KWin may have activated it before Fenro named it as its own: taken for another
        // program's window then, it gives the keyboard back now to the window before it.
        if (list[i] !== holder || takesKeyboard(list[i])) continue;
        holder = holderBefore;
        holderBefore = null;
        giveBack(list[i], holder);
    }
}

var requests = {
    frame: function (w, r) {
        if (w.setMaximize) w.setMaximize(false, false);
        w.frameGeometry = { x: r.x, y: r.y, width: r.width, height: r.height };
    },
    minimized: function (w, r) { w.minimized = !!r.on; },
    fullScreen: function (w, r) { w.fullScreen = !!r.on; },
    activate: function (w) { keepingKeyboard(w, kwin.activate, true); },
    raise: function (w) { keepingKeyboard(w, kwin.raise, kwin.raiseActivates); }
};

// Brings `w` forward; Fenro's own window that has the keyboard (its panel, whose command brings
// `w` forward) takes it back, as the panel does itself where a window may activate itself.
//
// KWin activates a Wayland window at once, but an X11 window (through Xwayland) only once its X
// server tells that the window took the keyboard, after the keeper took it back here: that late
// activation is the one kept in `late`, and gives the keyboard back to the keeper as it comes.
// Left alone it would take the keyboard from the panel, and then lose it again as KWin moves the
// X server's focus away for the panel's sake, leaving no window with the keyboard.
var late = null;
function keepingKeyboard(w, bring, activates) {
    var keep = kwin.active();
    if (!keep || !takesKeyboard(keep)) keep = holder;
    bring(w);
    if (!keep || keep === w || !isOwn(keep) || !takesKeyboard(keep)) return;
    late = activates && kwin.active() !== w ? { window: w, keeper: keep } : null;
    kwin.activate(keep);
}

// A global shortcut of KWin's whose presses go to Fenro; each one once.
var shortcuts = {};
function shortcut(r) {
    if (shortcuts[r.keys]) return;
    shortcuts[r.keys] = true;
    registerShortcut(r.name, r.text, r.keys, function () { tell("pressed", { keys: r.keys }); });
}

// Asks Fenro for its next requests, carries them out, tells what that changed and asks again;
// the reply waits at Fenro until there are requests (or a while has passed).
var done = 0;
function ask() {
    callDBus(fenro.service, fenro.path, fenro.iface, "next", String(done), function (reply) {
        var list = [];
        try { list = JSON.parse(reply); } catch (e) { list = []; }
        held = [];
        try {
            carryOut(list);
        } finally {
            sendHeld();
            ask();
        }
    });
}
function carryOut(list) {
    // Fenro's own windows named first: a window of Fenro's that KWin has shown while the
    // requests waited is known as Fenro's before a request that brings another window forward
    // (a tile's command, asked before its outline showed) looks at which window has the keyboard.
    for (var i = 0; i < list.length; i++)
        if (list[i].op === "own") own(list[i]);
    for (var j = 0; j < list.length; j++) {
        var r = list[j];
        if (r.op === "shortcut") shortcut(r);
        else if (r.op !== "own") {
            var w = byId(r.id);
            if (w && requests[r.op]) requests[r.op](w, r);
        }
        done = r.seq;
    }
}

function everything() {
    var list = kwin.windows();
    var windows = [];
    for (var i = 0; i < list.length; i++) windows.push(describe(list[i]));
    var active = kwin.active();
    return { api: kwin.api, windows: windows, active: active ? idOf(active) : "", screens: kwin.screens(),
             desktop: String(workspace.currentDesktop) };
}

var all = kwin.windows();
for (var i = 0; i < all.length; i++) watch(all[i]);
kwin.onAdded(function (w) { placeOwn(w); watch(w); tellWindow(w); });
kwin.onRemoved(function (w) {
    if (windowsById[idOf(w)] === w) delete windowsById[idOf(w)];
    // A report of the window held while the script carries out an answer goes before its end.
    for (var i = 0; held && i < held.length; i++)
        if (held[i].window === w) held[i] = { kind: "window", value: describe(w) };
    if (late && (w === late.window || w === late.keeper)) late = null;
    if (w === lastActive) lastActive = null;
    if (w === holder) holder = null;
    if (w === holderBefore) holderBefore = null;
    delete ownCaptions[idOf(w)];
    if (w === ending) endNow();
    if (w === moving) {
        moving = null;
        tellMove("end", w);
    }
    tell("closed", { id: idOf(w) });
});
function takesKeyboard(w) {
    var r = ownRecord(w);
    return !r || !!r.keyboard;
}
function giveBack(w, to) {
    if (to && to !== w) kwin.activate(to);
}
kwin.onActivated(function (w) {
    if (w && late && w === late.window) {
        var keeper = late.keeper;
        late = null;
        giveBack(w, keeper);
        return;
    }
    // Another program's window the user chose while the late activation was awaited.
    if (w && late && !isOwn(w)) late = null;
    if (w && !takesKeyboard(w)) {
        giveBack(w, holder);
        return;
    }
    if (w && w !== holder) {
        holderBefore = holder;
        holder = w;
    }
    if (w && isOwn(w)) return;
    lastActive = w;
    tell("active", { id: w ? idOf(w) : "" });
});
kwin.onScreens(function () { tell("screens", kwin.screens()); });
kwin.onDesktop(function () { tell("desktop", { screens: kwin.screens(), desktop: String(workspace.currentDesktop) }); });
tell("hello", everything());
ask();
