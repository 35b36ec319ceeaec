#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace platform::testing {

// Reads a window's pixels, as a picture of the desktop needs them: through a shared memory segment
// the server copies into (MIT-SHM) where the server offers one, else over the connection. A whole
// 1920 × 1080 root is 8 MB: over the connection the server queues it into its output buffer, the
// socket carries it and the client copies it out again, where through the segment the server
// writes it once and the test reads it in place. The segment is kept for the next read.
class ImageReader {
public:
    // Reads through `c`, which the caller keeps open while this lives.
    explicit ImageReader(xcb_connection_t* c);
    ~ImageReader();
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;

    // A window's pixels, 32 bits each (xRGB, as the server's 24-bit visuals keep them), rows of
    // `width` pixels one after the other.
    struct Image {
        const std::uint32_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    };

    // The area `width` × `height` at (x, y) of `window`, valid until the next read; none when the
    // window is gone, the area is outside it, or it is not 24 bits deep in 32-bit pixels.
    // `overConnection` reads over the connection even where a segment could be used.
    const Image* read(xcb_window_t window, int x, int y, int width, int height, bool overConnection = false);

    // Whether the last read came through the shared segment.
    bool lastShared() const { return lastShared_; }

private:
    bool attach(std::size_t bytes);
    void detach();

    xcb_connection_t* c_;
    bool shmOffered_ = false;
    bool shmRefused_ = false;
    std::uint32_t segment_ = 0; // the server's name for the segment
    void* memory_ = nullptr;
    std::size_t size_ = 0;
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    // The last reply over the connection, whose pixels the image points into.
    std::unique_ptr<xcb_get_image_reply_t, Free> reply_;
    Image image_;
    bool lastShared_ = false;
};

} // namespace platform::testing
