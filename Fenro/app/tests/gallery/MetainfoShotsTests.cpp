// The screenshots the AppStream metainfo names are shots of the gallery, at the gallery's sizes,
// so `scripts/shots` writes every picture a software centre shows.

#include "FenroShots.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "BuiltPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

TEST(MetainfoShots, EveryScreenshotIsAShotOfTheGalleryAtItsSize) {
    std::ifstream in(std::filesystem::path(fenro::testing::built::installedFiles()) / "app.fenro.Fenro.metainfo.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string metainfo = text.str();
    ASSERT_FALSE(metainfo.empty());

    wendrix::ShotBook book;
    fenro::shots::addAppShots(book);
    std::map<std::string, QSize> sizes;
    for (const auto& shot : book.shots()) sizes.emplace(shot.name, shot.size);

    const std::regex image(R"re(<image type="source" width="(\d+)" height="(\d+)">[^<]*/([^/<]+)\.png</image>)re");
    int count = 0;
    for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), image); it != std::sregex_iterator(); ++it, ++count) {
        const std::string name = (*it)[3];
        SCOPED_TRACE(name);
        const auto found = sizes.find(name);
        ASSERT_NE(found, sizes.end()) << "no shot of that name in the gallery";
        EXPECT_EQ(std::stoi((*it)[1]), found->second.width());
        EXPECT_EQ(std::stoi((*it)[2]), found->second.height());
    }
    // Every image is one of those read above.
    int images = 0;
    for (auto at = metainfo.find("<image"); at != std::string::npos; at = metainfo.find("<image", at + 1)) ++images;
    EXPECT_EQ(count, images);
    EXPECT_GE(count, 1);
}

} // namespace
