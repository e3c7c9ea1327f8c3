#pragma once

#include "platform/render/atlas.h"

#include <array>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

/// The GL textures that carry out the atlas's plan, and those drawn on the graphics card, which it
/// does not plan.
class AtlasTextures {
public:
    AtlasTextures() = default;
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;
    ~AtlasTextures();

    /// Decodes and sends what has claimed room since the last call; of what may be late, only a
    /// frame's share of what is ready, a large picture in bands over several frames.
    void catchUp(Atlas& atlas);
    /// Sends the late pictures up to that one among them, however many frames' share that is.
    void awaitLate(Atlas& atlas, uint32_t lateNumber);
    void bind(int texture, int page = 0) const;
    /// The GL texture by the atlas's number, and for the shared pages by the page, each a texture
    /// of its own; and the memory that its storage takes.
    unsigned nameOf(int texture, int page = 0) const;
    size_t bytesOf(int texture, int page = 0) const;
    /// What a texture's storage takes, every level of every page, its sides rounded up to whole
    /// tiles as a software renderer lays them out.
    static size_t storageBytes(int width, int height, int pages, int levels);
    /// What the textures alone that wait for a picture of their size take.
    size_t spareBytes() const;

    /// A texture to draw into, by its number below `AtlasPlace::SHARED`.
    int makeDrawn(int width, int height);
    unsigned drawnTexture(int texture) const;
    void deleteDrawn(int texture);

private:
    struct LateUpload {
        Atlas::Upload upload;
        /// Empty until it is being prepared.
        std::future<std::vector<Image>> levels;
        /// In place of `levels`, for a texture alone whose pixels are kept packed: read by the
        /// workers a band at a time, the next while this one is sent, so that the whole picture
        /// never waits in memory.
        std::shared_ptr<PictureRows> rows;
        std::future<std::vector<uint8_t>> band;
        /// Once it is being sent: its pixels, and the rows of the largest level sent so far.
        std::vector<Image> ready;
        int rowsSent = 0;
    };

    void startOver();
    /// Keeps a texture alone that has been given back for a frame or two, for the next picture of
    /// its size: a plan that starts over claims again at once what is still shown, such as the
    /// loading screen, which would otherwise lie in memory twice while the old one is freed.
    void keepSpare(int texture);
    /// Deletes the spares that no picture waiting to be sent, due or late, has the size of: the
    /// large pictures of a scene that a loading screen gives back would otherwise lie beside its
    /// own picture as that is made, which is when the game's memory is at its highest. Whether it
    /// deleted any.
    bool dropUnwantedSpares(const Atlas& atlas, const std::vector<Atlas::Upload>& due);
    /// The name of a spare texture of that size, now no longer spare, or 0.
    unsigned takeSpare(int width, int height);
    /// Deletes the spares that have waited long enough; whether there were any.
    bool dropOldSpares();
    /// Makes the pages that the plan has begun and that have no texture yet: a page is made once,
    /// as large as it will be, and never copied.
    void beginPages(int pages);
    /// At a start-over, keeps the first pages for the plan to fill again, and deletes the rest;
    /// whether it deleted any.
    bool keepPages(int pages);
    /// Decodes and sends the pictures that this frame is the first to show, which it waits for.
    void sendDue(const std::vector<Atlas::Upload>& due);
    /// Has the next few late pictures decoded in the background.
    void prepareAhead(const Atlas& atlas);
    bool isNextLateReady(const Atlas& atlas) const;
    /// Sends about that many pixels of the next late picture, or all of it; returns how many.
    int sendNextLate(Atlas& atlas, int pixels);
    /// The same for one read a band at a time; a band that does not fit in `pixels` waits for the
    /// next frame, which begins with it, and what is left of the frame's share counts as sent.
    int sendNextBand(Atlas& atlas, int pixels);
    void send(const Atlas::Upload& upload, const std::vector<Image>& levels);
    /// Rows `first` to `last` of the largest level, and what they cover of the smaller ones.
    void sendRows(const Atlas::Upload& upload, const std::vector<Image>& levels, int first,
                  int last);
    /// Rows `first` to `last` of a texture alone.
    void sendBand(const Atlas::Upload& upload, int first, int last, const uint8_t* pixels);
    /// Makes a texture alone as its first rows are sent, and binds the texture.
    void bindForRows(const Atlas::Upload& upload, int first);

    struct Drawn {
        unsigned name = 0;
        size_t bytes = 0;
    };
    /// By the atlas's texture numbers, with the bytes of their storage.
    std::vector<unsigned> textures_{0};
    std::vector<size_t> bytes_{0};
    std::vector<std::array<int, 2>> sides_{{0, 0}};
    struct Spare {
        unsigned name;
        int width, height;
        int keptUntil;
    };
    std::vector<Spare> spares_;
    /// Counts the calls of `catchUp`, a frame each.
    int frame_ = 0;
    std::unordered_map<int, Drawn> drawn_;
    std::deque<LateUpload> late_;
    /// The shared pages' textures by page.
    std::vector<unsigned> pages_;
    uint32_t generation_ = 0;
};
