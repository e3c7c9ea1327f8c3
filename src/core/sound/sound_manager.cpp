/*
 * Plays one looping music track and one-shot effects, with on/off switches kept in KeyValue. The
 * functions share a single SoundPlayer component, which they fetch with player(). Music moves
 * between volumes by fades that replace one another, and a change of track parks the new clip in
 * nextTrack until the old one has faded out.
 */
#include "core/sound/sound_manager.h"

#include "core/storage/key_value.h"
#include "core/tween/tween_manager.h"
#include "core/tween/ui_kit_tween.h"
#include "core/util/persistent_component.h"
#include "platform/base/main_loop.h"

#include <map>

namespace {

constexpr std::string_view SOUND_STATE = "st_sound";
constexpr std::string_view MUSIC_STATE = "st_music";
constexpr float FADE_SECONDS = 0.5F;
constexpr float TRACK_CHANGE_SECONDS = 0.2F;

struct SoundPlayer : Component {
    void onCreated() override {
        musicSource->setLoop(true);
        Audio::setOneShotsEnabled(isSoundOn);
    }

    void onDestroyed() override { musicSource->stop(); }

    UTweenAction fadeTo(float volume, float duration) const {
        return UiKitTween::AudioVolumeAction.createAction(duration, musicSource, volume);
    }

    /// Runs the fade in place of any other.
    Task<void> run(const UTweenAction& fade) {
        UTweenManager& tween = UTweenManager::of(*this);
        return tween.replaceActionsAndWait(this, UiKitTween::AudioVolumeAction.field(), fade);
    }

    void takeNextTrack() {
        // Emptied as it is used, since both the end of a fade-out and fadeMusicAsync() call this
        // and the track must be taken only once.
        if (nextTrack) {
            musicSource->setClip(*std::exchange(nextTrack, std::nullopt));
            turnOnMusic();
        }
    }

    void turnOnMusic() {
        // With music off a new clip is set but not started; setMusicOn(true) comes here to start
        // it.
        if (isMusicOn && !musicSource->isPlaying() && !musicSource->clip().empty()) {
            musicSource->play();
        }
    }

    const Ref<AudioSource> musicSource = makeRef<AudioSource>();
    /// The track that waits for the current one to fade out.
    std::optional<std::string> nextTrack;
    // The level that fades return to, not the source's current one: pausing fades to 0 and leaves
    // this alone.
    float musicVolume = 1;
    bool isMusicOn = KeyValue::readInt(MUSIC_STATE, 1) > 0;
    bool isSoundOn = KeyValue::readInt(SOUND_STATE, 1) > 0;
    SignalVoid signalOnSoundChanged;
    /// Seconds since the start, by clip.
    std::map<std::string, double> lastPlayed;
};

SoundPlayer& player() {
    return persistentComponent<SoundPlayer>("[SoundManager]");
}

} // namespace

namespace SoundManager {

void onLaunch() {
    player();
}

bool isMusicOn() {
    return player().isMusicOn;
}

void setMusicOn(bool isOn) {
    // The flag changes before turnOnMusic(), which tests it. Setting the same value again writes
    // nothing.
    if (std::exchange(player().isMusicOn, isOn) == isOn) {
        return;
    }
    KeyValue::writeBool(MUSIC_STATE, isOn);
    if (isOn) {
        player().turnOnMusic();
    } else {
        player().musicSource->stop();
    }
}

bool isSoundOn() {
    return player().isSoundOn;
}

void setSoundOn(bool isOn) {
    if (std::exchange(player().isSoundOn, isOn) == isOn) {
        return;
    }
    KeyValue::writeBool(SOUND_STATE, isOn);
    Audio::setOneShotsEnabled(isOn);
    // Signalled last, so that listeners already find the new state.
    signalOnSoundChanged().Invoke();
}

SignalVoid& signalOnSoundChanged() {
    return player().signalOnSoundChanged;
}

void playBackgroundMusic(std::string_view clip) {
    SoundPlayer& self = player();
    if (clip == currentBackgroundMusic()) {
        // Dropped before fadeMusicAsync(), which would otherwise switch to it: asking for B and
        // then for A again while A is still fading out just brings A back up.
        self.nextTrack.reset();
        fadeMusicAsync(self.musicVolume, FADE_SECONDS);
        return;
    }
    self.nextTrack = clip;
    const UTweenAction fadeIn = self.fadeTo(self.musicVolume, TRACK_CHANGE_SECONDS);
    // Swaps the clip once the old one is silent and then fades in, so a change with a fade-out
    // takes 0.2 + 0.2 = 0.4 seconds.
    const UTweenAction change =
        UTweenAction::CallFunc([&self] { self.takeNextTrack(); }).then(fadeIn);
    if (self.isMusicOn && !currentBackgroundMusic().empty()) {
        self.run(self.fadeTo(0, TRACK_CHANGE_SECONDS).then(change));
    } else {
        // With music off or no clip there is nothing to fade out, so the swap comes first and the
        // fade-in starts from 0.
        self.musicSource->setVolume(0);
        self.run(change);
    }
}

void pauseBackgroundMusic() {
    // The source is silenced, not stopped, so the track runs on.
    fadeMusicAsync(0, FADE_SECONDS);
}

void resumeBackgroundMusic() {
    if (isMusicOn()) {
        fadeMusicAsync(backgroundMusicVolume(), FADE_SECONDS);
    }
}

const std::string& currentBackgroundMusic() {
    return player().musicSource->clip();
}

bool isBackgroundMusicPlaying() {
    return player().musicSource->isPlaying();
}

float backgroundMusicVolume() {
    return player().musicVolume;
}

void setBackgroundMusicVolume(float volume) {
    player().musicVolume = volume;
    fadeMusicAsync(volume, FADE_SECONDS);
}

Task<void> fadeMusicAsync(float volume, float duration) {
    player().takeNextTrack(); // The fade that it was waiting for is about to be cut off.
    return player().run(player().fadeTo(volume, duration));
}

void playEffect(std::string_view clip) {
    if (isSoundOn()) {
        Audio::playOneShot(clip);
    }
}

bool playEffectOnce(std::string_view clip, int milliseconds) {
    if (!isSoundOn() || clip.empty()) {
        return false;
    }
    double& lastTime = player().lastPlayed[std::string(clip)];
    // With 200 ms, a repeat after 0.15 s is refused and one after 0.25 s plays. Refused calls do
    // not move the time forward, and direct calls of playEffect() are not counted.
    if (MainLoop::time() - lastTime <= milliseconds * 0.001) {
        return false;
    }
    lastTime = MainLoop::time();
    playEffect(clip);
    return true;
}

} // namespace SoundManager
