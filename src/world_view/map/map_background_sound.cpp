/*
 * Plays a set of looping clips while the component is enabled and sound is on. Enabling, disabling
 * and the sound signal all go through setPlaying, which acts only on a change.
 */
#include "world_view/map/map_background_sound.h"

#include "core/sound/sound_manager.h"
#include "platform/audio/audio.h"
#include "platform/base/strings.h"
#include "platform/ui/widgets.h"

REGISTER_COMPONENT(MapBackgroundSound);

void MapBackgroundSound::configure(const Attributes& attributes) {
    std::string names;
    attributes.read("sounds", names);
    sounds_ = Strings::split(names, ' ');
}

void MapBackgroundSound::onEnabled() {
    SoundManager::signalOnSoundChanged().AddListener(
        this, [this] { setPlaying(SoundManager::isSoundOn()); });
    setPlaying(SoundManager::isSoundOn());
}

void MapBackgroundSound::onDisabled() {
    // Without this, turning the sound on would start the loops of a disabled component.
    SoundManager::signalOnSoundChanged().RemoveListener(this);
    setPlaying(false);
}

void MapBackgroundSound::setPlaying(bool isPlaying) {
    if (std::exchange(isPlaying_, isPlaying) == isPlaying) {
        return;
    }
    // Sources are made at the first start and then reused: with two names, the second start finds
    // 2 < 2 false and adds none.
    while (isPlaying && sources_.size() < sounds_.size()) {
        const auto source = makeRef<AudioSource>();
        source->setClip(sounds_[sources_.size()]);
        source->setLoop(true);
        sources_.push_back(source);
    }
    for (const Ref<AudioSource>& source : sources_) {
        isPlaying ? source->play() : source->stop();
    }
}
