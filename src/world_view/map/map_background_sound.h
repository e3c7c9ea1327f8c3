#pragma once

#include "platform/scene/component.h"

class AudioSource;

/// Loops the map's ambient sounds, named by the setting `sounds`, while sound effects are on.
class MapBackgroundSound : public Component {
private:
    void configure(const Attributes& attributes) override;
    void onEnabled() override;
    void onDisabled() override;
    void setPlaying(bool isPlaying);

    std::vector<std::string> sounds_;
    std::vector<Ref<AudioSource>> sources_;
    bool isPlaying_ = false;
};
