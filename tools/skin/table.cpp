/*
 * Parses the table of colours, styles and entries. Table::read joins lines into statements,
 * expands the braces of a series, splits the result into words and files it by its first word.
 * Layers keep their options as plain text; Style::apply fills in the parameters when a style is
 * used, and get and take hand the options out.
 */
#include "table.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

namespace skin {
namespace {

using Words = std::vector<std::string>;

struct Statement {
    // The line is where the statement starts, for error messages.
    std::string text;
    int line;
};

// An indented line continues the one before it.
std::vector<Statement> read_statements(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw Error(path + ": cannot be read");
    std::vector<Statement> statements;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        const auto start = line.find_first_not_of(" \t\r");
        // Blank lines and comments are skipped even inside a continued statement. A # after other
        // text is kept.
        if (start == std::string::npos || line[start] == '#') continue;
        if (start > 0 && !statements.empty()) {
            // The indentation is appended too, and keeps the words of both lines apart.
            statements.back().text += line;
        } else {
            statements.push_back({line, number});
        }
    }
    return statements;
}

Words split_words(const std::string& text) {
    // The last word is the one being built. Blanks outside quotes close it, and a run of blanks
    // closes it once.
    Words words(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            // A quote that opens a word is short for text=. Within a word, as in name="a b", it
            // just protects the blanks.
            if (!quoted && words.back().empty()) words.back() = "text=";
            quoted = !quoted;
        } else if (quoted && text[i] == '\\' && i + 1 < text.size()) {
            words.back() += text[++i] == 'n' ? '\n' : text[i];
        } else if (quoted || !std::isspace(static_cast<unsigned char>(text[i]))) {
            words.back() += text[i];
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (quoted) throw Error("a quote is not closed");
    if (words.back().empty()) words.pop_back();
    return words;
}

// A word without a value is a switch.
void add_option(Options& options, const std::string& word) {
    const auto equals = word.find('=');
    // Splits at the first equals sign, so a value may hold more of them. A repeated key keeps its
    // last value.
    options[word.substr(0, equals)] = equals == std::string::npos ? "1" : word.substr(equals + 1);
}

// A lone bar starts a new layer, whose first word is its kind and the rest its options. The result
// has at least one layer, which Style::apply and write_sound rely on.
std::vector<Layer> parse_layers(Words::const_iterator word, Words::const_iterator end) {
    std::vector<Layer> layers(1);
    for (; word != end; ++word) {
        if (*word == "|") {
            layers.emplace_back();
        } else if (layers.back().kind.empty()) {
            layers.back().kind = *word;
        } else {
            add_option(layers.back().options, *word);
        }
    }
    return layers;
}

Style parse_style(const Words& words) {
    // Words 0 and 1 are the keyword and the name; read has checked that there are three. In "style
    // button ink=red = rect fill=$ink", ink=red is a default and rect is the only layer.
    const auto equals = std::find(words.begin() + 2, words.end(), "=");
    if (equals == words.end()) throw Error("a style needs \" = \" before its layers");
    Style style{.layers = parse_layers(equals + 1, words.end()), .is_icon = words[0] == "icon"};
    std::for_each(words.begin() + 2, equals, [&](const auto& word) { add_option(style.defaults, word); });
    return style;
}

// "0..4", "a,b" or, where the items hold commas, "a|b".
Words series_items(const std::string& list) {
    int first = 0, last = 0;
    if (std::sscanf(list.c_str(), "%d..%d", &first, &last) != 2) {
        // Commas inside parentheses do not separate items, as split keeps those together.
        return split(list, list.find('|') == std::string::npos ? ',' : '|');
    }
    Words items;
    for (int n = first; n <= last; ++n) items.push_back(std::to_string(n));
    return items;
}

std::string between_braces(const std::string& text, size_t open) {
    const auto close = text.find('}', open);
    if (close == std::string::npos) throw Error("a brace is not closed");
    return text.substr(open + 1, close - open - 1);
}

std::string series_member(std::string text, const Words& names, size_t index) {
    for (size_t open; (open = text.find('{')) != std::string::npos;) {
        const auto list = between_braces(text, open);
        // Empty braces repeat the member's own name. Other lists are read in step with the names,
        // so their lengths must match.
        const auto items = list.empty() ? names : series_items(list);
        if (items.size() != names.size()) {
            throw Error("{" + list + "} should have " + std::to_string(names.size()) + " items");
        }
        text.replace(open, list.size() + 2, items[index]);
    }
    return text;
}

// The first braces set the names and the number of members: "key_{a,b} 40 rect text={}" becomes
// two statements, with the texts a and b. This runs before the words are split, so braces within
// quotes are expanded too.
Words expand_series(const std::string& text) {
    const auto open = text.find('{');
    if (open == std::string::npos) return {text};
    const auto names = series_items(between_braces(text, open));
    Words members;
    for (size_t i = 0; i < names.size(); ++i) members.push_back(series_member(text, names, i));
    return members;
}

std::string fill_in(const std::string& text, const Options& values, std::set<std::string>& used) {
    std::string result;
    size_t done = 0;
    for (size_t dollar; (dollar = text.find('$', done)) != std::string::npos;) {
        result += text.substr(done, dollar - done);
        // A name runs over lowercase letters and underscores: with size=10, "$size/2" becomes
        // "10/2". At the end of the text the search finds nothing, and min turns that into the
        // length.
        done = std::min(text.find_first_not_of("abcdefghijklmnopqrstuvwxyz_", dollar + 1), text.size());
        const auto name = text.substr(dollar + 1, done - dollar - 1);
        used.insert(name);
        // A name without a value leaves nothing behind, and the painter drops options that end up
        // empty.
        if (const auto found = values.find(name); found != values.end()) result += found->second;
    }
    return result + text.substr(done);
}

}  // namespace

std::string Layer::get(const std::string& key, const std::string& otherwise) const {
    const auto found = options.find(key);
    return found == options.end() ? otherwise : found->second;
}

// Removing the option is what lets callers report leftovers as unknown. A second take of the same
// key gives the default.
std::string Layer::take(const std::string& key, const std::string& otherwise) {
    auto value = get(key, otherwise);
    options.erase(key);
    return value;
}

std::vector<Layer> Style::apply(const Options& given) const {
    auto values = given;
    // insert leaves existing keys alone, so given values win over the defaults.
    values.insert(defaults.begin(), defaults.end());
    std::set<std::string> used;
    // Fills in a copy, since the style in the table is used again with other values.
    auto result = layers;
    for (auto& layer : result) {
        layer.kind = fill_in(layer.kind, values, used);
        for (auto& [key, value] : layer.options) value = fill_in(value, values, used);
    }
    for (const auto& [key, value] : values) {
        // A value that no layer refers to is set on the first layer and replaces the option it has
        // there. This lets a caller override, say, a fill that the style does not name as a
        // parameter.
        if (!used.contains(key)) result.front().options[key] = value;
    }
    return result;
}

void Table::read(const std::string& path) {
    // Holds until the next "in" statement, and starts empty for every file.
    std::string folder;
    for (const auto& statement : read_statements(path)) {
        const auto origin = path + ":" + std::to_string(statement.line);
        try {
            for (const auto& text : expand_series(statement.text)) {
                const auto words = split_words(text);
                if (words.size() == 2 && words[0] == "in") {
                    folder = words[1] == "." ? "" : words[1] + (words[1].ends_with('/') ? "" : "/");
                } else if (words.size() < 3) {
                    throw Error("expected a name, a size and a style");
                } else if (words[0] == "color") {
                    // A later colour replaces an earlier one of the same name, whereas a second
                    // style of one name is an error.
                    colors[words[1]] = words[2];
                } else if (words[0] == "style" || words[0] == "icon") {
                    if (!styles.emplace(words[1], parse_style(words)).second) {
                        throw Error("there already is a style " + words[1]);
                    }
                } else {
                    entries.push_back(
                        {folder + words[0], words[1], parse_layers(words.begin() + 2, words.end()), origin});
                }
            }
        } catch (const Error& error) {
            // Puts the file and line in front of the message. Entries keep the same origin.
            throw Error(origin + ": " + error.what());
        }
    }
}

std::vector<std::string> split(const std::string& text, char separator) {
    Words parts(1);
    int depth = 0;
    for (const char c : text) {
        // Separators count only outside parentheses: "f(1,2),3" splits at commas into "f(1,2)" and
        // "3". Empty parts are kept, so the result has at least one.
        depth += (c == '(') - (c == ')');
        if (c == separator && depth == 0) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

}  // namespace skin
