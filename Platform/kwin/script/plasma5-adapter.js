// KWin 5.27's workspace, for the bridge: every use of KWin's workspace in the bridge goes through
// `kwin`, the one part of the script that differs between KWin's script interfaces.
var kwin = {
    api: "plasma5",
    windows: function () { return workspace.clientList(); },
    active: function () { return workspace.activeClient; },
    activate: function (w) { workspace.activeClient = w; },
    // KWin 5.27 raises only the active window: raising one is activating it.
    raise: function (w) { workspace.activeClient = w; },
    raiseActivates: true,
    onAdded: function (f) { workspace.clientAdded.connect(f); },
    onRemoved: function (f) { workspace.clientRemoved.connect(f); },
    onActivated: function (f) { workspace.clientActivated.connect(f); },
    onMoveStart: function (w, f) { w.clientStartUserMovedResized.connect(f); },
    onStep: function (w, f) { w.clientStepUserMovedResized.connect(f); },
    onMoveEnd: function (w, f) { w.clientFinishUserMovedResized.connect(f); },
    screens: function () {
        var out = [];
        for (var i = 0; i < workspace.numScreens; i++)
            out.push({ name: "", frame: rect(workspace.clientArea(KWin.ScreenArea, i, workspace.currentDesktop)),
                       visible: rect(workspace.clientArea(KWin.PlacementArea, i, workspace.currentDesktop)) });
        return out;
    },
    onScreens: function (f) {
        workspace.numberScreensChanged.connect(f);
        workspace.screenResized.connect(f);
        workspace.virtualScreenGeometryChanged.connect(f);
    },
    onDesktop: function (f) { workspace.currentDesktopChanged.connect(f); }
};
