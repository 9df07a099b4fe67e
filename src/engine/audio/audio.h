// Music and sound effects. With no sound card it stays silent and works all the same. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Audio {
public:
    static Audio& instance();
    Audio();
    ~Audio();

    void playMusic(const std::string& file, bool loop);
    void stopMusic(bool unload = false);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;

    // Answers an id for stopEffect; 0 when the file cannot be played.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Told the full path of every effect that starts, heard or not.
    void setEffectObserver(std::function<void(const std::string&)> observer);

    // 0 to 1.
    void setMusicVolume(float volume);
    float getMusicVolume() const;
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
