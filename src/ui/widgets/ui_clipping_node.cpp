#include "ui/widgets/ui_clipping_node.h"

#include "engine/scene/clipping_node.h"
#include "engine/scene/sprite.h"

namespace hall {

bool UIClippingNode::init(Node* picture) {
    if (!picture || !Layout::init()) return false;
    const Size size = picture->getSize();
    m_ptr_base_node = picture;
    picture->setAnchorPoint(anchor::bottom_left);
    picture->setPosition({});
    m_ptr_holes_node = Node::create();
    m_ptr_holes_node->setAnchorPoint(anchor::bottom_left);
    m_ptr_holes_node->setSize(size);

    auto* through_holes = ClippingNode::create(m_ptr_holes_node);
    through_holes->setSize(size);
    through_holes->setAlphaThreshold(0.5f);
    through_holes->addChild(picture);
    auto* within_picture = ClippingNode::create(picture);
    within_picture->setSize(size);
    within_picture->addChild(through_holes);

    Layout::addChild(within_picture);
    setSize(size);
    return true;
}

void UIClippingNode::addChild(Node* hole) {
    if (!hole || !m_ptr_holes_node) return;
    hole->setAnchorPoint(anchor::bottom_left);
    m_ptr_holes_node->addChild(hole);
}

void UIClippingNode::setOpacity(std::uint8_t opacity) {
    Layout::setOpacity(opacity);
    if (auto* sprite = dynamic_cast<Sprite*>(m_ptr_base_node.get())) sprite->setOpacity(opacity);
}

}  // namespace hall
