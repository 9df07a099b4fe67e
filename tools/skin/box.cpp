/*
 * Evaluates the arithmetic in table values with a recursive descent parser that computes while it
 * reads. Formula::value goes down through sum, product and factor, one for each level of
 * precedence, and factor enters sum again for brackets and arguments. They share the cursor
 * m_next, which moves only forwards, and text that doesn't fit ends in an Error. Box::number runs
 * one Formula against its own box, which supplies the variables.
 */
#include "box.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "table.h"

namespace skin {
namespace {

// The same pictures come out of every build, so chance is a hash of the repeat index and a seed.
double chance(int index, double seed) {
    // Adding 1 keeps index 0 with seed 0 from hashing to 0, since the steps below turn 0 into 0.
    // The seed loses its sign and fraction, so 3 and -3.7 give the same numbers.
    auto bits = static_cast<uint32_t>(index + 1) * 0x9e3779b9u + static_cast<uint32_t>(std::abs(seed)) * 0x85ebca6bu;
    bits = (bits ^ bits >> 16) * 0x7feb352du;
    bits = (bits ^ bits >> 15) * 0x846ca68bu;
    // Dividing by 2^32 gives a result from 0 up to but not including 1.
    return (bits ^ bits >> 16) / 4294967296.0;
}

// Good for one evaluation. It keeps references to the text and the box, so both must outlive it.
class Formula {
public:
    Formula(const std::string& text, const Box& box) : m_text(text), m_next(text.c_str()), m_box(box) {}

    double value() {
        const double result = sum();
        // Leftover text fails, as in "10px", and so does a division by zero, whose result is not
        // finite.
        if (*m_next || !std::isfinite(result)) fail();
        return result;
    }

private:
    [[noreturn]] void fail() const { throw Error("\"" + m_text + "\" is not a number"); }

    bool accept(char c) {
        if (*m_next != c) return false;
        ++m_next;
        return true;
    }

    // The sign is left for factor to read as part of the next term, so "10-4-3" adds 10, -4 and -3
    // and gives 3.
    double sum() {
        double result = product();
        while (*m_next == '+' || *m_next == '-') result += product();
        return result;
    }

    double product() {
        double result = factor();
        for (;;) {
            if (accept('*')) {
                result *= factor();
            } else if (accept('/')) {
                result /= factor();
            } else if (accept('%')) {
                result = std::fmod(result, factor());
            } else {
                return result;
            }
        }
    }

    double factor() {
        if (accept('+')) return factor();
        if (accept('-')) return -factor();
        // Letters are collected before strtod sees the text, so "inf" and "nan" are rejected as
        // unknown variables instead of being read as numbers.
        std::string name;
        while (*m_next >= 'a' && *m_next <= 'z') name += *m_next++;
        if (accept('(')) return call(name);
        if (!name.empty()) return variable(name);
        char* end = nullptr;
        const double result = std::strtod(m_next, &end);
        if (end == m_next) fail();
        m_next = end;
        return result;
    }

    double variable(const std::string& name) const {
        if (name == "w") return m_box.width;
        if (name == "h") return m_box.height;
        if (name == "m") return std::min(m_box.width, m_box.height);
        if (name == "i") return m_box.index;
        fail();
    }

    double call(const std::string& name) {
        // With one argument b repeats a, so "max(5)" is 5. Plain brackets arrive here with an
        // empty name.
        const double a = sum(), b = accept(',') ? sum() : a;
        if (!accept(')')) fail();
        if (name.empty()) return a;
        if (name == "min") return std::min(a, b);
        if (name == "max") return std::max(a, b);
        if (name == "floor") return std::floor(a);
        if (name == "abs") return std::abs(a);
        // Angles are in degrees: "sin(90)" is 1.
        if (name == "sin") return std::sin(a * std::numbers::pi / 180);
        if (name == "cos") return std::cos(a * std::numbers::pi / 180);
        if (name == "rand") return chance(m_box.index, a);
        fail();
    }

    const std::string& m_text;
    const char* m_next;
    const Box& m_box;
};

}  // namespace

double Box::number(const std::string& formula) const { return Formula(formula, *this).value(); }

std::vector<double> Box::numbers(const std::string& list) const {
    std::vector<double> result;
    for (const auto& formula : split(list, ',')) result.push_back(number(formula));
    return result;
}

Box Box::resized(std::string size) const {
    // Only the first character that is neither digit nor dot can be the separating x, so "120x40"
    // becomes "120,40" while the x in "max(w,9)" is left alone. A single number such as "60" is
    // both front and back, which makes a square.
    const auto times = size.find_first_not_of("0123456789.");
    if (times != std::string::npos && size[times] == 'x') size[times] = ',';
    const auto sides = numbers(size);
    return {sides.front(), sides.back(), index};
}

}  // namespace skin
