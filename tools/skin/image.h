// Pixels with a Cairo context on them.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace skin {

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

class Image {
public:
    Image(int width, int height);

    cairo_t* context() const { return m_context.get(); }
    cairo_surface_t* surface() const { return cairo_get_target(context()); }
    int width() const { return cairo_image_surface_get_width(surface()); }
    int height() const { return cairo_image_surface_get_height(surface()); }

    // The smallest area that holds everything drawn.
    Area inked_area() const;
    Image copy(const Area& area) const;
    Image copy() const { return copy({0, 0, width(), height()}); }
    void paint(const Image& other, double x, double y, cairo_operator_t mode = CAIRO_OPERATOR_OVER);

    void blur(double radius);
    void desaturate();

    // As JPEG when the name ends in ".jpg", else as PNG.
    void save(const std::string& path) const;

private:
    std::span<uint32_t> pixels() const;
    void save_jpeg(const std::string& path) const;

    std::unique_ptr<cairo_t, void (*)(cairo_t*)> m_context;
};

void write_file(const std::string& path, const std::string& content);

}  // namespace skin
