// Makes the client's pictures, fonts, animations and sounds from tables. See docs/skin.md.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "animation.h"
#include "font.h"
#include "painter.h"
#include "sheet.h"
#include "sound.h"

namespace skin {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

constexpr const char* usage =
    "usage: skin draw STYLES TABLE FOLDER [SHEET.png [FILTER]]\n"
    "       skin claim LIST [TABLE FOLDER]...\n"
    "draw   makes a table's files in FOLDER, and a contact sheet of those whose name contains FILTER\n"
    "claim  fails when two lines name one file; deletes what LIST holds and no line names any more\n";

Table read_with_styles(const std::string& styles, const std::string& path) {
    // A directory is listed in no particular order, so the style files are sorted to be read alike
    // on each machine. The table itself comes last, after all styles.
    std::vector<fs::path> files(fs::directory_iterator(styles), {});
    std::ranges::sort(files);
    Table table;
    for (const auto& file : files) table.read(file);
    table.read(path);
    return table;
}

// Returns what a contact sheet shows of the file.
std::optional<Image> make_file(const Table& table, const Entry& entry, const fs::path& path) {
    // The extension decides first. The kind "data" is tested before the JSON extensions, or such
    // an entry would be written as an animation.
    const auto type = path.extension();
    if (type == ".png" || type == ".jpg") {
        auto picture = paint_picture(table, entry.layers, Box{}.resized(entry.size));
        picture.save(path);
        return picture;
    }
    if (type == ".fnt") return write_font(table, entry, path);
    if (type == ".mp3") {
        write_sound(entry, path);
    } else if (entry.layers.front().kind == "data") {
        write_data(entry, path);
    } else if (type == ".ExportJson" || type == ".json") {
        return write_animation(table, entry, path);
    } else {
        throw Error("unknown kind of file");
    }
    return std::nullopt;
}

// Runs job for each index below count and returns when all are done, since the jthreads join as
// the vector is destroyed. The job must not let an exception out, as that would end the program;
// draw catches them inside.
template <class Job>
void in_parallel(size_t count, Job job) {
    constexpr size_t most_workers = 4, jobs_per_worker = 8;
    // Workers fetch the next index from this counter, so each index goes to one worker and a slow
    // job doesn't hold up the others. It is declared before the threads in order to outlive them.
    std::atomic<size_t> next = 0;
    std::vector<std::jthread> workers;
    // One worker for each started group of jobs, up to four: 5 jobs get 1, 20 get 3, and 24 or
    // more get 4.
    while (workers.size() < std::min(most_workers, 1 + count / jobs_per_worker)) {
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < count;) job(i);
        });
    }
}

void draw(const Arguments& arguments) {
    auto table = read_with_styles(arguments[1], arguments[2]);
    auto& entries = table.entries;
    const fs::path folder = arguments[3];
    if (arguments.size() > 5) {
        // The filter removes entries before anything is made, so files of other entries are not
        // drawn in this run either.
        std::erase_if(entries, [&](const Entry& entry) { return entry.name.find(arguments[5]) == std::string::npos; });
    }
    // Entry names may contain folders. They are created here, before the workers start to save
    // into them.
    for (const auto& entry : entries) fs::create_directories((folder / entry.name).parent_path());

    // Both vectors have their full size from the start, and a worker touches only the elements of
    // its own index. That needs no lock and keeps the table's order.
    std::vector<std::optional<Image>> images(entries.size());
    std::vector<std::string> errors(entries.size());
    in_parallel(entries.size(), [&](size_t i) {
        try {
            images[i] = make_file(table, entries[i], folder / entries[i].name);
        } catch (const std::exception& error) {
            // An error is noted instead of stopping the run, so one report names all entries that
            // failed. The contact sheet is then not made.
            errors[i] = entries[i].origin + ": " + entries[i].name + ": " + error.what() + "\n";
        }
    });
    std::string report;
    for (const auto& error : errors) report += error;
    if (!report.empty()) throw Error(report);

    if (arguments.size() < 5) return;
    std::vector<Sample> samples;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries without a picture, such as sounds and data, are left out of the sheet.
        if (images[i]) samples.push_back({fs::path(entries[i].name).stem(), std::move(*images[i])});
    }
    contact_sheet(samples).save(arguments[4]);
}

void claim(const Arguments& arguments) {
    std::map<std::string, std::string> origins;
    std::string list, clashes;
    for (size_t i = 2; i < arguments.size(); i += 2) {
        Table table;
        table.read(arguments[i]);
        for (const auto& entry : table.entries) {
            // emplace keeps the entry that is already there, so on a clash known still points to
            // the first line that named the file, and the message can tell both places.
            const auto [known, is_new] = origins.emplace(fs::path(arguments[i + 1]) / entry.name, entry.origin);
            if (!is_new) clashes += entry.origin + ": " + entry.name + " is also named by " + known->second + "\n";
            list += known->first + "\n";
        }
    }
    // Clashes end the command before anything is deleted or the list is rewritten.
    if (!clashes.empty()) throw Error(clashes);
    std::ifstream before(arguments[1]);
    // If the old list holds a.png and b.png and the tables now name only b.png, a.png is deleted.
    // Paths are compared as text. Without an old list the loop does nothing, and a file that is
    // already gone is no error.
    for (std::string path; std::getline(before, path);) {
        if (!origins.contains(path)) fs::remove(path);
    }
    // Written last, so if a removal fails the old list remains and the next run tries again.
    write_file(arguments[1], list);
}

}  // namespace
}  // namespace skin

int main(int argc, char** argv) {
    const skin::Arguments arguments(argv + 1, argv + argc);
    try {
        if (arguments.size() >= 4 && arguments[0] == "draw") {
            skin::draw(arguments);
        } else if (arguments.size() >= 2 && arguments.size() % 2 == 0 && arguments[0] == "claim") {
            skin::claim(arguments);
        } else {
            throw skin::Error(skin::usage);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
