// One payment channel in the payment popup's row.
#pragma once

#include <optional>

#include "core/hall.h"
#include "engine/widgets/button.h"

namespace hall {

struct pay_method;

class UIPayItem : public Button {
public:
    static UIPayItem* create() { return make<UIPayItem>(); }
    bool init() override;

    const pay_method& method() const { return *m_method; }
    void set_method(const pay_method& method);
    void set_select(bool selected) { m_ptr_select->setVisible(selected); }
    // The badge that promises extra goods; none hides it.
    void set_extra_percent(std::optional<std::uint32_t> percent);

private:
    const pay_method* m_method = nullptr;
    ImageView *m_ptr_icon = nullptr, *m_ptr_select = nullptr, *m_ptr_badge = nullptr;
    Label *m_ptr_label = nullptr, *m_ptr_percent = nullptr;
};

}  // namespace hall
