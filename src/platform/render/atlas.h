#pragma once

#include "platform/base/geometry.h"
#include "platform/render/picture.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

/// The plan of what lies where on the graphics card. Small pictures share pages, each a texture of
/// its own, so that those on a page are drawn in one call; only the pages begun take memory, and
/// they fill one after another, a page begun as the last fills. A large one has a texture to
/// itself, as has one that finds the pages full. Such a texture is given back once its picture has
/// gone unseen for a while and the others need the room, or is let go of as done with; when the
/// plan outgrows its budget all the same, it starts over, and whatever is still shown claims its
/// room again.
///
/// A frame normally waits for the pictures that it is the first to show. Where motion matters more,
/// they may be late: they are decoded in the background, and appear a few frames after.
class Atlas {
public:
    static constexpr int PAGE_SIZE = 1024;
    /// The shared pages that the largest screen may have.
    static constexpr int MOST_PAGES = 12;
    static constexpr int MIP_LEVELS = 3;
    /// Around each picture: one texel at the smallest mip level.
    static constexpr int BORDER = 1 << (MIP_LEVELS - 1);

    /// Pixels that the renderer has yet to send, with their cell: on the shared pages, border
    /// included; alone, the texture, as large as the picture.
    struct Upload {
        int texture;
        int page;
        int x, y, width, height;
        std::shared_ptr<const Picture::Source> source;
        bool mayBeLate;
        /// May be empty.
        std::shared_ptr<const Picture::RowSource> rows;
    };

    static Atlas& instance();

    /// A claim that `isAwaited` is late only where `mayBeLate` lets it, as where a smaller size of
    /// it stands in, and not in the moments that `allowLateness` lets the rest be: for a picture
    /// that is on the screen already.
    AtlasPlace claim(int width, int height, std::shared_ptr<const Picture::Source> source,
                     bool mayBeLate = false,
                     std::shared_ptr<const Picture::RowSource> rows = nullptr,
                     bool isAwaited = false);
    /// Whether a place claimed in this generation still holds, and notes that its picture is
    /// seen. A shared place always holds; one alone, until its picture has long gone unseen. Places
    /// are given back only as a frame begins, so one that holds does so to the frame's end.
    bool keeps(const AtlasPlace& place);
    /// Gives back a place alone as the next frame begins; a shared one stays.
    void letGo(const AtlasPlace& place);
    /// Whether a texture alone has been given back, or belongs to an earlier generation.
    bool isGivenBack(int texture) const;
    /// Whether a picture already shown may be swapped for a larger one of that size: always for one
    /// that shares the pages, and for one alone while the textures alone stay within a budget.
    bool hasRoomToEnlarge(int width, int height) const;
    /// Whether a picture of that size goes on the shared pages while they have room, where its
    /// place stays until the plan starts over.
    static bool sharesPages(int width, int height);
    /// Starts over if the budget is spent, or a screen of that size needs more pages.
    void beginFrame(Vec2 pixelSize);
    /// For when most of what was shown is done with: starts over if the shared pages have
    /// overflowed or hold more than a scene's pictures take, and otherwise gives back every texture
    /// alone that the last frame did not show, and, once the next frame has been drawn, those that
    /// it did not show either.
    void tidy();
    void clear();
    /// Whether the plan started over no more than a moment ago.
    bool hasJustStartedOver() const;

    /// Lets the pictures that are first shown in the next moments be late. Behind a cover, such as
    /// a loading screen, nobody watches them arrive, and they may come in larger shares a frame.
    void allowLateness(bool isCovered = false);
    /// From the next frame on, the pictures first shown are awaited again, whoever let them be
    /// late: for when a cover starts to lift and anything late would be seen arriving.
    void endLateness();
    /// Whether, in the frame being drawn, every late picture is hidden behind a cover.
    bool isCovered() const { return coveredFrame_ == frame_ && uncoveredFrame_ != frame_; }
    /// Late pictures arrive in the order of their claims.
    void noteLateArrival() { ++lateArrivals_; }
    bool hasArrived(const AtlasPlace& place) const { return hasArrived(place.lateNumber); }
    bool hasArrived(uint32_t lateNumber) const { return lateNumber <= lateArrivals_; }

    /// Changes whenever all places become void.
    uint32_t generation() const { return generation_; }
    /// Counts the frames begun.
    int frame() const { return frame_; }
    /// The pages that the screen may have, and those begun so far, which alone take memory.
    int pageCount() const { return int(skylines_.size()); }
    int pagesBegun() const { return pagesBegun_; }
    /// The pages whose textures are kept: those begun, and from the start of a plan as many as
    /// the plan before it began, up to a scene's share, so that the next scene's pictures are
    /// written over pages already made, where new ones would take time and memory to make.
    int pagesHeld() const;
    /// Whether pictures that were let be late have yet to arrive.
    bool isCatchingUp() const { return lateArrivals_ < lateClaims_; }
    /// The frame that last claimed a picture that may be late; before the first, one long past.
    int lastLateClaimFrame() const { return lastLateClaimFrame_; }
    /// Whether pixels wait to be sent: then the screen may change although no quad moved.
    bool hasUploads() const { return !uploads_.empty() || isCatchingUp(); }
    std::vector<Upload> takeUploads();
    /// The textures alone that have been given back since the last call.
    std::vector<int> takeReleases();

private:
    /// A stretch of a page's skyline: below it, from the page's first row, the cells are taken.
    struct Span {
        int x, width, y;
    };
    struct Spot {
        int page, x, y;
    };

    /// The part of an upload that tells where, for a picture of that size.
    Upload findRoom(int width, int height);
    /// Nothing when the pages are full.
    std::optional<Spot> spotFor(int width, int height);
    /// Gives back what has gone unseen longer, the longest first, until the textures alone hold
    /// no more than `kept` pixels.
    void releaseUnseen(int framesUnseen, int64_t kept);
    void release(int texture);

    /// By texture number, less one.
    struct Alone {
        int64_t pixels;
        int lastSeenFrame;
        bool isKept = true;
    };

    /// By page, from the left edge to the right.
    std::vector<std::vector<Span>> skylines_;
    std::vector<Upload> uploads_;
    std::vector<Alone> alone_;
    std::vector<int> releases_;
    std::vector<int> lettingGo_;
    int lastOwnTexture_ = AtlasPlace::SHARED;
    int pagesBegun_ = 0;
    int pagesExpected_ = 0;
    int64_t pixelsAlone_ = 0;
    bool hasOverflowed_ = false;
    int framesSinceClear_ = 0;
    int frame_ = 0;
    /// The frame at whose beginning `tidy` gives back what the frame before it left undrawn.
    int tidiesAgainAtFrame_ = 0;
    int framesOfLateness_ = 0;
    /// The last frame for which a cover let pictures be late, and the last for which a caller whose
    /// pictures are watched did: the frame whose update asked, and whose drawing begins next.
    int coveredFrame_ = -1;
    int uncoveredFrame_ = -1;
    int lastLateClaimFrame_ = INT_MIN / 2;
    uint32_t lateClaims_ = 0;
    uint32_t lateArrivals_ = 0;
    uint32_t generation_ = 1;
};
