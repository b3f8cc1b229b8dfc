/*
 * Reads text model files into lists of named meshes and lets callers find and paint those meshes.
 * create makes an empty sprite and hands the path to initWithFile, which has readModel parse into
 * a local list and takes it over only on success. Textures come from the texture cache, and one
 * that fails to load is logged without failing the model.
 */
#include "engine/scene/Sprite3D.h"

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"

#include <set>
#include <sstream>

namespace engine {

namespace {

// The folder part of a path, with its "/", or "" when it has none.
std::string folderOf(const std::string& path) {
    // The slash is kept so a file name can simply be appended: "a/b/c.txt" gives "a/b/".
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

Sprite3D* Sprite3D::create() { return makeAutoreleased<Sprite3D>(); }

Sprite3D* Sprite3D::create(const std::string& modelPath) {
    Sprite3D* sprite = create();
    // The sprite is already autoreleased, so it must not be deleted here when the model is bad.
    if (!sprite->initWithFile(modelPath)) return nullptr;
    return sprite;
}

bool Sprite3D::readModel(const std::string& modelPath, std::vector<RefPtr<Mesh>>& meshes, std::string& error) {
    meshes.clear();
    std::vector<unsigned char> bytes;
    if (!Files::readFile(modelPath, bytes)) {
        error = "cannot read " + modelPath;
        return false;
    }
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    std::string line;
    int number = 0;
    bool headed = false;
    std::set<std::string> names;
    std::vector<RefPtr<Mesh>> read;
    const std::string folder = folderOf(modelPath);
    // Captures the line number by reference, so the message names the line being parsed. It
    // returns false so that a caller can return its result directly.
    auto fault = [&](const std::string& what) {
        error = modelPath + ": line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(text, line)) {
        ++number;
        // The comment is cut before the words are split, so it may follow a statement. A line left
        // blank is skipped below but has already been counted.
        if (std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string statement, name, texture, extra;
        if (!(words >> statement)) continue;
        if (!headed) {
            std::string version;
            if (statement != "model" || !(words >> version) || version != "1" || (words >> extra))
                return fault("expected \"model 1\"");
            headed = true;
            continue;
        }
        if (statement != "mesh") return fault("unknown statement \"" + statement + "\"");
        if (!(words >> name)) return fault("a mesh without a name");
        // The texture is optional. Without one this read fails and leaves the string empty, and
        // the read of a further word then fails too, so the line is accepted.
        words >> texture;
        if (words >> extra) return fault("more than a name and a texture");
        if (!names.insert(name).second) return fault("the mesh \"" + name + "\" is named twice");
        RefPtr<Mesh> mesh = Mesh::create(name);
        if (!texture.empty()) {
            // In "models/ship.txt" the texture "hull.png" becomes "models/hull.png"; an absolute
            // path is used as written.
            std::string path = Files::isAbsolute(texture) ? texture : folder + texture;
            Texture* picture = TextureCache::getInstance()->load(path);
            if (picture) mesh->setTexture(picture);
            else
                log("Sprite3D: %s: the texture %s of the mesh %s cannot be loaded", modelPath.c_str(), path.c_str(),
                    name.c_str());
        }
        read.push_back(mesh);
    }
    if (!headed) {
        error = modelPath + ": not a model (no \"model 1\")";
        return false;
    }
    // The caller's list is filled only after the last line has passed. On a fault it stays empty,
    // as cleared at the start.
    meshes = std::move(read);
    return true;
}

bool Sprite3D::initWithFile(const std::string& modelPath) {
    std::vector<RefPtr<Mesh>> meshes;
    std::string error;
    if (!readModel(modelPath, meshes, error)) {
        log("Sprite3D: %s", error.c_str());
        return false;
    }
    _modelPath = modelPath;
    _meshes = std::move(meshes);
    return true;
}

Mesh* Sprite3D::getMeshByIndex(std::size_t index) const {
    return index < _meshes.size() ? _meshes[index].get() : nullptr;
}

Mesh* Sprite3D::getMeshByName(const std::string& name) const {
    for (const RefPtr<Mesh>& mesh : _meshes)
        if (mesh->getName() == name) return mesh.get();
    return nullptr;
}

void Sprite3D::setTexture(Texture* texture) {
    for (const RefPtr<Mesh>& mesh : _meshes) mesh->setTexture(texture);
}

void Sprite3D::setTexture(const std::string& path) {
    if (Texture* texture = TextureCache::getInstance()->load(path)) setTexture(texture);
}

}  // namespace engine
