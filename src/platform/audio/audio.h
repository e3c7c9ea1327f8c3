#pragma once

#include "platform/base/object.h"

#include <string>
#include <string_view>

/// Sound output. A clip is named like its recipe in `content/sounds/`; the empty name is no clip.
/// Until `open` succeeds, as on a machine with no audio device, everything works but is silent.
namespace Audio {

void open();
void close();

/// Plays a clip once, unless one-shots are switched off. A missing clip is a logged error.
void playOneShot(std::string_view clip, float volume = 1);
/// The switch that silences all one-shots, the widgets' clicks among them.
bool areOneShotsEnabled();
void setOneShotsEnabled(bool enabled);

/// Holds every sound where it is, as while a video plays.
bool isPaused();
void setPaused(bool paused);
/// The engine's own hold while the application is paused, independent of `setPaused`.
void setSuspended(bool suspended);

} // namespace Audio

/// A voice for one clip that can be looped, faded and stopped: music or ambience.
class AudioSource : public Object {
public:
    ~AudioSource() override;

    const std::string& clip() const { return clip_; }
    /// Stops what was playing.
    void setClip(std::string clip);
    bool loop() const { return loop_; }
    /// Takes effect at the next `play`.
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float volume);

    /// Starts the clip from its beginning.
    void play();
    void stop();
    bool isPlaying() const;

private:
    std::string clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool started_ = false;
    int channel_ = -1;
};
