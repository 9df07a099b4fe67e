// The tables and style files, parsed. docs/skin.md describes their format.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace skin {

using Error = std::runtime_error;
using Options = std::map<std::string, std::string>;

// A shape, style or emoji with its options. A quoted caption is the option "text".
struct Layer {
    std::string kind;
    Options options;

    bool has(const std::string& key) const { return options.contains(key); }
    std::string get(const std::string& key, const std::string& otherwise = "") const;
    // Removes the option and returns its value.
    std::string take(const std::string& key, const std::string& otherwise = "");
};

struct Style {
    Options defaults;
    std::vector<Layer> layers;
    bool is_icon = false;  // drawn in a square of 100 units, scaled to fit

    // The layers with "$name" filled in. An option that none of them mentions goes to the first.
    std::vector<Layer> apply(const Options& given) const;
};

// One file to make.
struct Entry {
    std::string name;
    std::string size;
    std::vector<Layer> layers;
    std::string origin;  // "table:line"
};

struct Table {
    std::map<std::string, std::string> colors;
    std::map<std::string, Style> styles;
    std::vector<Entry> entries;

    // Adds a file's definitions to those already read.
    void read(const std::string& path);
};

// Splits at each separator outside parentheses.
std::vector<std::string> split(const std::string& text, char separator);

}  // namespace skin
