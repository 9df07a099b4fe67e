// Shows a picture only through the holes that are added to it as children. It never takes a touch.
#pragma once

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace hall {

class UIClippingNode : public Layout {
public:
    static UIClippingNode* create(Node* picture) { return make<UIClippingNode>(picture); }
    using Layout::init;
    virtual bool init(Node* picture);

    Node* getBaseNode() const { return m_ptr_base_node; }
    Node* getHoleNode() const { return m_ptr_holes_node; }

    using Layout::addChild;
    void addChild(Node* hole) override;
    void setAnchorPoint(Point) override {}
    void setTouchEnabled(bool) override { Layout::setTouchEnabled(false); }
    void setOpacity(std::uint8_t opacity) override;

    RefPtr<Node> m_ptr_base_node, m_ptr_holes_node;
};

}  // namespace hall
