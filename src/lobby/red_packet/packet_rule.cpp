#include "lobby/red_packet/packet_rule.h"

#include <algorithm>
#include <limits>

#include "core/store/ids.h"
#include "core/tools/tools.h"
#include "engine/base/text.h"

namespace hall {

namespace {

// From a yuan upwards the hundredths are dropped. A negative amount, which only a faulty table holds, keeps its sign.
std::string amount_text(int fen) {
    constexpr int most = std::numeric_limits<int>::max();
    if (fen < 0) return "-" + amount_text(fen < -most ? most : -fen);
    const int yuan = fen / 100, tenths = fen % 100 / 10, hundredths = fen % 10;
    if (yuan == 0 && hundredths != 0) return format("0.%d%d元", tenths, hundredths);
    if (yuan != 0 && tenths == 0) return format("%d元", yuan);
    return format("%d.%d元", yuan, tenths);
}

}  // namespace

std::string red_packet_rule(const std::string& pattern, std::span<const struct_packet_item> items) {
    std::string odds = "{REDCOUT}种红包必得到其一，概率{REDPROP}%", amounts;
    for (const auto& item : items) {
        if (item.kind != room_bit::red_packet_first && item.kind != room_bit::red_packet_second) continue;
        const int count = std::clamp(item.count, 0, static_cast<int>(item.red.size()));
        if (item.kind == room_bit::red_packet_second) {
            odds = class_tools::string_replace_key_with_integer(odds, "{REDCOUT}", count);
            odds = class_tools::string_replace_key_with_integer(odds, "{REDPROP}", count == 0 ? 0 : 100 / count);
        }
        amounts += item.name + ":";
        for (int i = 0; i < count; ++i) amounts += amount_text(item.red[i]) + (i + 1 < count ? "、" : ";");
    }
    const auto rule = class_tools::string_replace_key(pattern, "{RULE1}", odds);
    return class_tools::string_replace_key(rule, "{RULE2}", amounts);
}

}  // namespace hall
