// Every shot of the gallery, the kit's and the application's, renders to a picture of its size
// that shows something, and no two shots share a name.

#include "FenroShots.h"
#include "WendrixViewShots.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/ViewHarness.h"

#include <gtest/gtest.h>

namespace {

wendrix::ShotBook gallery() {
    wendrix::ShotBook book;
    wendrix::shots::addKitShots(book);
    fenro::shots::addAppShots(book);
    return book;
}

bool oneColour(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

TEST(ShotGallery, EveryShotRendersAtItsSizeAndShowsSomething) {
    const wendrix::ShotBook book = gallery();
    EXPECT_TRUE(book.duplicates().empty());
    ASSERT_FALSE(book.shots().empty());
    for (const auto& shot : book.shots()) {
        SCOPED_TRACE(shot.name);
        wendrix::ViewHarness::shared().reset();
        const QImage image = wendrix::ShotBook::render(shot);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), shot.size);
        EXPECT_FALSE(oneColour(image));
    }
}

TEST(ShotGallery, TheTokenSheetDiffersBetweenTheLooks) {
    const wendrix::ShotBook book = gallery();
    const auto find = [&](const std::string& name) {
        for (const auto& shot : book.shots())
            if (shot.name == name) return wendrix::ShotBook::render(shot);
        ADD_FAILURE() << name << " is missing";
        return QImage();
    };
    const QImage dark = find("tokens.dark");
    const QImage light = find("tokens.light");
    ASSERT_FALSE(dark.isNull() || light.isNull());
    EXPECT_LT(qGray(dark.pixel(2, 2)), 60);
    EXPECT_GT(qGray(light.pixel(2, 2)), 200);
}

} // namespace
