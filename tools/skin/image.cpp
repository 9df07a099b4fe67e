/*
 * Holds a Cairo image through its context and works on the pixels directly where Cairo offers no
 * operation. Drawing and copying go through the context, while inked_area, blur, desaturate and
 * save_jpeg reach the memory through pixels(). That flushes Cairo's pending work first, and
 * methods that write must mark the surface dirty afterwards. JPEG data is built in memory and goes
 * out through write_file, PNG through Cairo.
 */
#include "image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

// Needs <cstdio> before it.
#include <jpeglib.h>

#include "table.h"

namespace skin {
namespace {

cairo_t* create_context(int width, int height) {
    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    auto* context = cairo_create(surface);
    // The context keeps its own reference to the surface, so destroying the context later frees
    // both.
    cairo_surface_destroy(surface);
    return context;
}

// A running mean along one row or column. The two pixels beyond `radius` count by its fraction.
void blur_line(uint32_t* first, std::ptrdiff_t count, std::ptrdiff_t step, double radius) {
    const std::ptrdiff_t whole = static_cast<std::ptrdiff_t>(radius), margin = whole + 1;
    // Results overwrite the input, so the line is copied first. The margins repeat the end pixels,
    // which keeps edges from fading.
    std::vector<uint32_t> line(count + 2 * margin);
    for (std::ptrdiff_t i = 0; i < std::ssize(line); ++i)
        line[i] = first[std::clamp(i - margin, std::ptrdiff_t{0}, count - 1) * step];
    // A radius of 1.5 counts three pixels fully and two by half, so the weight is 1/4.
    const float fraction = radius - whole, weight = 1 / (2 * radius + 1);
    for (int channel = 0; channel < 4; ++channel) {
        // Each channel is averaged by itself. Colours are premultiplied by alpha, so transparent
        // pixels add no colour of their own.
        const auto* in = reinterpret_cast<const uint8_t*>(line.data()) + channel;
        auto* out = reinterpret_cast<uint8_t*>(first) + channel;
        int sum = 0;
        for (std::ptrdiff_t i = 1; i < 2 * margin; ++i) sum += in[4 * i];
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            const int ahead = in[4 * (i + 2 * margin)];
            out[4 * i * step] = static_cast<uint8_t>(std::lround((sum + fraction * (in[4 * i] + ahead)) * weight));
            // Moves the window by one pixel: one enters and one leaves, so the cost per pixel does
            // not grow with the radius.
            sum += ahead - in[4 * (i + 1)];
        }
    }
}

}  // namespace

Image::Image(int width, int height) : m_context(create_context(width, height), cairo_destroy) {}

std::span<uint32_t> Image::pixels() const {
    cairo_surface_flush(surface());
    // The pixels are indexed without a stride, which works because ARGB32 rows of four-byte pixels
    // have no padding. The span is valid only as long as the surface.
    return {reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface())), size_t(width()) * height()};
}

Area Image::inked_area() const {
    const auto all = pixels();
    const int columns = width(), rows = height();
    // The limits start inside out. If nothing is drawn, right stays 0 and the area is empty. Right
    // and bottom lie one past the ink: columns 3 to 7 give 8 - 3 = 5.
    int left = columns, top = rows, right = 0, bottom = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (all[y * columns + x] == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    return right == 0 ? Area{} : Area{left, top, right - left, bottom - top};
}

Image Image::copy(const Area& area) const {
    Image result(area.width, area.height);
    // The negative offset brings the area's corner to 0,0. Parts of the area outside this image
    // stay transparent.
    result.paint(*this, -area.x, -area.y);
    return result;
}

void Image::paint(const Image& other, double x, double y, cairo_operator_t mode) {
    auto* cr = context();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, mode);
    cairo_set_source_surface(cr, other.surface(), x, y);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Image::blur(double radius) {
    if (radius <= 0) return;
    auto* first = pixels().data();
    const int columns = width(), rows = height();
    // Two passes with half the radius reach about as far as one with the full radius, but fall off
    // more smoothly.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < rows; ++y) blur_line(first + std::ptrdiff_t{y} * columns, columns, 1, radius / 2);
        for (int x = 0; x < columns; ++x) blur_line(first + x, rows, columns, radius / 2);
    }
    cairo_surface_mark_dirty(surface());
}

void Image::desaturate() {
    for (auto& pixel : pixels()) {
        // The weights add up to 256, so white stays 255. The grey can't exceed the strongest
        // channel and so stays within alpha, as premultiplied pixels require.
        const uint32_t grey = ((pixel >> 16 & 255) * 77 + (pixel >> 8 & 255) * 150 + (pixel & 255) * 29) >> 8;
        pixel = (pixel & 0xff000000) | grey * 0x010101;
    }
    cairo_surface_mark_dirty(surface());
}

void Image::save(const std::string& path) const {
    if (path.ends_with(".jpg")) return save_jpeg(path);
    if (const auto status = cairo_surface_write_to_png(surface(), path.c_str())) {
        throw Error(path + ": " + cairo_status_to_string(status));
    }
}

void Image::save_jpeg(const std::string& path) const {
    jpeg_compress_struct jpeg;
    jpeg_error_mgr errors;
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // The library allocates the buffer and leaves it to the caller, hence the free below. The size
    // is final only after jpeg_finish_compress.
    jpeg_mem_dest(&jpeg, &bytes, &size);
    jpeg.image_width = width();
    jpeg.image_height = height();
    jpeg.input_components = 4;
    // Matches the byte order of ARGB32 on little-endian machines and ignores alpha. It must be set
    // before jpeg_set_defaults, which depends on it.
    jpeg.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 96, true);
    jpeg_start_compress(&jpeg, true);
    for (int y = 0; y < height(); ++y) {
        auto* row = reinterpret_cast<JSAMPROW>(&pixels()[std::size_t(y) * width()]);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    const std::string content(bytes, bytes + size);
    std::free(bytes);
    write_file(path, content);
}

void write_file(const std::string& path, const std::string& content) {
    // Flushing inside the condition brings out errors that would otherwise appear only when the
    // stream closes, unnoticed.
    if (!(std::ofstream(path, std::ios::binary) << content << std::flush)) throw Error(path + ": cannot be written");
}

}  // namespace skin
