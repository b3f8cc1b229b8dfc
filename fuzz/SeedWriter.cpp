// Writes the fuzz programs' seeds that are files of the system's own making: a store written by the
// key-value store, key files and a scrambled value, zip archives plain and with a password, and
// small pictures and the scripts of the demo assets. Run by the build into <out>/<program>/.
#include "FuzzKit.h"
#include "support/ZipFixture.h"

#include "library/ZelvoUserData.h"

#include "engine/services/KeyValueStore.h"

#include <cstdio>
#include <initializer_list>

using engine::Files;

namespace {

std::string text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += fuzz::kPartSeparator;
        out += parts[i];
    }
    return out;
}

std::string zipBytes(const std::string& scratch, const std::vector<support::ZipEntry>& entries,
                     const std::string& password = "") {
    const std::string path = scratch + "seed.zip";
    if (!support::writeZip(path, entries, password)) return "";
    return text(Files::readBytes(path));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fuzz_seed_writer BUILT-DEMO-ASSETS/ DEMO-SOURCES/ OUT/\n");
        return 2;
    }
    const std::string built = argv[1], sources = argv[2], out = std::string(argv[3]) + "/";
    const std::string scratch = fuzz::scratchFolder();
    bool ok = true;
    auto seed = [&](const std::string& program, const std::string& name, const std::string& bytes) {
        Files::makeFolder(out + program);
        if (bytes.empty() || !fuzz::writeFile(out + program + "/" + name, bytes)) {
            std::fprintf(stderr, "fuzz_seed_writer: %s/%s not written\n", program.c_str(), name.c_str());
            ok = false;
        }
    };

    // Pictures and scripts of the demo assets.
    for (const std::string picture : {"gfx/crystal.png", "gfx/TazuTali.png", "gfx/PreviewScene9.jpg"})
        seed("PictureFuzz", picture.substr(picture.rfind('/') + 1), text(Files::readBytes(built + picture)));
    for (const char* script : {"automatic-reading.txt", "typical-road.txt"})
        seed("PlayerScriptFuzz", script, text(Files::readBytes(sources + script)));

    // A store as the key-value store writes it.
    {
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        store->setBool("assetLoaded", true);
        store->setInt("language", 1);
        store->setFloat("volume", 0.5f);
        store->setString("name", std::string("T\0z\xffu", 5));
        store->flush();
        seed("KeyValueStoreFuzz", "store", text(Files::readBytes(store->getFilePath())));
        engine::KeyValueStore::destroyInstance();
        Files::removeFile(scratch + engine::KeyValueStore::kFileName);
    }

    // Archives: two entries, one stored and one deflated; with a password for the unpacking.
    const std::vector<support::ZipEntry> entries = {
        {"Resources/", "", true},
        {"Resources/a.txt", std::string(120, 'a') + "key bytes", true},
        {"Resources/b.txt", "kunci", false},
    };
    seed("ZipReaderFuzz", "archive.zip", zipBytes(scratch, entries));
    seed("UnpackFuzz", "archive", joined({zipBytes(scratch, entries, "Kunci-9"), "Kunci-9"}));

    // Key files: the key archive cut in two, as the package carries it, then a scrambled value.
    {
        const std::string archive = zipBytes(scratch, {entries[1], entries[2]});
        const std::string first = archive.substr(0, archive.size() / 2), second = archive.substr(archive.size() / 2);
        Files::makeFolder(scratch + "internal/data");
        fuzz::writeFile(scratch + ZelvoUserData::kKeyFileFirst, first);
        fuzz::writeFile(scratch + ZelvoUserData::kKeyFileSecond, second);
        ZelvoUserData::init();
        seed("ScrambledStoreFuzz", "keys", joined({first, second, ZelvoUserData::_EncryptInt(1234)}));
    }
    fuzz::emptyScratch();
    return ok ? 0 : 1;
}
