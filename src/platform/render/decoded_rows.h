#pragma once

#include "platform/render/picture.h"

#include <memory>
#include <string>

/// The pixels of PNG or JPEG bytes a row at a time, from the top, as `Image::decode` gives them. A
/// PNG is decoded as its rows are read, so that a large picture need never be whole in memory. One
/// whose rows cannot come in order so (interlaced, with sixteen bits a channel, or with a gamma or
/// colour profile of its own), and a JPEG, are decoded whole first. Nothing if the bytes are
/// neither, or absurdly large.
std::unique_ptr<PictureRows> decodeRows(std::string bytes);
