#include "platform/render/kept_pictures.h"

#include "platform/render/decoded_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

/// A picture of painted art: flat colours with a little grain, as a packer meets it.
Image paint(int side, uint8_t shade) {
    Image image(side, side);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = uint8_t(shade + (i / 4 % 97 == 0 ? 1 : 0));
    }
    return image;
}

/// A decode that `make` does, counted in `decodes`.
template <typename Make>
auto counted(int& decodes, Make make) {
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
    EXPECT_EQ(kept.figures().unpackings, 1);
    EXPECT_LT(kept.figures().packedBytes, first.pixels.size() / 4);

    // What failed to decode stays empty, and is not tried again.
    const auto fail = counted(decodes, [] { return Image(); });
    EXPECT_TRUE(kept.get("broken.png", fail).pixels.empty());
    EXPECT_TRUE(kept.get("broken.png", fail).pixels.empty());
    EXPECT_EQ(decodes, 2);
}

TEST(KeptPicturesTest, AShrunkCopyIsTheSameFromTheDecodeAndFromThePackedPixels) {
    KeptPictures kept;
    int decodes = 0;
    // Rows and columns that differ, so that a row read out of its turn would show.
    Image picture(90, 70);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] = uint8_t(i * 7 / 5 + i / 360 * 3);
    }
    const std::string file = picture.encodePng();
    const Image whole = *Image::decode(file);
    const auto decode = [&] {
        ++decodes;
        return decodeRows(file);
    };
    const Image expected = whole.shrunk(68, 53);
    const Image fromDecode = kept.getShrunk("c.png", decode, 68, 53);
    const Image fromPacked = kept.getShrunk("c.png", decode, 68, 53);
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(fromDecode.pixels, expected.pixels);
    EXPECT_EQ(fromPacked.width, 68);
    EXPECT_EQ(fromPacked.height, 53);
    EXPECT_EQ(fromPacked.pixels, expected.pixels);
    EXPECT_EQ(kept.get("c.png", [] { return Image(); }).pixels, whole.pixels)
        << "the whole is kept too";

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
        threads.emplace_back([&] {
            image = kept.get("shared.png", [&] {
                ++decodes;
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

TEST(KeptPicturesTest, OverItsBudgetForgetsWhatWasUnusedLongest) {
    int decodes = 0;
    const auto decoding = [&](uint8_t shade) {
        return counted(decodes, [shade] { return paint(256, shade); });
    };
    KeptPictures probe;
    probe.get("one.png", decoding(1));
    // Room for two pictures, not three.
    KeptPictures kept(probe.figures().packedBytes * 5 / 2);
    decodes = 0;
    kept.get("old.png", decoding(1));
    kept.get("used.png", decoding(2));
    kept.get("old.png", decoding(1));
    kept.get("new.png", decoding(3));
    EXPECT_EQ(decodes, 3);
    kept.get("old.png", decoding(1));
    kept.get("new.png", decoding(3));
    EXPECT_EQ(decodes, 3);
    kept.get("used.png", decoding(2));
    EXPECT_EQ(decodes, 4);
}

} // namespace
