// A node showing a 3D model: a list of named meshes, each with its texture. Nothing 3D is drawn on
// the desktop; the node keeps what a model file says so that callers can load, find and paint meshes.
//
// A model file is text, one statement a line, "#" starts a comment:
//   model 1                 the first statement: the format and its version
//   mesh NAME [TEXTURE]     a mesh and the picture it is painted with, relative to the model's folder
// Mesh names are single words and unique within a model.
#pragma once

#include "engine/scene/Mesh.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class Sprite3D : public Node {
public:
    // A sprite without meshes.
    static Sprite3D* create();
    // The model through Files; null, with a log line naming the file and the fault, when it
    // is missing or malformed.
    static Sprite3D* create(const std::string& modelPath);

    bool init() override { return Node::init(); }
    // Replaces the meshes with the model's; false, and the sprite left as it was, on a bad model.
    bool initWithFile(const std::string& modelPath);

    const std::string& getModelPath() const { return _modelPath; }
    std::size_t getMeshCount() const { return _meshes.size(); }
    Mesh* getMeshByIndex(std::size_t index) const;
    // Null when no mesh has the name.
    Mesh* getMeshByName(const std::string& name) const;

    // Paints every mesh with the texture.
    void setTexture(Texture* texture);
    // The picture through the texture cache; nothing changes when it cannot be loaded.
    void setTexture(const std::string& path);

    std::string describe() const override { return "Sprite3D"; }

    // Reads a model; false with the reason (and the line) in error.
    static bool readModel(const std::string& modelPath, std::vector<RefPtr<Mesh>>& meshes, std::string& error);

private:
    std::string _modelPath;
    std::vector<RefPtr<Mesh>> _meshes;
};

}  // namespace engine
