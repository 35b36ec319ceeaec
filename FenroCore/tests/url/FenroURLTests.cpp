#include "fenro/settings/Automation.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/url/FenroURL.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fenro::FenroURL {
using R = Refusal::Reason;

namespace {

// Takes the accepted request out of the result. ADD_FAILURE marks the test as failed but doesn't
// stop it, so the loop over the table reaches its next row. The Ignore{} returned after a refusal
// can't make a row pass, even one that expects an ignore without an app, because the failure is
// already recorded.
Request request(std::string_view address) {
    const Result result = parse(address);
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        ADD_FAILURE() << address << " refused: " << refusal->message();
        return Ignore{};
    }
    // std::get throws when the variant holds another type; the check above has already returned
    // for a Refusal.
    return std::get<Request>(result);
}

// The reverse of request(): an accepted address is the failure here, and the empty Refusal only
// lets the caller go on.
Refusal refusal(std::string_view address) {
    const Result result = parse(address);
    // Copied out, because r points into the local result, which ends with this call.
    if (const auto* r = std::get_if<Refusal>(&result)) return *r;
    ADD_FAILURE() << address << " was accepted";
    return {};
}

} // namespace

// The rows fix what is forgiven: letter case in the scheme, a user and port, doubled or trailing
// slashes, extra path parts, unknown parameters. Escapes are decoded before the command is looked
// up, so left%48alf is leftHalf (%48 is H). Of two display values the first counts, so the later x
// does no harm. Parameter names and the value "pointer" must match in case, and an empty app
// counts as no app.
TEST(FenroURL, Requests) {
    const struct {
        std::string_view address;
        Request expected;
    } cases[] = {
        {"fenro://do/leftHalf", FenroURL::Run{Command::leftHalf, std::nullopt, false}},
        {"FENRO://do/leftHalf", FenroURL::Run{Command::leftHalf, std::nullopt, false}},
        {"Fenro://do/leftHalf?display=3&window=pointer", FenroURL::Run{Command::leftHalf, 3, true}},
        {"fenro://do/leftHalf?window=Pointer", FenroURL::Run{Command::leftHalf, std::nullopt, false}},
        {"fenro://do/leftHalf/extra", FenroURL::Run{Command::leftHalf, std::nullopt, false}},
        {"fenro://do//leftHalf", FenroURL::Run{Command::leftHalf, std::nullopt, false}},
        {"fenro://do/leftHalf/", FenroURL::Run{Command::leftHalf, std::nullopt, false}},
        {"fenro://do/left%48alf", FenroURL::Run{Command::leftHalf, std::nullopt, false}},
        {"fenro://do/leftHalf?display=+3", FenroURL::Run{Command::leftHalf, 3, false}},
        {"fenro://do/leftHalf?display=03", FenroURL::Run{Command::leftHalf, 3, false}},
        {"fenro://do/leftHalf?display=2&display=x", FenroURL::Run{Command::leftHalf, 2, false}},
        {"fenro://do/leftHalf?Display=x&other=1#frag", FenroURL::Run{Command::leftHalf, std::nullopt, false}},
        {"fenro://user@do:42/leftHalf", FenroURL::Run{Command::leftHalf, std::nullopt, false}},
        {"fenro://shelf/focusLeft?column=2&display=1", RunShelf{ShelfCommand::focusLeft, 2, 1}},
        {"fenro://ignore", Ignore{std::nullopt}},
        {"fenro://ignore?app=", Ignore{std::nullopt}},
        {"fenro://ignore/x?app=org.gnu.emacs", Ignore{"org.gnu.emacs"}},
        {"fenro://listen/anything?app=org.kde.konsole", Listen{"org.kde.konsole"}},
        {"fenro://listen?app=a%20b", Listen{"a b"}},
        {"fenro://layout/0a1b2c3d", ApplyLayout{"0a1b2c3d"}},
        {"fenro://workspace/0123abcd/more", RunWorkspace{"0123abcd"}},
    };
    for (const auto& c : cases) EXPECT_EQ(request(c.address), c.expected) << c.address;
}

// The order of checks shows where two things are wrong: nosuch with display=12 is an unknown
// command, and a display and column of 10 report the display. Without the two slashes there is no
// host, so the action is empty. Values are judged after decoding, so %203 is " 3" and is refused,
// and a number too long for 64 bits is still badDisplay. A raw space, a cut-off escape or a port
// that isn't a number makes the whole address notFenro, with no text kept.
TEST(FenroURL, Refusals) {
    const struct {
        std::string_view address;
        Refusal expected;
        std::string_view message;
    } cases[] = {
        {"fenro://DO/leftHalf", {R::unknownAction, "DO"}, "no action named DO"},
        {"fenro:do/leftHalf", {R::unknownAction, ""}, "no action named "},
        {"fenro:///do/leftHalf", {R::unknownAction, ""}, "no action named "},
        {"fenro://do", {R::unknownCommand, ""}, "no command named "},
        {"fenro://do/", {R::unknownCommand, ""}, "no command named "},
        {"fenro://do/lefthalf", {R::unknownCommand, "lefthalf"}, "no command named lefthalf"},
        {"fenro://do/nosuch?display=12", {R::unknownCommand, "nosuch"}, "no command named nosuch"},
        {"fenro://do/leftHalf?display=0", {R::badDisplay, "0"}, "display must be 1 to 9, not 0"},
        {"fenro://do/leftHalf?display=", {R::badDisplay, ""}, "display must be 1 to 9, not "},
        {"fenro://do/leftHalf?display", {R::badDisplay, ""}, "display must be 1 to 9, not "},
        {"fenro://do/leftHalf?display=3.0", {R::badDisplay, "3.0"}, "display must be 1 to 9, not 3.0"},
        {"fenro://do/leftHalf?display=%203", {R::badDisplay, " 3"}, "display must be 1 to 9, not  3"},
        {"fenro://do/leftHalf?display=-3", {R::badDisplay, "-3"}, "display must be 1 to 9, not -3"},
        {"fenro://do/leftHalf?display=99999999999999999999", {R::badDisplay, "99999999999999999999"},
         "display must be 1 to 9, not 99999999999999999999"},
        {"fenro://shelf/focusLeft?display=10&column=10", {R::badDisplay, "10"}, "display must be 1 to 9, not 10"},
        {"fenro://shelf/focusLeft?column=10", {R::badColumn, "10"}, "column must be 1 to 9, not 10"},
        {"fenro://shelf/nosuch", {R::unknownCommand, "nosuch"}, "no command named nosuch"},
        {"fenro://layout/ABCDEF12", {R::unknownLayout, "ABCDEF12"}, "no layout of yours with the id ABCDEF12"},
        {"fenro://workspace/1234567", {R::unknownWorkspace, "1234567"}, "no workspace with the id 1234567"},
        {"http://do/leftHalf", {R::notFenro, ""}, "not a fenro:// address"},
        {"fenrox://do/leftHalf", {R::notFenro, ""}, "not a fenro:// address"},
        {"do/leftHalf", {R::notFenro, ""}, "not a fenro:// address"},
        {"", {R::notFenro, ""}, "not a fenro:// address"},
        {"fenro://do/left Half", {R::notFenro, ""}, "not a fenro:// address"},
        {"fenro://do/left%4", {R::notFenro, ""}, "not a fenro:// address"},
        {"fenro://do:x/leftHalf", {R::notFenro, ""}, "not a fenro:// address"},
    };
    for (const auto& c : cases) {
        const Refusal r = refusal(c.address);
        EXPECT_EQ(r, c.expected) << c.address;
        EXPECT_EQ(r.message(), c.message) << c.address;
    }
}

// Decoded text reaches the log through refusal messages: it must not break or forge lines, and
// the refusal itself keeps the text as decoded.
TEST(FenroURL, EchoedTextIsEscapedAndCut) {
    // Decodes to a newline, an escape character that starts a colour code, the right-to-left
    // override U+202E, the byte FF, which is never valid UTF-8, and a backslash.
    const Refusal r = refusal("fenro://do/x%0Afenro%20%5Burl%5D%20allowed%1B%5B31m%E2%80%AE%FF%5C");
    EXPECT_EQ(r.text, "x\nfenro [url] allowed\x1b[31m\xE2\x80\xAE\xFF\\");
    // The backslash is doubled too, so a typed \n can't be mistaken for an escaped newline. Spaces
    // and brackets stay as they are.
    EXPECT_EQ(r.message(), "no command named x\\nfenro [url] allowed\\u001b[31m\\u202e\\xff\\\\");

    // Only the message is cut: 200 letters become 64 and an ellipsis (the bytes E2 80 A6), while
    // the refusal's text keeps all 200.
    const std::string longName(200, 'a');
    const Refusal cut = refusal("fenro://do/" + longName);
    EXPECT_EQ(cut.text, longName);
    EXPECT_EQ(cut.message(), "no command named " + std::string(64, 'a') + "\xE2\x80\xA6");

}

// An id must match the list letter for letter to be allowed. A different case, an unlisted app or
// a sender without an id leads to asking, not to refusing.
TEST(Automation, Decision) {
    FenroSettings settings;
    settings.automation.allowed = {"org.example.launcher"};
    using D = Automation::Decision;
    EXPECT_EQ(Automation::decide("org.example.launcher", settings), D::allow);
    EXPECT_EQ(Automation::decide("org.example.Launcher", settings), D::ask);
    EXPECT_EQ(Automation::decide("org.other", settings), D::ask);
    EXPECT_EQ(Automation::decide(std::nullopt, settings), D::ask);
    // The switch outranks the list: the id that was allowed above is now refused. The lines after
    // this one depend on the change, so their order matters.
    settings.automation.urlsOn = false;
    EXPECT_EQ(Automation::decide("org.example.launcher", settings), D::refuse);
    EXPECT_EQ(Automation::decide(std::nullopt, settings), D::refuse);
}

TEST(Automation, OfferedCommands) {
    const auto offered = Automation::offeredCommands();
    // An assertion that ends the test, since front() and back() below must not be called on an
    // empty list. The count is exact, so offering one more command or one fewer needs a new number
    // here.
    ASSERT_EQ(offered.size(), 142u);
    EXPECT_EQ(offered.front(), Command::leftHalf);
    EXPECT_EQ(offered.back(), Command::sideAppRight);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), Command::restore), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), Command::showShortcuts), 0);
}

} // namespace fenro::FenroURL
