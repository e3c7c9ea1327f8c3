#pragma once

#include "core/callbacks/signal.h"
#include "platform/base/task.h"

#include <string>
#include <string_view>

/// The game's one music player and the gate for its sound effects, with the player's two saved
/// switches. Clips are named like their files in `content/sounds/`; the empty name is no clip.
namespace SoundManager {

/// Reads the saved switches and applies them; any other call does so too.
void onLaunch();

bool isMusicOn();
void setMusicOn(bool isOn);
bool isSoundOn();
void setSoundOn(bool isOn);
/// Fires when the sounds switch changes.
SignalVoid& signalOnSoundChanged();

/// Fades over to that track, or back in if it is the current one. The last one asked for wins.
void playBackgroundMusic(std::string_view clip);
/// Fades the track out; it runs on silently.
void pauseBackgroundMusic();
void resumeBackgroundMusic();
const std::string& currentBackgroundMusic();
bool isBackgroundMusicPlaying();

/// The volume that the music fades in to.
float backgroundMusicVolume();
void setBackgroundMusicVolume(float volume);
/// Ends when the fade does, or when a newer one cuts it off.
Task<void> fadeMusicAsync(float volume, float duration);

void playEffect(std::string_view clip);
/// Plays the clip unless this has played it within that many milliseconds; tells which.
bool playEffectOnce(std::string_view clip, int milliseconds);

} // namespace SoundManager
