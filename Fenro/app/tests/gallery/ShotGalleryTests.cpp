// Every shot of the gallery, the kit's and the application's, renders to a picture of its size
// that shows something and asks for no symbol the painter lacks, and no two shots share a name.

#include "FenroShots.h"
#include "WendrixViewShots.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/ViewHarness.h"
#include "wendrix/basics/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

wendrix::ShotBook gallery() {
    wendrix::ShotBook book;
    wendrix::shots::addKitShots(book);
    fenro::shots::addAppShots(book);
    return book;
}

bool oneColour(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != first) return false;
    }
    return true;
}

// The gallery renders in several processes side by side: shard k of them renders every
// kShards-th shot from the k-th on.
constexpr int kShards = 8;

class ShotGalleryShard : public ::testing::TestWithParam<int> {};

TEST(ShotGallery, NoTwoShotsShareAName) {
    const wendrix::ShotBook book = gallery();
    EXPECT_TRUE(book.duplicates().empty());
    EXPECT_GE(book.shots().size(), std::size_t(kShards));
}

// The painter logs a symbol it lacks the first time a view asks for it: the lines of that kind
// written while it is kept, the others passed on to standard error.
class UnknownSymbols {
public:
    UnknownSymbols()
        : previous_(wendrix::Log::setSink([this](std::string_view, std::string_view category, std::string_view line) {
              if (category == "symbols") lines_.emplace_back(line);
              std::fprintf(stderr, "[%.*s] %.*s\n", int(category.size()), category.data(), int(line.size()), line.data());
          })) {}
    ~UnknownSymbols() { wendrix::Log::setSink(previous_); }
    UnknownSymbols(const UnknownSymbols&) = delete;
    UnknownSymbols& operator=(const UnknownSymbols&) = delete;

    // The lines since the last call.
    std::vector<std::string> take() { return std::exchange(lines_, {}); }

private:
    std::vector<std::string> lines_;
    wendrix::Log::Sink previous_;
};

TEST_P(ShotGalleryShard, EveryShotRendersAtItsSizeAndShowsSomething) {
    const wendrix::ShotBook book = gallery();
    const auto& shots = book.shots();
    UnknownSymbols unknown;
    for (std::size_t i = std::size_t(GetParam()); i < shots.size(); i += kShards) {
        const auto& shot = shots[i];
        SCOPED_TRACE(shot.name);
        wendrix::ViewHarness::shared().reset();
        const QImage image = wendrix::ShotBook::render(shot);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), shot.size);
        EXPECT_FALSE(oneColour(image));
        EXPECT_EQ(unknown.take(), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Gallery, ShotGalleryShard, ::testing::Range(0, kShards));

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
