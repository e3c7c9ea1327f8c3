/*
 * Loads skeletons by name, keeps each loaded one for later calls, and answers lookups in skins and
 * clips. get reads a file's text through SkeletonFiles and hands it to parse, which lets
 * readSkeleton fill a fresh object. Lookups are linear and return pointers into the data, or null
 * when the name is absent.
 */
#include "platform/skeleton/skeleton_data.h"

#include "platform/base/strings.h"
#include "platform/device/resources.h"
#include "platform/skeleton/skeleton_reader.h"

#include <algorithm>
#include <map>

namespace {

constexpr std::string_view FOLDER = "skeletons/";

template <class T>
const T* findNamed(const std::vector<T>& list, std::string_view name) {
    const auto found = std::ranges::find(list, name, &T::name);
    return found == list.end() ? nullptr : &*found;
}

} // namespace

void Skin::add(const Skin& other) {
    for (const SkinAttachment& attachment : other.attachments) {
        add(attachment);
    }
}

void Skin::add(const SkinAttachment& attachment) {
    // Erasing first keeps one attachment per slot and name, so the latest added wins.
    std::erase_if(attachments, [&](const SkinAttachment& old) {
        return old.slot == attachment.slot && old.name == attachment.name;
    });
    attachments.push_back(attachment);
}

const SkinAttachment* Skin::find(int slot, std::string_view attachmentName) const {
    for (const SkinAttachment& attachment : attachments) {
        if (attachment.slot == slot && attachment.name == attachmentName) {
            return &attachment;
        }
    }
    return nullptr;
}

SkeletonData::~SkeletonData() = default;

Ref<SkeletonData> SkeletonData::get(std::string_view name) {
    // Allocated and not freed, so the cached skeletons are not destroyed at exit.
    static auto& loaded = *new std::map<std::string, Ref<SkeletonData>, std::less<>>;
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        // A parse that throws stores nothing, so the next call reads the file again.
        found = loaded.emplace(name, parse(std::string(name), SkeletonFiles::read(name))).first;
    }
    return found->second;
}

bool SkeletonData::exists(std::string_view name) {
    return Resources::exists(SkeletonFiles::resourceOf(name));
}

std::vector<std::string> SkeletonData::names() {
    std::vector<std::string> result;
    for (const char* folder : {"skeletons", "story"}) {
        for (std::string file : Resources::list(folder, SkeletonFiles::EXTENSION)) {
            // The added line break lets a frame line match at the very top. Files with no such
            // line are left out.
            if (Strings::contains("\n" + Resources::readText(file).value_or(""), "\nframe ")) {
                file.resize(file.size() - SkeletonFiles::EXTENSION.size());
                // Turns a resource path back into a name that get accepts: the skeletons folder
                // goes, story stays.
                result.push_back(file.substr(file.starts_with(FOLDER) ? FOLDER.size() : 0));
            }
        }
    }
    return result;
}

Ref<SkeletonData> SkeletonData::parse(std::string name, std::string_view source) {
    const auto data = makeRef<SkeletonData>();
    data->name = std::move(name);
    readSkeleton(source, *data);
    return data;
}

const Skin* SkeletonData::findSkin(std::string_view skinName) const {
    return skinName == defaultSkin.name ? &defaultSkin : findNamed(skins, skinName);
}

const SkeletonClip* SkeletonData::findClip(std::string_view clipName) const {
    return findNamed(clips, clipName);
}
