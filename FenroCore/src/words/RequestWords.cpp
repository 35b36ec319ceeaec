#include "fenro/words/RequestWords.h"

#include "Say.h"

#include "wendrix/texts/Formatting.h"

#include <vector>

namespace fenro::Words {

using detail::say;

namespace {

// Put in place of an application's name when a request names none. Part of the sentence only in
// English: translations of the sentence carry their own.
constexpr std::string_view frontApp = "the front app";

} // namespace

std::string urlAllow() { return say<"url.allow">(); }
std::string urlDeny() { return say<"url.deny">(); }
std::string urlOn() { return say<"url.on">(); }
std::string urlOnDetail() { return say<"url.onDetail">(); }
std::string urlAllowed() { return say<"url.allowed">(); }
std::string motionCard() { return say<"motion.card">(); }
std::string motionAnimate() { return say<"motion.animate">(); }
std::string motionAnimateDetail() { return say<"motion.animateDetail">(); }
std::string logTitle() { return say<"log.title">(); }
std::string logShow() { return say<"log.show">(); }
std::string updatesByPackages(std::string_view app) { return say<"updates.byPackages">(app); }
std::string logCopy() { return say<"log.copy">(); }
std::string logCopied() { return say<"log.copied">(); }
std::string logEmpty() { return say<"log.empty">(); }
std::string displaysOrder() { return say<"displays.order">(); }
std::string displaysMoving() { return say<"displays.moving">(); }
std::string displaysKeepLayout() { return say<"displays.keepLayout">(); }
std::string displaysKeepLayoutOn() { return say<"displays.keepLayoutOn">(); }
std::string displaysKeepLayoutOff() { return say<"displays.keepLayoutOff">(); }
std::string displaysPointerFollows() { return say<"displays.pointerFollows">(); }
std::string displaysPointerFollowsDetail() { return say<"displays.pointerFollowsDetail">(); }
std::string displaysPointerPicks() { return say<"displays.pointerPicks">(); }
std::string displaysPointerPicksDetail() { return say<"displays.pointerPicksDetail">(); }
std::string displaysAsOneCard() { return say<"displays.asOneCard">(); }
std::string displaysAsOne() { return say<"displays.asOne">(); }
std::string displaysAsOneDetail() { return say<"displays.asOneDetail">(); }

// A missing asker and an empty one are treated alike, and both take the title that mentions only
// the app. Otherwise the asker comes first and the app second; both are texts, so swapping them
// would still compile.
std::string urlAskTitle(std::optional<std::string_view> asker, std::string_view app) {
    if (!asker || asker->empty()) return say<"url.askTitleUnknown">(app);
    return say<"url.askTitle">(*asker, app);
}
std::string urlAskDetail(std::string_view asked) { return say<"url.askDetail">(asked); }
// value_or steps in only for nullopt; a name that is present is used as it stands.
std::string urlAskIgnore(std::optional<std::string_view> named) { return say<"url.askIgnore">(named.value_or(frontApp)); }
std::string urlAskListen(std::optional<std::string_view> named) { return say<"url.askListen">(named.value_or(frontApp)); }

std::string conflictLine(std::span<const std::string> managers) {
    // The span is copied into a vector for the list formatter, which joins the managers into one
    // text, since the sentence takes a single value however many there are.
    return say<"conflict.line">(wendrix::Formatting::list(std::vector<std::string>(managers.begin(), managers.end()), "en"));
}

std::string logLead(std::string_view app) { return say<"log.lead">(app); }

// Names one order, unlike the overload without arguments, which is a label. Anything other than
// byX reads as rows.
std::string displaysOrder(DisplayOrder order) {
    if (order == DisplayOrder::byX) return say<"displays.order.byX">();
    return say<"displays.order.rows">();
}
// Branches the same way as displaysOrder(order), so that a name and its detail describe the same
// order; a new order needs a branch in both.
std::string displaysOrderDetail(DisplayOrder order) {
    if (order == DisplayOrder::byX) return say<"displays.order.byX.detail">();
    return say<"displays.order.rows.detail">();
}

// The number must stay an integer: the placeholder check treats whole numbers and texts as
// different kinds.
std::string displaysMapItem(std::int64_t number, std::string_view name) { return say<"displays.mapItem">(number, name); }

} // namespace fenro::Words
