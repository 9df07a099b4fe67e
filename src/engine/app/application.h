// What the program built on the engine answers to.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;

    virtual bool onLaunched() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
};

}  // namespace engine
