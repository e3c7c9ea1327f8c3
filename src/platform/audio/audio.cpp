#include "platform/audio/audio.h"

#include "platform/audio/wave_file.h"
#include "platform/base/log.h"
#include "platform/device/resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace {

constexpr int BUFFER_SAMPLES = 1024;
constexpr int CHANNEL_COUNT = 32;
/// The first channels are kept for audio sources, so that a burst of one-shots cannot take them.
constexpr int SOURCE_CHANNELS = 8;
constexpr int ANY_CHANNEL = -1;

bool isOpen = false;
bool oneShotsEnabled = true;
bool pausedByGame = false;
bool suspendedByEngine = false;
std::array<bool, SOURCE_CHANNELS> channelTaken{};

/// A sound file as the mixer knows it.
struct Clip {
    explicit Clip(const std::string& path) : file(path) {
        if (const std::span<uint8_t> samples = file.samples(); !samples.empty()) {
            chunk.reset(Mix_QuickLoad_RAW(samples.data(), Uint32(samples.size())));
        }
    }

    WaveFile file;
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk{nullptr, Mix_FreeChunk};
};

/// Null for a clip that is missing, and for all while there is no device.
std::map<std::string, std::unique_ptr<Clip>, std::less<>> clips;

std::unique_ptr<Clip> loadClip(std::string_view name) {
    const std::optional<std::string> path = Resources::path(fmt::format("sounds/{}.wav", name));
    if (!path) {
        Log::error("[Audio] There is no sound \"{}\"", name);
    }
    return path && isOpen ? std::make_unique<Clip>(*path) : nullptr;
}

Clip* findClip(std::string_view name) {
    auto found = clips.find(name);
    if (found == clips.end()) {
        found = clips.emplace(name, loadClip(name)).first;
    }
    return found->second && found->second->chunk ? found->second.get() : nullptr;
}

/// How far a source's channel has played its clip. The mixer's thread follows it, and gives back
/// the memory of what lies behind as it goes, so that a long loop holds a few seconds of sound
/// rather than all of it, as if it were read from its file.
struct PlayedPart {
    const WaveFile* file = nullptr;
    size_t length = 0;
    size_t position = 0;
    size_t givenBackTo = 0;
};
std::array<PlayedPart, SOURCE_CHANNELS> playedParts;

/// About six seconds of sound.
constexpr size_t GIVE_BACK_EVERY = 1 << 20;

void followPlaying(int /*channel*/, void* /*stream*/, int length, void* data) {
    PlayedPart& part = *static_cast<PlayedPart*>(data);
    // The mixer's format is the files' own, so its bytes are the clip's.
    part.position += size_t(length);
    if (part.position >= part.length) {
        part.file->pageOut(part.givenBackTo, part.length);
        part.position %= part.length;
        part.givenBackTo = 0;
    }
    if (part.position - part.givenBackTo >= GIVE_BACK_EVERY) {
        part.file->pageOut(part.givenBackTo, part.position);
        part.givenBackTo = part.position;
    }
}

void pageOutClip(std::string_view name) {
    if (const auto found = clips.find(name); found != clips.end() && found->second) {
        found->second->file.pageOut();
    }
}

void setChannelVolume(int channel, float volume) {
    Mix_Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void applyPause() {
    if (!isOpen) {
        return;
    }
    if (pausedByGame || suspendedByEngine) {
        Mix_Pause(ANY_CHANNEL);
    } else {
        Mix_Resume(ANY_CHANNEL);
    }
}

} // namespace

void Audio::open() {
    // The files are played as they lie, so it is for SDL to convert to what the device wants.
    constexpr int NO_CHANGE_OF_FORMAT = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(WaveFile::SAMPLE_RATE, AUDIO_S16LSB, WaveFile::CHANNELS, BUFFER_SAMPLES,
                            nullptr, NO_CHANGE_OF_FORMAT) != 0) {
        Log::info("[Audio] No audio device, so the game is silent: {}", SDL_GetError());
        return;
    }
    Mix_AllocateChannels(CHANNEL_COUNT);
    Mix_ReserveChannels(SOURCE_CHANNELS);
    clips.clear();
    isOpen = true;
}

void Audio::close() {
    if (!std::exchange(isOpen, false)) {
        return;
    }
    clips.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::playOneShot(std::string_view clip, float volume) {
    Clip* found = oneShotsEnabled && !clip.empty() ? findClip(clip) : nullptr;
    if (!found || pausedByGame || suspendedByEngine) {
        return;
    }
    if (const int channel = Mix_PlayChannel(ANY_CHANNEL, found->chunk.get(), 0); channel >= 0) {
        setChannelVolume(channel, volume);
    }
}

bool Audio::areOneShotsEnabled() {
    return oneShotsEnabled;
}

void Audio::setOneShotsEnabled(bool enabled) {
    oneShotsEnabled = enabled;
}

bool Audio::isPaused() {
    return pausedByGame;
}

void Audio::setPaused(bool paused) {
    pausedByGame = paused;
    applyPause();
}

void Audio::setSuspended(bool suspended) {
    suspendedByEngine = suspended;
    applyPause();
}

AudioSource::~AudioSource() {
    stop();
}

void AudioSource::setClip(std::string clip) {
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    if (isOpen && channel_ >= 0) {
        setChannelVolume(channel_, volume);
    }
}

void AudioSource::play() {
    stop();
    started_ = !clip_.empty();
    const Clip* found = started_ ? findClip(clip_) : nullptr;
    const auto freeChannel = std::ranges::find(channelTaken, false);
    if (!found || freeChannel == channelTaken.end()) {
        return;
    }
    *freeChannel = true;
    channel_ = int(freeChannel - channelTaken.begin());
    setChannelVolume(channel_, volume_);
    if (const size_t length = found->file.samples().size(); length > GIVE_BACK_EVERY) {
        playedParts[channel_] = {.file = &found->file, .length = length};
        Mix_RegisterEffect(channel_, followPlaying, nullptr, &playedParts[channel_]);
    }
    Mix_PlayChannel(channel_, found->chunk.get(), loop_ ? -1 : 0);
    applyPause();
}

void AudioSource::stop() {
    started_ = false;
    if (channel_ < 0) {
        return;
    }
    if (isOpen) {
        Mix_UnregisterAllEffects(channel_);
        Mix_HaltChannel(channel_);
        pageOutClip(clip_);
    }
    channelTaken[std::exchange(channel_, -1)] = false;
}

bool AudioSource::isPlaying() const {
    // In silence a loop plays for ever, and anything else is over at once.
    return isOpen && channel_ >= 0 ? Mix_Playing(channel_) != 0 : started_ && loop_;
}
