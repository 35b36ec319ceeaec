// The locale the delegate formats numbers and lists in.

#include "fenro/app/shell/AppDelegate.h"

#include "FakeController.h"

#include "wendrix/identity/ResourceBundle.h"
#include "wendrix/texts/Formatting.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

// The language becomes English while script and region stay, and a codeset or modifier is dropped:
// pt_BR@currency=BRL gives en_BR. Without a region, ja gives plain en; C, POSIX and an empty name
// give en_US.
TEST(FormattingLocale, IsTheDesktopsLocaleInEnglish) {
    struct Case {
        const char* current;
        const char* formatting;
    };
    const Case cases[] = {
        {"de_DE", "en_DE"},       {"fr_CA.UTF-8", "en_CA"},  {"pt_BR@currency=BRL", "en_BR"},
        {"sr_Latn_RS", "en_Latn_RS"}, {"ja", "en"},         {"en_GB", "en_GB"},
        {"C", "en_US"},           {"POSIX", "en_US"},        {"C.UTF-8", "en_US"},
        {"en_US_POSIX", "en_US"}, {"", "en_US"},
    };
    for (const auto& c : cases) EXPECT_EQ(AppDelegate::formattingLocale(c.current), c.formatting) << c.current;
}

TEST(FormattingLocale, IsSetWhenTheDelegateIsMade) {
    // The formatting locale outlives the delegate, so it is put back at the end for the tests that
    // follow.
    const std::string before = wendrix::Formatting::locale();
    // A German locale to start from, so the checks pass only if constructing the delegate replaces
    // it, without any launch.
    wendrix::Formatting::setLocale("de_DE");
    {
        AppDelegate delegate([] { return std::make_unique<testing::FakeController>(); });
        EXPECT_EQ(wendrix::Formatting::locale(), AppDelegate::formattingLocale(wendrix::ResourceBundle::currentLocale()));
        EXPECT_EQ(wendrix::Formatting::locale().substr(0, 2), "en");
    }
    wendrix::Formatting::setLocale(before);
}

} // namespace
} // namespace fenro
