// The rectangle that a layer is drawn in, centred on the origin, and the arithmetic that refers to it.
#pragma once

#include <string>
#include <vector>

namespace skin {

struct Box {
    double width = 0;
    double height = 0;
    int index = 0;  // of the innermost "repeat"

    // Evaluates a formula such as "w/2-10".
    double number(const std::string& formula) const;
    std::vector<double> numbers(const std::string& list) const;
    // A box of the size "120x40", "w-8,h/2" or, for a square, "60".
    Box resized(std::string size) const;
};

}  // namespace skin
