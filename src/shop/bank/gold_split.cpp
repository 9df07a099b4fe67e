#include "shop/bank/gold_split.h"

#include <algorithm>

namespace hall {

namespace {

constexpr int default_step = 10000;

}  // namespace

std::int64_t gold_split::step() const { return m_unit > 0 ? m_unit : default_step; }

int gold_split::bank_percent() const {
    const auto share = static_cast<float>(static_cast<double>(bank()) / static_cast<double>(m_total));
    return static_cast<int>(std::clamp(share, 0.f, 1.f) * 100);
}

void gold_split::set_bank_percent(int percent) {
    // In two parts, as the total times the percentage need not fit.
    m_carried = m_total - (m_total / 100 * percent + m_total % 100 * percent / 100);
    if (m_unit > 0 && percent != 0) m_carried -= m_carried % m_unit;
}

void gold_split::save_step() {
    const auto odd = m_carried % step();
    m_carried -= std::min(odd != 0 ? odd : step(), m_carried);
}

void gold_split::take_to_multiple_of(std::int64_t step) { m_carried += std::min(step - m_carried % step, bank()); }

}  // namespace hall
