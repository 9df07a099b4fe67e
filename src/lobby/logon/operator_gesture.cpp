#include "lobby/logon/operator_gesture.h"

#include <algorithm>

#include "engine/app/director.h"
#include "ui/kit/layout.h"

namespace hall {
namespace {

constexpr float corner_size = 70;
constexpr int sequence[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};

}  // namespace

bool operator_gesture::init(Callback<> on_complete) {
    m_on_complete = std::move(on_complete);
    const Size screen = visible_size();
    const float half = corner_size / 2;
    int corner = 0;
    for (const Point place : {Point{half, screen.height - half}, {half, half}, {screen.width - half, half}}) {
        const ui::TapHandler count{this, [this, index = corner++] { on_corner(index); }};
        ui::stretch(ui::add_plain_button(this, "common_new/kong.png", place, count, ui::Sound::none),
                    {corner_size, corner_size});
    }
    return true;
}

void operator_gesture::on_corner(int corner) {
    if (m_last_taps.size() == std::size(sequence)) m_last_taps.erase(m_last_taps.begin());
    m_last_taps.push_back(corner);
    if (!std::ranges::equal(m_last_taps, sequence)) return;
    m_last_taps.clear();
    m_on_complete();
}

}  // namespace hall
