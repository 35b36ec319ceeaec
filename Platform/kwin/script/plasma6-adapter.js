// KWin 6's workspace, for the bridge: every use of KWin's workspace in the bridge goes through
// `kwin`, the one part of the script that differs between KWin's script interfaces.
var kwin = {
    api: "plasma6",
    windows: function () { return workspace.windowList(); },
    active: function () { return workspace.activeWindow; },
    activate: function (w) { workspace.activeWindow = w; },
    raise: function (w) { workspace.raiseWindow(w); },
    raiseActivates: false,
    onAdded: function (f) { workspace.windowAdded.connect(f); },
    onRemoved: function (f) { workspace.windowRemoved.connect(f); },
    onActivated: function (f) { workspace.windowActivated.connect(f); },
    onMoveStart: function (w, f) { w.interactiveMoveResizeStarted.connect(f); },
    onStep: function (w, f) { w.interactiveMoveResizeStepped.connect(f); },
    onMoveEnd: function (w, f) { w.interactiveMoveResizeFinished.connect(f); },
    screens: function () {
        var out = [];
        var list = workspace.screens;
        for (var i = 0; i < list.length; i++)
            out.push({ name: String(list[i].name), frame: rect(list[i].geometry),
                       visible: rect(workspace.clientArea(KWin.PlacementArea, list[i], workspace.currentDesktop)) });
        return out;
    },
    onScreens: function (f) {
        workspace.screensChanged.connect(f);
        workspace.virtualScreenGeometryChanged.connect(f);
    },
    onDesktop: function (f) { workspace.currentDesktopChanged.connect(f); }
};
