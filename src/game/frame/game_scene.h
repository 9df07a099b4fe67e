// The scene of a seated player: it hosts the game's script package in a game frame.
#pragma once

#include "core/hall.h"
#include "engine/scene/scene.h"

namespace hall {

class class_game_frame;

class class_game_scene final : public Scene {
public:
    static class_game_scene* create(int game_id);
    explicit class_game_scene(int game_id) : m_game_id(game_id) {}
    bool init() override;
    void cleanup() override;

private:
    int m_game_id;
    WeakRef<class_game_frame> m_frame;
};

}  // namespace hall
