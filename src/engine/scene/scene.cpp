/*
 * Both constructors fill the visible area from its lower-left corner, measured once at
 * construction.
 */
#include "engine/scene/scene.h"

#include "engine/app/director.h"

namespace engine {

Scene::Scene() {
    Node::setAnchorPoint(anchor::bottom_left);
    resize(visible_size());
}

TouchGroup::TouchGroup() {
    Node::setAnchorPoint(anchor::bottom_left);
    resize(visible_size());
}

}  // namespace engine
