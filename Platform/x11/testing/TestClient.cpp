// A small X client for the desktop tests: opens one window with the type, size hints, state and
// functions given on the command line, prints "window 0x<id>" once it is mapped, then serves
// events until it is killed or its connection ends.
//
//   --geometry WxH+X+Y   --title TEXT   --class instance,Class
//   --type normal|dialog|utility|dock|splash|none
//   --min WxH  --max WxH  --inc WxH   (size hints)
//   --no-move            (the window asks not to be moved)
//   --state fullscreen   --iconic      --no-pid     --transient-for ID
//   --strut left,right,top,bottom     (space reserved by a dock)
//   --report-buttons     (each button press and release on the window is appended to its
//                         _FENRO_TEST_BUTTONS property as "P<button> " or "R<button> ")
//
// A client message of type _FENRO_TEST_OPEN sent to its window opens one more window like it.

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const std::string& name) {
    auto r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

bool pair(const char* text, int& a, int& b) { return std::sscanf(text, "%dx%d", &a, &b) == 2; }

void setAtoms(xcb_connection_t* c, xcb_window_t w, const char* property, const std::vector<xcb_atom_t>& values) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, property), XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(values.size()), values.data());
}

// What the command line asks of the windows.
struct Asked {
    int x = 100, y = 100, width = 400, height = 300;
    std::string title = "fenro test client", instance = "fenro-testclient", klass = "FenroTestClient";
    std::string type = "none", state;
    int minW = 0, minH = 0, maxW = 0, maxH = 0, incW = 0, incH = 0, gravity = 0;
    bool noMove = false, iconic = false, pid = true, reportButtons = false;
    xcb_window_t transientFor = 0;
    std::vector<uint32_t> strut;
};

// The space `--strut left,right,top,bottom` reserves, along the whole of each edge.
std::vector<uint32_t> strutOf(const char* value) {
    unsigned l = 0, r = 0, t = 0, b = 0;
    std::sscanf(value, "%u,%u,%u,%u", &l, &r, &t, &b);
    std::vector<uint32_t> strut{l, r, t, b, 0, 0, 0, 0, 0, 0, 0, 0};
    // Reserve along the whole edge: starts 0, ends large.
    if (l) strut[5] = 65535;
    if (r) strut[7] = 65535;
    if (t) strut[9] = 65535;
    if (b) strut[11] = 65535;
    return strut;
}

// Reads the arguments into `asked`; false (said on stderr) at one it does not know.
bool readArguments(int argc, char** argv, Asked& asked) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--geometry") { std::sscanf(value, "%dx%d+%d+%d", &asked.width, &asked.height, &asked.x, &asked.y); ++i; }
        else if (arg == "--title") { asked.title = value; ++i; }
        else if (arg == "--class") {
            const std::string v = value;
            const auto comma = v.find(',');
            asked.instance = v.substr(0, comma);
            asked.klass = comma == std::string::npos ? v : v.substr(comma + 1);
            ++i;
        }
        else if (arg == "--type") { asked.type = value; ++i; }
        else if (arg == "--min") { pair(value, asked.minW, asked.minH); ++i; }
        else if (arg == "--max") { pair(value, asked.maxW, asked.maxH); ++i; }
        else if (arg == "--inc") { pair(value, asked.incW, asked.incH); ++i; }
        else if (arg == "--gravity") { asked.gravity = std::atoi(value); ++i; }
        else if (arg == "--no-move") asked.noMove = true;
        else if (arg == "--state") { asked.state = value; ++i; }
        else if (arg == "--iconic") asked.iconic = true;
        else if (arg == "--no-pid") asked.pid = false;
        else if (arg == "--report-buttons") asked.reportButtons = true;
        else if (arg == "--transient-for") { asked.transientFor = static_cast<xcb_window_t>(std::strtoul(value, nullptr, 0)); ++i; }
        else if (arg == "--strut") { asked.strut = strutOf(value); ++i; }
        else { std::fprintf(stderr, "unknown argument %s\n", arg.c_str()); return false; }
    }
    return true;
}

// The window's names: its title, its class and, unless asked not to, the process it belongs to.
void nameWindow(xcb_connection_t* c, xcb_window_t w, const Asked& asked) {
    xcb_icccm_set_wm_name(c, w, XCB_ATOM_STRING, 8, static_cast<uint32_t>(asked.title.size()), asked.title.c_str());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
                        static_cast<uint32_t>(asked.title.size()), asked.title.c_str());
    const std::string wmClass = asked.instance + '\0' + asked.klass + '\0';
    xcb_icccm_set_wm_class(c, w, static_cast<uint32_t>(wmClass.size()), wmClass.c_str());
    if (asked.pid) {
        const uint32_t self = static_cast<uint32_t>(::getpid());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &self);
    }
}

// The window's size hints at (x, y), and whether it starts iconic.
void hintSizes(xcb_connection_t* c, xcb_window_t w, const Asked& asked, int x, int y) {
    xcb_size_hints_t hints{};
    xcb_icccm_size_hints_set_position(&hints, 1, x, y);
    xcb_icccm_size_hints_set_size(&hints, 1, asked.width, asked.height);
    if (asked.minW || asked.minH) xcb_icccm_size_hints_set_min_size(&hints, asked.minW, asked.minH);
    if (asked.maxW || asked.maxH) xcb_icccm_size_hints_set_max_size(&hints, asked.maxW, asked.maxH);
    if (asked.incW || asked.incH) xcb_icccm_size_hints_set_resize_inc(&hints, asked.incW, asked.incH);
    if (asked.gravity) xcb_icccm_size_hints_set_win_gravity(&hints, static_cast<xcb_gravity_t>(asked.gravity));
    xcb_icccm_set_wm_normal_hints(c, w, &hints);
    if (asked.iconic) {
        xcb_icccm_wm_hints_t wmHints{};
        xcb_icccm_wm_hints_set_iconic(&wmHints);
        xcb_icccm_set_wm_hints(c, w, &wmHints);
    }
}

// The window's type, state, functions, owner and reserved space, as asked.
void hintKind(xcb_connection_t* c, xcb_window_t w, const Asked& asked) {
    if (asked.type != "none") {
        std::string name = "_NET_WM_WINDOW_TYPE_";
        for (char ch : asked.type) name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        setAtoms(c, w, "_NET_WM_WINDOW_TYPE", {atom(c, name)});
    }
    if (asked.state == "fullscreen") setAtoms(c, w, "_NET_WM_STATE", {atom(c, "_NET_WM_STATE_FULLSCREEN")});
    if (asked.noMove) {
        // Motif hints: flags = functions, functions = resize, minimize, maximize and close listed
        // one by one (window managers read the "all except" form unevenly), so no move.
        const uint32_t motif[5] = {1, 2 | 8 | 16 | 32, 0, 0, 0};
        const xcb_atom_t a = atom(c, "_MOTIF_WM_HINTS");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, a, a, 32, 5, motif);
    }
    if (asked.transientFor) xcb_icccm_set_wm_transient_for(c, w, asked.transientFor);
    if (!asked.strut.empty()) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                            12, asked.strut.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                            asked.strut.data());
    }
}

// Opens one window as the arguments ask, at (x, y), and says its id once it is mapped.
void open(xcb_connection_t* c, const xcb_screen_t* screen, const Asked& asked, int x, int y) {
    const xcb_window_t w = xcb_generate_id(c);
    uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (asked.reportButtons) events |= XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;
    const uint32_t values[] = {screen->white_pixel, events};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, static_cast<int16_t>(x), static_cast<int16_t>(y),
                      static_cast<uint16_t>(asked.width), static_cast<uint16_t>(asked.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    nameWindow(c, w, asked);
    hintSizes(c, w, asked, x, y);
    hintKind(c, w, asked);
    xcb_map_window(c, w);
    xcb_flush(c);
    std::printf("window 0x%x\n", w);
    std::fflush(stdout);
}

// Serves the windows' events until the connection ends: button presses noted where asked, and a
// client message of type _FENRO_TEST_OPEN to any of them opening one more, 40 points down and
// right of the one before.
void serve(xcb_connection_t* c, const xcb_screen_t* screen, const Asked& asked) {
    const xcb_atom_t openAnother = atom(c, "_FENRO_TEST_OPEN");
    int opened = 1;
    const xcb_atom_t buttons = atom(c, "_FENRO_TEST_BUTTONS");
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const uint8_t type = e->response_type & 0x7f;
        if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
            auto* b = reinterpret_cast<xcb_button_press_event_t*>(e);
            const std::string note = (type == XCB_BUTTON_PRESS ? "P" : "R") + std::to_string(b->detail) + " ";
            xcb_change_property(c, XCB_PROP_MODE_APPEND, b->event, buttons, XCB_ATOM_STRING, 8,
                                static_cast<uint32_t>(note.size()), note.c_str());
            xcb_flush(c);
        }
        if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
            reinterpret_cast<xcb_client_message_event_t*>(e)->type == openAnother) {
            open(c, screen, asked, asked.x + 40 * opened, asked.y + 40 * opened);
            ++opened;
        }
        std::free(e);
    }
}

} // namespace

int main(int argc, char** argv) {
    Asked asked;
    if (!readArguments(argc, argv, asked)) return 2;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    open(c, screen, asked, asked.x, asked.y);
    serve(c, screen, asked);
    xcb_disconnect(c);
    return 0;
}
