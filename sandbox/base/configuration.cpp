/*
 * Loads the operator's four JSON documents, lets games and versions be added to them, and packs
 * them into the archives that clients fetch. The documents stay in UTF-8 in memory, and archive
 * converts copies to GBK each time, so changes show in the next archive made. load must have
 * filled the documents before add_game looks for a free port among the rooms.
 */
#include "sandbox/base/configuration.h"

#include <algorithm>
#include <stdexcept>

#include "sandbox/base/tools.h"

namespace sandbox {
namespace {

void fill_web_url(Json::Value& value, const std::string& web_url) {
    constexpr std::string_view placeholder = "$WEB";
    if (value.isString() && value.asString().starts_with(placeholder)) {
        value = web_url + value.asString().substr(placeholder.size());
    }
    for (auto& child : value) fill_web_url(child, web_url);
}

// A long rule may be written as a list of lines. The client joins lines without a blank, so they are joined here.
void complete_room(Json::Value& room, int port) {
    if (!room.isMember("address")) room["address"] = "127.0.0.1";
    if (!room.isMember("port")) room["port"] = port;
    // A rule that is already one text stays as it is. The lines "a = 1" and "b = 2" become "a = 1
    // b = 2 ", with a blank after each.
    if (!room["rule"].isArray()) return;
    std::string rule;
    for (const auto& line : room["rule"]) rule += line.asString() + " ";
    room["rule"] = rule;
}

// Clients read texts as GBK, except the names of rooms and a section's own prop shop.
Json::Value hall_document(const Configuration& config, const std::string& keyword, int area_id) {
    auto document = with_texts(config.hall, to_gbk);
    // Files the section under the client's own keyword and area, replacing whatever hall.json
    // holds there.
    auto& section = document[keyword][std::to_string(area_id)] = with_texts(config.section, to_gbk);
    // Puts the UTF-8 original back over the converted copy, but only if there is one, so that no
    // empty shop is added.
    if (section.isMember("prop_shop")) section["prop_shop"] = config.section["prop_shop"];
    return document;
}

Json::Value game_list_document(const Json::Value& game_list) {
    auto document = with_texts(game_list, to_gbk);
    for (Json::ArrayIndex i = 0; i < game_list["room"].size(); ++i) {
        // The conversion keeps the order of the rooms, so the same index finds the original name.
        document["room"][i]["name"] = game_list["room"][i]["name"];
    }
    return document;
}

}  // namespace

Configuration Configuration::load(const std::string& folder, const std::string& web_url,
                                  const std::vector<int>& room_ports) {
    const auto read = [&](const char* name) {
        auto document = read_json_file(folder + name);
        fill_web_url(document, web_url);
        return document;
    };
    Configuration config;
    config.common = read("common.json");
    config.hall = read("hall.json");
    config.section = read("section.json");
    config.game_list = read("gamelist.json");
    std::size_t next_port = 0;
    // Ports are dealt out in file order, and a room that names its own port still uses up its
    // turn. With more rooms than ports, at() throws std::out_of_range.
    for (auto& room : config.game_list["room"]) complete_room(room, room_ports.at(next_port++));
    return config;
}

// The reference points into game_list, so it must not be kept across a change such as add_game.
const Json::Value& Configuration::room(int game_id, int room_id) const {
    for (const auto& room : game_list["room"]) {
        if (room["gameid"] == game_id && room["roomid"] == room_id) return room;
    }
    return Json::Value::nullSingleton();
}

void Configuration::set_package_version(int id, int version) {
    // A new entry starts without a version, and the loop below sets it along with that of any
    // entry already there.
    if (package(id).isNull()) common["game_version"].append(object({{"id", id}, {"script", true}}));
    for (auto& entry : common["game_version"]) {
        if (entry["id"] == id) entry["version"] = version;
    }
}

// The checks all come before the first change, so a refused description leaves the documents as
// they were. Adding the same id again renews its name and version and gives it one more room, but
// does not repeat the game or its group.
void Configuration::add_game(const Json::Value& description, const std::vector<int>& room_ports) {
    const auto& id = description["id"];
    const auto& name = description["name"];
    if (!id.isInt() || id.asInt() <= 0 || !name.isString() || name.asString().empty()) {
        throw std::runtime_error("needs a positive \"id\" and a \"name\"");
    }
    // A missing version counts as 1, while one of the wrong type is refused.
    const auto& version = description.get("version", 1);
    if (!version.isInt() || version.asInt() <= 0) throw std::runtime_error("\"version\" is a positive whole number");
    if (description.isMember("room") && !description["room"].isObject()) {
        throw std::runtime_error("\"room\" holds members of a room of the game list");
    }
    // With ports 7001 and 7002 and a room already on 7001, this picks 7002.
    const auto port =
        std::ranges::find_if(room_ports, [&](int port) { return find_in(game_list["room"], "port", port).isNull(); });
    if (port == room_ports.end()) throw std::runtime_error("every room port has a room");

    if (find_in(game_list["game"], "id", id).isNull())
        game_list["game"].append(object({{"id", id}, {"name", name}, {"desc", name}}));
    if (find_in(hall["game"], "id", id).isNull()) {
        Json::Value group = object({{"id", id}});
        // The group holds just this game, under the game's own id.
        group["list"].append(id);
        hall["game"].append(group);
    }
    set_package_version(id.asInt(), version.asInt());
    for (auto& entry : common["game_version"]) {
        if (entry["id"] != id) continue;
        entry["name"] = name;
        entry["desc"] = name.asString() + "有新版本了，是否立即升级？";
    }

    int next_id = 1;
    // One above the highest id, so ids 3 and 7 give 8, and an empty list gives 1. Gaps are not
    // filled.
    for (const auto& room : game_list["room"]) next_id = std::max(next_id, room["id"].asInt() + 1);
    auto room = object({{"id", next_id},
                        {"gameid", id},
                        {"roomid", 101},
                        {"name", name},
                        {"mode", 1},
                        {"type", 0},
                        {"limit", 0},
                        {"mingold", 0},
                        {"maxgold", 0},
                        {"tablecount", 20},
                        {"chaircount", 3},
                        {"rule", "base = 100"}});
    // The description overrides the defaults above, but the game id and port are set again after
    // it. A "room" of {"chaircount": 4, "port": 9} gives four chairs on the free port found above.
    // With no "room" there are no names to go through.
    for (const auto& member : description["room"].getMemberNames()) room[member] = description["room"][member];
    room["gameid"] = id;
    room["port"] = *port;
    // The address is added if the description gave none, and a rule given as lines is joined.
    complete_room(room, *port);
    game_list["room"].append(room);
}

// kind_id, keyword and area_id matter only to archive 1, where kind_id names the file inside.
// Every id other than 0 and 1 gets the game list.
std::string Configuration::archive(int id, int kind_id, const std::string& keyword, int area_id) const {
    switch (id) {
        case 0: return zip("1.json", to_text(with_texts(common, to_gbk)));
        case 1: return zip(std::to_string(kind_id) + ".json", to_text(hall_document(*this, keyword, area_id)));
        default: return zip("gamelist.json", to_text(game_list_document(game_list)));
    }
}

}  // namespace sandbox
