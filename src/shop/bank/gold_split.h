// The player's plan for dividing their gold between hand and bank. No step changes the total.
#pragma once

#include <cstdint>

#include "core/store/records.h"

namespace hall {

class gold_split {
public:
    gold_split() = default;
    // As a server has confirmed it. A unit of 0 or less means steps of 10,000 and a slider that does not round.
    // A server's nonsense must not make a step overflow: a negative balance counts as none, and balances whose sum
    // cannot be held stop at the largest total.
    gold_split(std::int64_t carried, std::int64_t bank, int unit)
        : m_confirmed(none_below_zero(carried)),
          m_carried(m_confirmed),
          m_total(struct_global_user_data::saturated_sum(m_confirmed, none_below_zero(bank))),
          m_unit(unit) {}

    std::int64_t carried() const { return m_carried; }
    std::int64_t bank() const { return m_total - m_carried; }
    std::int64_t total() const { return m_total; }
    int unit() const { return m_unit; }
    // What the plan takes out of the bank; negative when it saves.
    std::int64_t withdrawal() const { return m_carried - m_confirmed; }
    // Needs a positive total.
    int bank_percent() const;

    // The carried gold is rounded down to the unit, unless nothing is to be left in the bank.
    void set_bank_percent(int percent);
    // These move the carried gold to the next multiple of the step, as far as there is gold.
    void save_step();
    void take_step() { take_to_multiple_of(step()); }
    void take_to_multiple_of(std::int64_t step);
    // The server now has this much in hand; the plan stays.
    void confirm(std::int64_t carried) { m_confirmed = none_below_zero(carried); }
    void reset() { m_carried = m_confirmed; }

private:
    static std::int64_t none_below_zero(std::int64_t gold) { return gold < 0 ? 0 : gold; }
    std::int64_t step() const;

    std::int64_t m_confirmed = 0, m_carried = 0, m_total = 0;
    int m_unit = 0;
};

}  // namespace hall
