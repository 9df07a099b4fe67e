// A text drawn twice, in two colours and one pixel apart.
#pragma once

#include "core/hall.h"
#include "engine/widgets/label.h"

namespace hall {

class UILabelOutLine : public Label {
public:
    static UILabelOutLine* create() { return make<UILabelOutLine>(); }
    bool init() override;

    virtual void setTextOutLine(const std::string& text);
    void setFontSizeOutLine(int size);
    void setColorOutLine(Color lower, Color upper);
    void setAnchorPoint(Point anchor) override;

private:
    RefPtr<Label> m_upper;
};

}  // namespace hall
