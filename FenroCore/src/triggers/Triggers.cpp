/*
 * Holds the rules for mouse and title bar triggers: looking up a button's command, editing the
 * lists, and storing it all as JSON. The index-based methods accept any index and treat one
 * outside the list as a placeholder or as nothing to do. Commands that place a window are
 * collected once, and that list also decides which command new windows may get.
 */
#include "fenro/triggers/Triggers.h"

#include "wendrix/basics/JsonFields.h"

#include <algorithm>

namespace fenro {

namespace json = wendrix::json;

const std::vector<Command>& Triggers::placingCommands() {
    static const std::vector<Command> list = [] {
        std::vector<Command> out;
        for (Command c : Command::allCases())
            if (c.kind().tag == Command::Kind::Case::place || c == Command::center) out.push_back(c);
        return out;
    }();
    return list;
}

bool Triggers::isPlacing(Command command) {
    // A lookup table by command position, built on the first call from placingCommands, so later
    // calls need no search.
    static const std::vector<bool> placing = [] {
        std::vector<bool> out(Command::allCases().size(), false);
        for (Command c : placingCommands()) out[static_cast<std::size_t>(c.position())] = true;
        return out;
    }();
    const auto i = static_cast<std::size_t>(command.position());
    // A position beyond the table answers false instead of reading past its end.
    return i < placing.size() && placing[i];
}

std::optional<Command> Triggers::commandForButton(int button, wendrix::Shortcut::Modifiers modifiers) const {
    if (!mouseOn || !MouseBinding::isBindable(button)) return std::nullopt;
    // Modifiers must match exactly, with no extra key held. If two bindings are equal in both, the
    // earlier one wins.
    for (const MouseBinding& b : mouse)
        if (b.button == button && b.modifiers == modifiers) return b.command;
    return std::nullopt;
}

int Triggers::freeButton() const {
    for (int button = MouseBinding::firstButton; button <= 7; ++button)
        if (std::none_of(mouse.begin(), mouse.end(), [button](const MouseBinding& b) { return b.button == button; }))
            return button;
    // With every button up to 7 taken, the first one is handed out again, so a caller may end up
    // with two bindings on one button.
    return MouseBinding::firstButton;
}

MouseBinding Triggers::mouseBindingAt(std::ptrdiff_t index) const {
    if (index < 0 || index >= std::ssize(mouse)) return MouseBinding::placeholder();
    return mouse[static_cast<std::size_t>(index)];
}

void Triggers::addMouseBinding(int button) { mouse.push_back(MouseBinding{button, {}, Command::center}); }

void Triggers::setMouseBinding(std::ptrdiff_t index, const MouseBinding& binding) {
    if (index >= 0 && index < std::ssize(mouse)) mouse[static_cast<std::size_t>(index)] = binding;
}

void Triggers::removeMouseBinding(std::ptrdiff_t index) {
    if (index >= 0 && index < std::ssize(mouse)) mouse.erase(mouse.begin() + index);
}

void Triggers::addTitleBarIgnored(const IgnoredApp& app) {
    if (std::find(titleBarIgnored.begin(), titleBarIgnored.end(), app) == titleBarIgnored.end()) titleBarIgnored.push_back(app);
}

void Triggers::removeTitleBarIgnored(const std::string& appId) {
    std::erase_if(titleBarIgnored, [&appId](const IgnoredApp& app) { return app.appId == appId; });
}

namespace {

// The fields stored as they are; the mouse bindings are written and read beside them.
template <class Pass, class Self>
void storedFields(Pass& pass, Self& t) {
    // Writing and reading both run through this list, so a key cannot differ between them. A new
    // plain field needs one line here.
    pass("mouseOn", t.mouseOn);
    pass("mouseUnderPointer", t.mouseUnderPointer);
    pass("titleBarOn", t.titleBarOn);
    pass.coded("titleBarCommand", t.titleBarCommand);
    pass.coded("titleBarIgnored", t.titleBarIgnored, IgnoredApp::listToJson, IgnoredApp::listFromJson);
    pass("greenButtonOn", t.greenButtonOn);
    pass("newWindowsOn", t.newWindowsOn);
    pass.coded("newWindowsCommand", t.newWindowsCommand);
}

} // namespace

json::Json Triggers::toJson() const {
    json::FieldWriter out;
    storedFields(out, *this);
    json::Json bindings = json::Json::array();
    for (const MouseBinding& b : mouse) bindings.push_back(b.toJson());
    out.object()["mouse"] = std::move(bindings);
    return std::move(out.object());
}

std::optional<Triggers> Triggers::fromJson(const json::Json& value) {
    return json::readRecord<Triggers>(value, [](const json::FieldReader& fields, Triggers& t) {
        storedFields(fields, t);
        if (const json::Json* list = fields.reader().raw("mouse"); list && list->is_array())
            for (const json::Json& element : *list)
                if (auto b = MouseBinding::fromJson(element); b && MouseBinding::isBindable(b->button))
                    t.mouse.push_back(*b);
        // Must follow storedFields, which fills in the command being checked. The fallback,
        // center, is itself in placingCommands.
        if (!isPlacing(t.newWindowsCommand)) t.newWindowsCommand = Command::center;
    });
}

} // namespace fenro
