/*
 * Checks that KeptPictures decodes each picture once, keeps its pixels packed and gives them back
 * whole, shrunk or in rows. Most tests pass a decode that counts its calls, so that a picture
 * decoded again shows in the count even when its pixels are right. The budget tests first measure
 * one packed picture with packedSizeOf() and set their limits in multiples of it. Past the memory
 * budget pictures move to a file in a CacheFolder, and past the whole budget they are forgotten.
 */
#include "platform/render/kept_pictures.h"

#include "platform/base/files.h"
#include "platform/render/decoded_rows.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

/// A picture of painted art: flat colours with a little grain, as a packer meets it.
Image paint(int side, uint8_t shade) {
    Image image(side, side);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // i / 4 is the pixel, so every 97th pixel is one shade brighter in all its channels. The
        // rest is flat and packs small.
        image.pixels[i] = uint8_t(shade + (i / 4 % 97 == 0 ? 1 : 0));
    }
    return image;
}

/// A decode that `make` does, counted in `decodes`.
template <typename Make>
auto counted(int& decodes, Make make) {
    // The counter is held by reference and must outlive the callable, while make is copied. The
    // count is a plain int, so tests that decode on several threads use atomics instead.
    return [&decodes, make] {
        ++decodes;
        return make();
    };
}

TEST(KeptPicturesTest, DecodesAFileOnceAndGivesTheSamePixelsAfter) {
    KeptPictures kept;
    int decodes = 0;
    const auto decode = counted(decodes, [] { return paint(64, 40); });
    const Image first = kept.get("a.png", decode);
    const Image again = kept.get("a.png", decode);
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(again.width, 64);
    EXPECT_EQ(again.pixels, first.pixels);
    // The first get() hands over what it decoded; only the second had to unpack.
    EXPECT_EQ(kept.figures().unpackings, 1);
    EXPECT_LT(kept.figures().packedBytes, first.pixels.size() / 4);

    // What failed to decode stays empty, and is not tried again.
    const auto fail = counted(decodes, [] { return Image(); });
    EXPECT_TRUE(kept.get("broken.png", fail).pixels.empty());
    EXPECT_TRUE(kept.get("broken.png", fail).pixels.empty());
    // One for a.png and one for broken.png, though the latter was asked for twice.
    EXPECT_EQ(decodes, 2);
}

TEST(KeptPicturesTest, AShrunkCopyIsTheSameFromTheDecodeAndFromThePackedPixels) {
    KeptPictures kept;
    int decodes = 0;
    // Rows and columns that differ, so that a row read out of its turn would show.
    Image picture(90, 70);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        // A row is 360 bytes, over which the first term grows by 504 and the second by 3. Each row
        // is thus 507, or 251 modulo 256, above the one before, and no two of the 70 are alike.
        // Without the second term they would repeat every 32 rows.
        picture.pixels[i] = uint8_t(i * 7 / 5 + i / 360 * 3);
    }
    const std::string file = picture.encodePng();
    // What to expect is shrunk from the decoded file, not from the picture above, so both ways
    // start from the same pixels.
    const Image whole = *Image::decode(file);
    const auto decode = [&] {
        ++decodes;
        return decodeRows(file);
    };
    const Image expected = whole.shrunk(68, 53);
    EXPECT_EQ(kept.shrunkRows("c.png", 68, 53), nullptr) << "nothing is decoded to give rows";
    const Image fromDecode = kept.getShrunk("c.png", decode, 68, 53);
    const Image fromPacked = kept.getShrunk("c.png", decode, 68, 53);
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(fromDecode.pixels, expected.pixels);
    EXPECT_EQ(fromPacked.width, 68);
    EXPECT_EQ(fromPacked.height, 53);
    EXPECT_EQ(fromPacked.pixels, expected.pixels);
    // This decode would give an empty image, so the right pixels can only come from what
    // getShrunk() kept.
    EXPECT_EQ(kept.get("c.png", [] { return Image(); }).pixels, whole.pixels)
        << "the whole is kept too";

    // Shrunk as they are read, in bands of any height, and never read past the end.
    const std::unique_ptr<PictureRows> rows = kept.shrunkRows("c.png", 68, 53);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->width(), 68);
    EXPECT_EQ(rows->height(), 53);
    std::vector<uint8_t> read(expected.pixels.size());
    const size_t rowBytes = 68 * Image::CHANNELS;
    // The bands are 1, 7, 13, 19 and then 13, cut down from 25 to end at row 53.
    for (int first = 0, band = 1; first < 53; first += band, band += 6) {
        band = std::min(band, 53 - first);
        ASSERT_TRUE(rows->read(band, read.data() + size_t(first) * rowBytes));
    }
    EXPECT_EQ(read, expected.pixels);
    EXPECT_EQ(decodes, 1);

    // What cannot be read, or breaks as it is read, stays empty and is not tried again.
    const std::string cut = file.substr(0, file.size() / 2);
    for (const std::string& name : {"broken.png", "cut.png"}) {
        SCOPED_TRACE(name);
        decodes = 0;
        for (int i = 0; i < 2; ++i) {
            const Image shrunk = kept.getShrunk(
                name,
                [&] {
                    ++decodes;
                    // Null is a file that gives no rows at all; the cut one gives a reader that
                    // breaks partway.
                    return name == "cut.png" ? decodeRows(cut) : nullptr;
                },
                3, 3);
            EXPECT_TRUE(shrunk.pixels.empty());
        }
        EXPECT_EQ(decodes, 1);
    }
}

TEST(KeptPicturesTest, RowsReadInBandsAreThePixelsKeptAndOnlyWhatWasDecodedHasThem) {
    KeptPictures kept;
    const auto decode = [] {
        Image image(90, 70);
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            image.pixels[i] = uint8_t(i * 7 / 5 + i / 360 * 3);
        }
        return image;
    };
    EXPECT_EQ(kept.rows("r.png"), nullptr) << "nothing is decoded to give rows";
    const Image whole = kept.get("r.png", decode);
    const std::unique_ptr<PictureRows> rows = kept.rows("r.png");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->width(), 90);
    EXPECT_EQ(rows->height(), 70);
    std::vector<uint8_t> read(whole.pixels.size());
    const size_t rowBytes = size_t(90) * Image::CHANNELS;
    // 70 rows are read as 1, 2, 4, 8, 16, 32 and the 7 that remain.
    for (int first = 0, band = 1; first < 70;
         first += band, band = std::min(band * 2, 70 - first)) {
        ASSERT_TRUE(rows->read(band, read.data() + first * rowBytes));
    }
    EXPECT_EQ(read, whole.pixels);
    EXPECT_FALSE(rows->read(1, read.data())) << "past the last row";
}

TEST(KeptPicturesTest, ThreadsAskingAtOnceShareOneDecode) {
    KeptPictures kept;
    std::atomic<int> decodes = 0;
    std::vector<std::thread> threads;
    std::vector<Image> images(6);
    for (Image& image : images) {
        // The capture refers to the element itself, not to the loop's variable. The vector has its
        // full size beforehand and never grows, so each thread writes to an image of its own that
        // stays in place.
        threads.emplace_back([&] {
            image = kept.get("shared.png", [&] {
                ++decodes;
                // Keeps the decode under way long enough for the other threads to ask during it,
                // rather than find it finished.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return paint(32, 90);
            });
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(decodes, 1);
    for (const Image& image : images) {
        EXPECT_EQ(image.pixels, paint(32, 90).pixels);
    }
}

/// A folder of its own for the file of what passes the memory budget, removed with it.
struct CacheFolder {
    CacheFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "kept-XXXXXX";
        // mkdtemp() writes the name it chose over the X's, so it needs a string it may change.
        path = mkdtemp(pattern.data());
    }
    ~CacheFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

size_t packedSizeOf(const Image& picture) {
    // A store that holds nothing else, so its total is the size of this one picture.
    KeptPictures probe;
    probe.get("probe.png", [&] { return picture; });
    return probe.figures().packedBytes;
}

TEST(KeptPicturesTest, OverItsBudgetForgetsWhatWasUnusedLongest) {
    int decodes = 0;
    const auto decoding = [&](uint8_t shade) {
        return counted(decodes, [shade] { return paint(256, shade); });
    };
    const size_t bytes = packedSizeOf(paint(256, 1));
    // Declared before the stores that use it, so it is removed after they are gone.
    const CacheFolder folder;
    // Room for two pictures, not three: all in memory, or one in memory and the rest in the file.
    for (const size_t memoryBudget : {KeptPictures::MEMORY_BUDGET_BYTES, bytes * 3 / 2}) {
        SCOPED_TRACE(memoryBudget);
        KeptPictures kept(bytes * 5 / 2, memoryBudget, folder.path);
        decodes = 0;
        kept.get("old.png", decoding(1));
        kept.get("used.png", decoding(2));
        // Asking again makes used.png the one unused longest, so it is the one to go when new.png
        // passes the budget of two and a half pictures.
        kept.get("old.png", decoding(1));
        kept.get("new.png", decoding(3));
        EXPECT_EQ(decodes, 3);
        EXPECT_EQ(kept.get("old.png", decoding(1)).pixels, paint(256, 1).pixels);
        EXPECT_EQ(kept.get("new.png", decoding(3)).pixels, paint(256, 3).pixels);
        EXPECT_EQ(decodes, 3);
        kept.get("used.png", decoding(2));
        // The fourth decode shows that used.png was forgotten, where the two before it came back
        // without one.
        EXPECT_EQ(decodes, 4);
        EXPECT_LE(kept.figures().packedBytes, bytes * 5 / 2);
    }
}

TEST(KeptPicturesTest, WhatPassesTheMemoryBudgetIsReadBackFromAFileThatLeavesNoTrace) {
    const size_t bytes = packedSizeOf(paint(128, 10));
    const CacheFolder folder;
    KeptPictures kept(KeptPictures::BUDGET_BYTES, bytes * 3 / 2, folder.path);
    int decodes = 0;
    // Four pictures, with room in memory for one and a half, so at least two must go to the file.
    for (uint8_t shade = 10; shade < 50; shade += 10) {
        kept.get(std::to_string(shade) + ".png",
                 counted(decodes, [=] { return paint(128, shade); }));
    }
    EXPECT_LE(kept.figures().bytesInMemory, bytes * 3 / 2);
    // The packed total counts what lies in the file as well as what is in memory.
    EXPECT_GE(kept.figures().packedBytes, bytes * 4);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path)) << "the file has no name";

    // Whole, in rows and shrunk, each from the file, none decoded again.
    const auto never = counted(decodes, [] { return Image(); });
    // Were this decode to run, the pixels would be empty and the count below would pass 4.
    EXPECT_EQ(kept.get("10.png", never).pixels, paint(128, 10).pixels);
    const std::unique_ptr<PictureRows> rows = kept.rows("20.png");
    ASSERT_NE(rows, nullptr);
    std::vector<uint8_t> read(paint(128, 20).pixels.size());
    ASSERT_TRUE(rows->read(128, read.data()));
    EXPECT_EQ(read, paint(128, 20).pixels);
    EXPECT_EQ(kept.getShrunk(
                      "30.png", [] { return nullptr; }, 64, 64)
                  .pixels,
              paint(128, 30).shrunk(64, 64).pixels);
    EXPECT_EQ(decodes, 4);

    // Threads that ask for many at once, as the workers do while pictures move to the file.
    std::atomic<int> sharedDecodes = 0;
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 120; ++i) {
                // 7 and 24 share no factor, so each thread goes through all 24 shades five times,
                // starting at a different one. The same pictures are asked for by several threads
                // while others are moving out.
                const auto shade = uint8_t(100 + (i * 7 + t) % 24);
                const Image image = kept.get("many" + std::to_string(shade), [&, shade] {
                    ++sharedDecodes;
                    return paint(64, shade);
                });
                // Mismatches are added up here and checked once after the threads have joined.
                wrong += image.pixels != paint(64, shade).pixels;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(sharedDecodes, 24);
    EXPECT_EQ(wrong, 0);

    // Where no file can be made, all stays in memory, and nothing is decoded twice either.
    for (const std::string& nowhere : {std::string(), folder.path + "/file/below"}) {
        SCOPED_TRACE(nowhere);
        if (!nowhere.empty()) {
            // Made only now, since the check above needs the folder to be empty.
            std::filesystem::create_directories(folder.path + "/file");
            Files::write(folder.path + "/file/below", "a file, not a folder");
        }
        KeptPictures inMemory(KeptPictures::BUDGET_BYTES, bytes * 3 / 2, nowhere);
        decodes = 0;
        // The first round decodes all four pictures, and the second must find every one of them
        // kept.
        for (int i = 0; i < 2; ++i) {
            for (uint8_t shade = 10; shade < 50; shade += 10) {
                inMemory.get(std::to_string(shade) + ".png",
                             counted(decodes, [=] { return paint(128, shade); }));
            }
        }
        EXPECT_EQ(decodes, 4);
        // Equal totals show that the pictures stay in memory past its budget rather than being
        // dropped.
        EXPECT_EQ(inMemory.figures().bytesInMemory, inMemory.figures().packedBytes);
    }
}

} // namespace
