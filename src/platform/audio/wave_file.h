#pragma once

#include <cstdint>
#include <span>
#include <string>

/// One of the game's own sound files, mapped into memory. It opens at once however long it is, and
/// takes up memory only as it is played.
class WaveFile {
public:
    /// What tools/sound/wave_file.py writes, with 16 bits a sample.
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    explicit WaveFile(const std::string& path);
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;
    ~WaveFile();

    /// Empty when the file cannot be read.
    std::span<uint8_t> samples() const;
    /// Gives back the memory that playing took. The samples stay good.
    void pageOut() const;
    /// The same for the whole pages among these bytes of the samples.
    void pageOut(size_t from, size_t to) const;

private:
    std::span<uint8_t> bytes_;
};
