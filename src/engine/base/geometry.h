// Points, sizes, rectangles and colours. The origin is bottom left.
#pragma once

#include <concepts>
#include <cstdint>

namespace engine {

// Plain values for layout and drawing, compared exactly and without tolerance. A Rect is made of a
// Point and a Size, and a Transform maps points, and rectangles by way of their corners.
// Transforms multiply into one, so that a chain of them can be applied in a single step. The
// number constructors accept integers and floating-point numbers in any mix and convert them to
// float.
template <class T>
concept Number = std::integral<T> || std::floating_point<T>;

struct Point {
    float x = 0, y = 0;

    constexpr Point() = default;
    // Each argument has a type of its own, so {3, 0.5} works. The casts are needed because braces
    // refuse to narrow. Integers beyond 16777216 may be rounded.
    constexpr Point(Number auto x_, Number auto y_) : x(static_cast<float>(x_)), y(static_cast<float>(y_)) {}

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr bool operator==(const Point&) const = default;
};

struct Size {
    float width = 0, height = 0;

    constexpr Size() = default;
    constexpr Size(Number auto w, Number auto h) : width(static_cast<float>(w)), height(static_cast<float>(h)) {}

    constexpr Point centre() const { return {width / 2, height / 2}; }
    // Put as a negation so that a NaN side counts as empty, like a zero or negative one.
    constexpr bool empty() const { return !(width > 0 && height > 0); }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(Point origin, Size size) : x(origin.x), y(origin.y), width(size.width), height(size.height) {}
    constexpr Rect(Number auto x_, Number auto y_, Number auto w, Number auto h) : Rect({x_, y_}, {w, h}) {}

    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }
    constexpr Point centre() const { return origin() + size().centre(); }
    constexpr float right() const { return x + width; }
    constexpr float top() const { return y + height; }
    constexpr bool empty() const { return size().empty(); }
    constexpr bool contains(Point p) const {
        // All four edges belong to the rectangle: one from 0 to 10 contains 10, and so does its
        // neighbour from 10 to 20. An empty one contains nothing, not even its origin.
        return !empty() && p.x >= x && p.x <= right() && p.y >= y && p.y <= top();
    }
    Rect intersection(const Rect& other) const;
    constexpr bool operator==(const Rect&) const = default;
};

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr bool operator==(const Color&) const = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty
struct Transform {
    // The defaults change nothing: each point maps to itself.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& rect) const;  // the box around the result
    // `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const {
        // The inner offset passes through this transform as well. If this doubles and adds 5 and
        // the inner one adds 3, the offset is 2 * 3 + 5 = 11; x = 1 gives 2 + 11 = 13, the same as
        // 4 doubled plus 5.
        const Point origin = apply(Point{inner.tx, inner.ty});
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                origin.x,
                origin.y};
    }
    // A collapsed transform has no inverse: the result maps every point to one that no rectangle contains.
    Transform inverse() const;
    // With no rotation or skew, a rectangle's image is itself a rectangle with level sides, so the
    // box around it is exact. Mirrored and scaled transforms count too.
    constexpr bool upright() const { return b == 0 && c == 0; }
};

namespace anchor {
// Fractions of a size, measured from the bottom left: 0.5 of a width of 80 is 40.
inline constexpr Point centre{0.5, 0.5}, left{0, 0.5}, right{1, 0.5}, top{0.5, 1}, bottom{0.5, 0};
inline constexpr Point bottom_left{0, 0}, bottom_right{1, 0}, top_left{0, 1}, top_right{1, 1};
}  // namespace anchor

}  // namespace engine
