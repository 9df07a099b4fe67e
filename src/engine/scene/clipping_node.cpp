/*
 * Draws a node's subtree through a mask that another node supplies by being drawn. Drawing hands
 * the renderer closures for the content and the stencil. Entering, leaving and cleaning up go
 * through the base first and then reach the stencil, but only if it has no parent to do that for
 * it.
 */
#include "engine/scene/clipping_node.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {

namespace {

// The box around everything that a tree can draw.
Rect extent(const Node& node, const Transform& parent) {
    const Transform transform = parent * node.toParent();
    Rect box = transform.apply(node.getLocalBounds());
    for (const auto& child : node.getChildren()) {
        const Rect other = extent(*child, transform);
        const Point corner{std::min(box.x, other.x), std::min(box.y, other.y)};
        // Sizes are taken from the far edges: boxes spanning x 0 to 10 and 5 to 30 join at corner
        // 0 with width 30.
        box = {corner, {std::max(box.right(), other.right()) - corner.x, std::max(box.top(), other.top()) - corner.y}};
    }
    return box;
}

}  // namespace

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = make<ClippingNode>();
    node->setAnchorPoint(anchor::bottom_left);
    node->setStencil(stencil);
    return node;
}

// A stencil that stands in no tree goes on and off stage with this node, so that its actions run.
Node* ClippingNode::ownStencil() const { return m_stencil && !m_stencil->getParent() ? m_stencil.get() : nullptr; }

void ClippingNode::setStencil(Node* stencil) {
    // The old stencil leaves while it is still held; the assignment may drop its last reference.
    if (ownStencil() && m_stencil->isRunning()) m_stencil->onExit();
    m_stencil = stencil;
    if (isRunning() && ownStencil() && !m_stencil->isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (ownStencil() && !m_stencil->isRunning()) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    Node::onExit();
    if (ownStencil() && m_stencil->isRunning()) m_stencil->onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (ownStencil()) m_stencil->cleanup();
}

void ClippingNode::drawTree(Renderer& renderer, const Transform& transform) {
    const auto content = [&] { Node::drawTree(renderer, transform); };
    // With no stencil nothing is masked in, so only the inverted node shows its children.
    if (!m_stencil) return m_inverted ? content() : void();
    const auto stencil = [&] { m_stencil->visit(renderer, transform); };
    const auto masked = [&] { renderer.drawMasked(content, stencil, m_threshold, m_inverted); };
    // Inverted content shows outside the stencil, so the stencil's box cannot bound it.
    m_inverted ? masked() : renderer.drawClipped(extent(*m_stencil, transform), masked);
}

}  // namespace engine
