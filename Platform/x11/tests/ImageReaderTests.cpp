#include "ImageReader.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using platform::testing::ImageReader;
using platform::testing::XvfbSession;

namespace {

struct Patch {
    int x, y, width, height;
    std::uint32_t colour; // xRGB, as the root's 24-bit visual keeps it
};

// Patches of colour on the root, none touching another: a row read from the wrong place, or a
// picture read with the wrong row width, puts a patch's colour where another or the black root is.
const std::vector<Patch> patches{
    {0, 0, 7, 5, 0xff0000},        {1913, 0, 7, 3, 0x00ff00},     {0, 1077, 9, 3, 0x0000ff},
    {1911, 1071, 9, 9, 0xffff00},  {300, 200, 1, 1, 0x123456},    {301, 201, 50, 2, 0xabcdef},
    {960, 540, 120, 80, 0x808080},
};

std::uint32_t expected(int x, int y) {
    for (const Patch& p : patches)
        if (x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height) return p.colour;
    return 0;
}

class ImageReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        XvfbSession::Options options;
        options.windowManager = false;
        std::string why;
        session_ = XvfbSession::start(options, &why);
        if (!session_) GTEST_SKIP() << why;
        c_ = session_->connect();
        ASSERT_NE(c_, nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const xcb_gcontext_t gc = xcb_generate_id(c_);
        xcb_create_gc(c_, gc, root_, 0, nullptr);
        for (const Patch& p : patches) {
            xcb_change_gc(c_, gc, XCB_GC_FOREGROUND, &p.colour);
            const xcb_rectangle_t r{static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y),
                                    static_cast<std::uint16_t>(p.width), static_cast<std::uint16_t>(p.height)};
            xcb_poly_fill_rectangle(c_, root_, gc, 1, &r);
        }
        xcb_free_gc(c_, gc);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    void TearDown() override {
        if (c_) xcb_disconnect(c_);
    }

    // Where the picture of the area at (x, y) differs from the patches: "x,y" of the first pixel.
    static std::string firstWrong(const ImageReader::Image& image, int x, int y) {
        for (int j = 0; j < image.height; ++j)
            for (int i = 0; i < image.width; ++i)
                if ((image.at(i, j) & 0xffffff) != expected(x + i, y + j))
                    return std::to_string(x + i) + "," + std::to_string(y + j);
        return "";
    }

    std::unique_ptr<XvfbSession> session_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
};

} // namespace

TEST_F(ImageReaderTest, ReadsTheRootThroughTheSegmentAsOverTheConnection) {
    ImageReader reader(c_);
    struct Area {
        int x, y, width, height;
    };
    // The whole root, then smaller areas through the same segment, then a larger one than the
    // last (the segment still the root's size), at offsets that put patches at the areas' edges.
    for (const Area a : {Area{0, 0, 1920, 1080}, Area{300, 200, 2, 2}, Area{290, 195, 70, 10}, Area{1900, 1060, 20, 20},
                         Area{955, 535, 130, 90}, Area{0, 0, 1920, 1080}}) {
        SCOPED_TRACE(std::to_string(a.width) + "x" + std::to_string(a.height) + "+" + std::to_string(a.x) + "+" + std::to_string(a.y));
        const ImageReader::Image* shared = reader.read(root_, a.x, a.y, a.width, a.height);
        ASSERT_NE(shared, nullptr);
        EXPECT_TRUE(reader.lastShared());
        ASSERT_EQ(shared->width, a.width);
        ASSERT_EQ(shared->height, a.height);
        EXPECT_EQ(firstWrong(*shared, a.x, a.y), "");
        const std::vector<std::uint32_t> viaSegment(shared->pixels, shared->pixels + std::size_t(a.width) * a.height);

        const ImageReader::Image* sent = reader.read(root_, a.x, a.y, a.width, a.height, true);
        ASSERT_NE(sent, nullptr);
        EXPECT_FALSE(reader.lastShared());
        // Compared pixel by pixel, the first that differs named (a whole root is two million).
        const auto differ = std::mismatch(viaSegment.begin(), viaSegment.end(), sent->pixels).first - viaSegment.begin();
        EXPECT_EQ(differ, std::ptrdiff_t(viaSegment.size())) << "first differing pixel " << differ % a.width << "," << differ / a.width;
    }
}

TEST_F(ImageReaderTest, RefusesAnAreaOutsideTheWindowAndAWindowThatIsGone) {
    ImageReader reader(c_);
    const xcb_window_t gone = xcb_generate_id(c_);
    for (const bool overConnection : {false, true}) {
        SCOPED_TRACE(overConnection ? "over the connection" : "through the segment");
        EXPECT_EQ(reader.read(root_, 1900, 0, 40, 10, overConnection), nullptr);
        EXPECT_EQ(reader.read(root_, 0, 0, 0, 10, overConnection), nullptr);
        EXPECT_EQ(reader.read(gone, 0, 0, 10, 10, overConnection), nullptr);
        // And reads again after each refusal.
        const ImageReader::Image* image = reader.read(root_, 0, 0, 8, 6, overConnection);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(firstWrong(*image, 0, 0), "");
    }
}
