/*
 * Turns skeleton JSON into one SkeletonData, checking references as it goes. Sections are read in
 * the order bones, slots, skins, animations, because a slot must name a known bone and a skin a
 * known slot. The results gather in local lists, and the data object is made only when nothing has
 * failed. On a failure the reason goes to _error and the log, and the caller gets null. Missing or
 * unusable numbers are not failures; they take a default.
 */
#include "engine/skeleton/SkeletonJsonReader.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"
#include "engine/services/Files.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

using Json = rapidjson::Value;

// A number that a float can hold; anything else counts as absent.
bool fitsFloat(const Json& value) {
    // Tested on the double before any cast, as narrowing a value beyond the float range is
    // undefined.
    return value.IsNumber() && std::fabs(value.GetDouble()) <= double(std::numeric_limits<float>::max());
}

float numberOf(const Json& object, const char* key, float fallback) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && fitsFloat(found->value) ? float(found->value.GetDouble()) : fallback;
}

std::string textOf(const Json& object, const char* key, const std::string& fallback = "") {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : fallback;
}

// The last key time anywhere in an animation's timelines; false when it nests too deeply.
bool lastTime(const Json& value, int depth, float& last) {
    // This walk recurses even though the parse does not, so the bound protects the stack. The
    // animation's own value is level 1; a value at level 65 is refused.
    if (depth > SkeletonJsonReader::kMaxDepth) return false;
    if (value.IsObject()) {
        for (auto& member : value.GetObject()) {
            // Keys "time" at 0, 0.5 and 1.5 in different timelines give 1.5. A "time" that is not
            // a usable number is walked like any other member, and last never falls below its
            // starting value.
            if (member.name == "time" && fitsFloat(member.value))
                last = std::max(last, float(member.value.GetDouble()));
            else if (!lastTime(member.value, depth + 1, last)) return false;
        }
    } else if (value.IsArray()) {
        for (auto& item : value.GetArray())
            if (!lastTime(item, depth + 1, last)) return false;
    }
    return true;
}

// Other types are stored with an empty path and are not looked up in the atlas.
bool needsPicture(const std::string& type) { return type == "region" || type == "mesh" || type == "linkedmesh"; }

}  // namespace

SkeletonJsonReader::SkeletonJsonReader(SkeletonAttachmentLoader* loader) : _loader(loader) {}

SkeletonJsonReader::~SkeletonJsonReader() { Recorder::add("skeleton", "dispose json-reader"); }

SkeletonData* SkeletonJsonReader::readSkeletonDataFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!Files::readFile(path, bytes)) {
        _error = "cannot read " + path;
        log("SkeletonJsonReader: %s", _error.c_str());
        return nullptr;
    }
    return readSkeletonData(std::string(bytes.begin(), bytes.end()), path);
}

SkeletonData* SkeletonJsonReader::readSkeletonData(const std::string& json, const std::string& path) {
    Recorder::add("skeleton", "read data " + path);
    // Returns false so that readSkin, which yields a bool, can report and leave in one statement;
    // fail does the same for the function itself with a null pointer.
    auto bad = [&](const std::string& what) {
        _error = path + ": " + what;
        log("SkeletonJsonReader: %s", _error.c_str());
        return false;
    };
    auto fail = [&](const std::string& what) -> SkeletonData* {
        bad(what);
        return nullptr;
    };
    // Checked up front because readSkin calls through _loader without a test.
    if (!_loader) return fail("no attachment loader");

    rapidjson::Document document;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (document.HasParseError())
        return fail(std::string("not JSON (") + rapidjson::GetParseError_En(document.GetParseError()) + " at " +
                    std::to_string(document.GetErrorOffset()) + ")");
    if (!document.IsObject()) return fail("the top level is not an object");
    // Read through a const view: a mutable document's member iterators compare ambiguously in C++20.
    const Json& root = document;

    std::vector<SkeletonData::Bone> bones;
    std::vector<SkeletonData::Slot> slots;
    std::vector<std::string> skins;
    std::vector<SkeletonData::Attachment> attachments;
    std::vector<SkeletonData::Animation> animations;
    Size size;

    // Optional: without a "skeleton" object the size stays as constructed and reading goes on.
    if (auto skeleton = root.FindMember("skeleton"); skeleton != root.MemberEnd() && skeleton->value.IsObject())
        size = Size(numberOf(skeleton->value, "width", 0) * _scale, numberOf(skeleton->value, "height", 0) * _scale);

    auto boneList = root.FindMember("bones");
    if (boneList == root.MemberEnd() || !boneList->value.IsArray() || boneList->value.Empty()) return fail("no bones");
    // By name: a skeleton of tens of thousands of bones must not cost a scan for each of them.
    std::unordered_map<std::string, int> boneIndexes;
    auto boneIndex = [&](const std::string& name) {
        auto found = boneIndexes.find(name);
        return found == boneIndexes.end() ? -1 : found->second;
    };
    for (auto& item : boneList->value.GetArray()) {
        if (!item.IsObject()) return fail("a bone that is not an object");
        SkeletonData::Bone bone;
        bone.name = textOf(item, "name");
        if (bone.name.empty()) return fail("a bone without a name");
        // A repeated name would make references by name ambiguous, and emplace would keep the
        // first index.
        if (boneIndex(bone.name) >= 0) return fail("the bone \"" + bone.name + "\" is named twice");
        const std::string parent = textOf(item, "parent");
        if (!parent.empty()) {
            // Only bones already read are found, so a parent's index is below its child's, and a
            // bone cannot be its own parent. With "root" and then "arm" naming "root", arm gets
            // parent 0 and root keeps -1.
            bone.parent = boneIndex(parent);
            if (bone.parent < 0) return fail("the bone \"" + bone.name + "\" has an unknown parent \"" + parent + "\"");
        } else if (!bones.empty()) {
            // Just the first bone may lack a parent, which leaves the skeleton one root.
            return fail("the bone \"" + bone.name + "\" has no parent");
        }
        // Lengths and positions take the scale, angles and factors do not: at 0.5 an x of 40
        // becomes 20 while a rotation of 90 stays 90.
        bone.length = numberOf(item, "length", 0) * _scale;
        bone.x = numberOf(item, "x", 0) * _scale;
        bone.y = numberOf(item, "y", 0) * _scale;
        bone.rotation = numberOf(item, "rotation", 0);
        bone.scaleX = numberOf(item, "scaleX", 1);
        bone.scaleY = numberOf(item, "scaleY", 1);
        // Must come before the push: the size is still this bone's future index, and the name is
        // gone once the bone is moved.
        boneIndexes.emplace(bone.name, int(bones.size()));
        bones.push_back(std::move(bone));
    }

    std::unordered_set<std::string> slotNames;
    if (auto slotList = root.FindMember("slots"); slotList != root.MemberEnd()) {
        if (!slotList->value.IsArray()) return fail("\"slots\" is not an array");
        for (auto& item : slotList->value.GetArray()) {
            if (!item.IsObject()) return fail("a slot that is not an object");
            SkeletonData::Slot slot;
            slot.name = textOf(item, "name");
            if (slot.name.empty()) return fail("a slot without a name");
            const std::string bone = textOf(item, "bone");
            // A missing "bone" reads as "", which no bone can be named, so it is refused here too.
            slot.bone = boneIndex(bone);
            if (slot.bone < 0) return fail("the slot \"" + slot.name + "\" has an unknown bone \"" + bone + "\"");
            slot.attachment = textOf(item, "attachment");
            slotNames.insert(slot.name);
            slots.push_back(std::move(slot));
        }
    }
    auto hasSlot = [&](const std::string& name) { return slotNames.count(name) > 0; };

    // A skin's attachments by slot, then by name.
    auto readSkin = [&](const std::string& skin, const Json& bySlot) -> bool {
        if (!bySlot.IsObject()) return bad("the skin \"" + skin + "\" is malformed");
        skins.push_back(skin);
        for (auto& slot : bySlot.GetObject()) {
            const std::string slotName = slot.name.GetString();
            if (!hasSlot(slotName)) return bad("the skin \"" + skin + "\" names an unknown slot \"" + slotName + "\"");
            if (!slot.value.IsObject()) return bad("the slot \"" + slotName + "\" of a skin is malformed");
            for (auto& entry : slot.value.GetObject()) {
                if (!entry.value.IsObject())
                    return bad("the attachment \"" + std::string(entry.name.GetString()) + "\" is malformed");
                SkeletonData::Attachment attachment;
                attachment.skin = skin;
                attachment.slot = slotName;
                attachment.name = entry.name.GetString();
                // An attachment without a type counts as "region" and so needs a picture.
                attachment.type = textOf(entry.value, "type", "region");
                if (needsPicture(attachment.type)) {
                    // The key in the skin is the last resort: "head" with a "name" of "head-big"
                    // and no "path" looks for "head-big".
                    attachment.path = textOf(entry.value, "path", textOf(entry.value, "name", attachment.name));
                    if (!_loader->findRegion(attachment.path))
                        return bad("the region \"" + attachment.path + "\" is not in the atlas");
                }
                attachment.x = numberOf(entry.value, "x", 0) * _scale;
                attachment.y = numberOf(entry.value, "y", 0) * _scale;
                attachment.width = numberOf(entry.value, "width", 0) * _scale;
                attachment.height = numberOf(entry.value, "height", 0) * _scale;
                attachment.rotation = numberOf(entry.value, "rotation", 0);
                attachments.push_back(std::move(attachment));
            }
        }
        return true;
    };
    if (auto skinList = root.FindMember("skins"); skinList != root.MemberEnd()) {
        // Two layouts are accepted: an array of objects with "name" and "attachments", or an
        // object whose keys are the skin names.
        if (skinList->value.IsArray()) {
            for (auto& item : skinList->value.GetArray()) {
                if (!item.IsObject()) return fail("a skin that is not an object");
                const std::string name = textOf(item, "name");
                if (name.empty()) return fail("a skin without a name");
                auto content = item.FindMember("attachments");
                // Used when "attachments" is absent, so the skin is still listed, with nothing in
                // it.
                Json empty(rapidjson::kObjectType);
                // readSkin has already recorded the reason, so calling fail here would log twice.
                if (!readSkin(name, content == item.MemberEnd() ? empty : content->value)) return nullptr;
            }
        } else if (skinList->value.IsObject()) {
            for (auto& skin : skinList->value.GetObject())
                if (!readSkin(skin.name.GetString(), skin.value)) return nullptr;
        } else {
            return fail("\"skins\" is malformed");
        }
    }

    if (auto animationList = root.FindMember("animations"); animationList != root.MemberEnd()) {
        if (!animationList->value.IsObject()) return fail("\"animations\" is not an object");
        for (auto& entry : animationList->value.GetObject()) {
            SkeletonData::Animation animation;
            animation.name = entry.name.GetString();
            // The duration starts at 0, so an animation without key times gets length 0.
            if (!lastTime(entry.value, 1, animation.duration))
                return fail("the animation \"" + animation.name + "\" nests too deeply");
            animations.push_back(std::move(animation));
        }
    }

    SkeletonData* data = SkeletonData::create();
    data->path = path;
    data->scale = _scale;
    data->size = size;
    data->bones = std::move(bones);
    data->slots = std::move(slots);
    data->skins = std::move(skins);
    data->attachments = std::move(attachments);
    data->animations = std::move(animations);
    // Sharing the loader keeps the atlas alive after this reader is gone.
    data->loader = _loader;
    // Clears a reason left by an earlier failed read with the same reader.
    _error.clear();
    return data;
}

}  // namespace engine
