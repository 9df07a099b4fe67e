#include "journey/faults/monkey.h"

#include <cxxabi.h>

#include <algorithm>
#include <optional>

#include "engine/base/text.h"
#include "engine/widgets/edit_box.h"

namespace test {

using namespace engine;

namespace {

const std::string texts[] = {"",
                             "0",
                             "1",
                             "-5",
                             "1000",
                             "100003",
                             "123456",
                             "ann",
                             "bob",
                             "13800000001",
                             "abcd1234",
                             "99999999999999999999",
                             "你好",
                             "%s%n%d",
                             "'; --",
                             "../../x",
                             "{SESSION}\\\"",
                             "<b>[1]#12|:&=😀",
                             std::string(300, 'W')};

// Standing ends a hand, and only then may the table be left.
constexpr const char* exits[] = {"close", "return", "btn_leave", "btn_stand", "取消", "稍后再说", "我知道了", "later"};

constexpr double untouched_weight = 4;

std::string class_of(const Node& node) {
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
    return name.get();
}

// Without its digits, so that a counter is not a new control at every tick.
std::string caption_of(const Node& node) {
    std::string text = dynamic_cast<const EditBox*>(&node) ? "" : node.shownText();
    std::erase_if(text, [](char c) { return c >= '0' && c <= '9'; });
    return node.shownPicture() + text;
}

// A point at which a finger meets this widget and no other.
std::optional<Point> way_to(const Widget& widget, std::size_t first_choice = 0) {
    const Rect part = widget.getWorldBounds().intersection({{}, visible_size()});
    if (part.empty()) return {};
    const Point spots[] = {{0.5f, 0.5f}, {0.04f, 0.3f}, {0.96f, 0.7f}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        const Point at = spots[(first_choice + i) % std::size(spots)];
        const Point point{part.x + part.width * at.x, part.y + part.height * at.y};
        if (TouchDispatcher::widgetAt(point) == &widget) return point;
    }
    return {};
}

}  // namespace

void Monkey::collect(Node* node, std::string owner, std::vector<Control>& controls) {
    if (!node || !node->isVisible()) return;
    if (const auto name = class_of(*node); name.starts_with("hall::")) {
        const auto own_name = name.substr(name.rfind(':') + 1);
        m_classes_seen.insert(own_name);
        if (!own_name.starts_with("UIButton")) owner = own_name;
    }
    const auto* widget = dynamic_cast<Widget*>(node);
    if (const auto point = widget && widget->isTouchEnabled() ? way_to(*widget, m_run.below(3)) : std::nullopt) {
        auto name = owner + ' ' + caption_of(*node);
        if (node->getChildren().size() == 1) name += caption_of(*node->getChildren().front());
        controls.push_back({name + format(" %.0f,%.0f", node->getPositionX() / 50, node->getPositionY() / 50), *point});
    }
    for (const auto& child : node->getChildren()) collect(child, owner, controls);
}

std::vector<Monkey::Control> Monkey::looks() {
    std::vector<Control> controls;
    collect(Director::instance().getRunningScene(), "", controls);
    return controls;
}

// A control wears out with use, but more slowly while it leads to untouched ones.
const Monkey::Control& Monkey::choose(const std::vector<Control>& controls) {
    std::vector<double> weights;
    for (const auto& control : controls) {
        const auto touched = m_touched.find(control.name);
        weights.push_back(touched == m_touched.end() ? untouched_weight : 1.0 / (1 + touched->second));
    }
    const bool finds_news = std::ranges::count(weights, untouched_weight) > 1;
    if (const auto last = m_touched.find(m_last_touched); finds_news && last != m_touched.end()) last->second /= 2;
    std::mt19937_64 chance(m_run.bits());
    return controls[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(chance)];
}

Point Monkey::anywhere() {
    const auto [width, height] = visible_size();
    return {m_run.between(0, static_cast<int>(width) - 1), m_run.between(0, static_cast<int>(height) - 1)};
}

void Monkey::heads_for(std::vector<std::string> route) {
    m_route = std::move(route);
    m_route_actions = 15;
}

bool Monkey::follows_route() {
    if (m_route_actions == 0) return false;
    --m_route_actions;
    const auto next =
        std::find_if(m_route.rbegin(), m_route.rend(), [this](auto& what) { return m_player.find(what); });
    if (next == m_route.rend() || m_run.one_in(10)) return false;
    taps({*next, m_player.find(*next)->getWorldBounds().centre()});
    return true;
}

void Monkey::acts() {
    const auto controls = looks();
    if (follows_route()) return;
    const int roll = m_run.between(1, 100);
    if (EditBox::focused() && roll <= 80) {
        const auto& text = m_run.pick(texts);
        note("types " + text.substr(0, 20));
        m_player.type(text);
    } else if (roll <= 2) {
        note("presses back");
        m_player.presses_back();
    } else if (roll <= 6 || controls.empty()) {
        taps({"anywhere", anywhere()});
    } else if (roll <= 14) {
        const auto& from = m_run.pick(controls);
        note("drags " + from.name);
        m_player.drag(from.point, anywhere(), m_run.between(2, 60) / 100.0);
    } else {
        const auto& control = choose(controls);
        ++m_touched[m_last_touched = control.name];
        taps(control);
        if (m_run.one_in(12)) taps(control);
    }
}

bool Monkey::is_home() const {
    return std::ranges::any_of(std::array{"btn_return_1.png", "scene_logon_new/btn_account.png"}, [&](auto* landmark) {
        const auto* widget = dynamic_cast<Widget*>(m_player.find(landmark));
        return widget && way_to(*widget);
    });
}

void Monkey::tries_an_exit() {
    const auto controls = looks();
    if (controls.empty()) return;
    const auto reluctance = [this](const Control& control) {
        const auto is_named = [&](const char* word) { return control.name.find(word) != std::string::npos; };
        const int tries = m_tried_exits[control.name];
        return std::ranges::any_of(exits, is_named) ? tries : 4 + 4 * tries;
    };
    const auto exit = std::ranges::min(controls, {}, reluctance);
    ++m_tried_exits[exit.name];
    taps(exit);
}

void Monkey::taps(const Control& control) {
    note("taps " + control.name);
    m_player.tap_at(control.point);
}

void Monkey::note(const std::string& action) {
    m_actions.push_back(action);
    if (m_actions.size() > 40) m_actions.pop_front();
}

std::string Monkey::last_actions() const {
    std::string lines;
    for (const auto& action : m_actions) lines += action + '\n';
    return lines;
}

}  // namespace test
