/*
 * Fetches window pixels into memory that the returned image only points at: either the attached
 * shared segment or the last reply kept from the connection. A read tries the segment first,
 * growing it if needed, and turns to the connection for good once a segment can't be had. Both the
 * image and its pixels belong to the reader, so the next read or the reader's end invalidates
 * them.
 */
#include "ImageReader.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <xcb/shm.h>

#include <cstdlib>

namespace platform::testing {

ImageReader::ImageReader(xcb_connection_t* c) : c_(c) {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c_, &xcb_shm_id);
    shmOffered_ = shm && shm->present;
}

ImageReader::~ImageReader() { detach(); }

bool ImageReader::attach(std::size_t bytes) {
    // The segment only grows: after 1920 × 1080 (8,294,400 bytes), a read of 800 × 600 (1,920,000
    // bytes) reuses it.
    if (memory_ && size_ >= bytes) return true;
    detach();
    const int id = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* memory = ::shmat(id, nullptr, 0);
    // shmat reports failure as -1, not as null.
    if (memory == reinterpret_cast<void*>(-1)) {
        ::shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const xcb_shm_seg_t segment = xcb_generate_id(c_);
    // The check waits for the server's answer, so the server has attached or refused before the id
    // is marked for removal below.
    xcb_generic_error_t* error = xcb_request_check(c_, xcb_shm_attach_checked(c_, segment, static_cast<std::uint32_t>(id), 0));
    // Marked for removal now that both ends hold it: it goes when both let go, however the test ends.
    ::shmctl(id, IPC_RMID, nullptr);
    if (error) {
        // A server on another machine, or one that may not open the segment, says so here.
        std::free(error);
        ::shmdt(memory);
        return false;
    }
    memory_ = memory;
    segment_ = segment;
    size_ = bytes;
    return true;
}

void ImageReader::detach() {
    if (!memory_) return;
    // A broken connection can carry no request, but the mapping on this side is still released.
    if (!xcb_connection_has_error(c_)) {
        xcb_shm_detach(c_, segment_);
        xcb_flush(c_);
    }
    ::shmdt(memory_);
    memory_ = nullptr;
    segment_ = 0;
    size_ = 0;
}

const ImageReader::Image* ImageReader::read(xcb_window_t window, int x, int y, int width, int height, bool overConnection) {
    lastShared_ = false;
    // Frees the previous connection pixels even if this read then fails.
    reply_.reset();
    // The protocol carries sizes in 16 bits: a width of 0x10000 would turn into 0 in the cast
    // below.
    if (width <= 0 || height <= 0 || width > 0xffff || height > 0xffff) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const auto x16 = static_cast<std::int16_t>(x), y16 = static_cast<std::int16_t>(y);
    const auto w16 = static_cast<std::uint16_t>(width), h16 = static_cast<std::uint16_t>(height);
    image_ = Image{nullptr, width, height};
    if (!overConnection && shmOffered_ && !shmRefused_) {
        if (attach(bytes)) {
            xcb_generic_error_t* error = nullptr;
            auto* reply = xcb_shm_get_image_reply(
                c_, xcb_shm_get_image(c_, window, x16, y16, w16, h16, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, segment_, 0), &error);
            const bool whole = reply && reply->depth == 24 && reply->size >= bytes;
            std::free(reply);
            std::free(error);
            // A failed read neither falls back nor gives up the segment; only a failed attach does
            // that.
            if (!whole) return nullptr;
            image_.pixels = static_cast<const std::uint32_t*>(memory_);
            lastShared_ = true;
            return &image_;
        }
        // No segment to be had: every read goes over the connection from now on.
        shmRefused_ = true;
    }
    auto* reply = xcb_get_image_reply(c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x16, y16, w16, h16, ~0u), nullptr);
    if (!reply || reply->depth != 24 || static_cast<std::size_t>(xcb_get_image_data_length(reply)) < bytes) {
        std::free(reply);
        return nullptr;
    }
    // The pixels lie inside the reply, so it is kept instead of freed here.
    reply_.reset(reply);
    image_.pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
    return &image_;
}

} // namespace platform::testing
