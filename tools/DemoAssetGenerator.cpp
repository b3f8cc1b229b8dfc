// demo_asset_generator MANIFEST OUTDIR: turns the demo manifest into real pictures, silent sounds and
// fonts under OUTDIR. The build runs it whenever the manifest changes. Every file is written beside
// its target and renamed over it, so a stopped build leaves whole files only.
#include "FontFiles.h"
#include "Manifest.h"
#include "PanelPicture.h"
#include "SilentOgg.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A .part left by a run that was killed is overwritten here. The error_code overload reports a
// failed copy through the return value instead of throwing.
bool copyFile(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) error = ec.message();
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo_asset_generator MANIFEST OUTDIR\n");
        return 2;
    }
    std::string manifest = argv[1];
    fs::path outdir = argv[2];

    std::vector<ManifestEntry> entries;
    std::vector<std::string> errors;
    readManifest(manifest, entries, errors);
    // Fonts are looked up before anything is written, so a missing one is listed together with the
    // manifest's own errors. This loop runs even when readManifest failed, since the lines that
    // passed are in entries anyway.
    for (auto& entry : entries) {
        if (entry.kind != ManifestEntry::Kind::Font) continue;
        std::string found = findMachineFont(entry.source);
        if (found.empty())
            errors.push_back(manifest + ":" + std::to_string(entry.line) + ": no font " + entry.source +
                             " on this machine (looked under /usr/share/fonts and /usr/local/share/fonts)");
        entry.source = found;
    }
    if (!errors.empty()) {
        for (const auto& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, "demo_asset_generator: nothing written\n");
        return 1;
    }

    // A machine without fonts still gets its pictures: drawPanel takes the empty path and leaves
    // the names out.
    std::string nameFont = anyMachineFont();
    if (nameFont.empty())
        std::fprintf(stderr, "demo_asset_generator: no TrueType font here; pictures carry no names\n");

    int pictures = 0, sounds = 0, fonts = 0;
    for (const auto& entry : entries) {
        fs::path target = outdir / entry.path;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        // The temporary sits in the target's folder, so the rename stays within one file system.
        // Its name ends in .part, which is why writePanel also gets entry.path to choose the
        // format from: for a.png the file written is a.png.part.
        std::string temporary = target.string() + ".part";
        std::string error;
        bool ok = false;
        switch (entry.kind) {
            case ManifestEntry::Kind::Picture: {
                Panel panel = drawPanel(entry.path, entry.width, entry.height, entry.frames, nameFont);
                ok = writePanel(temporary, entry.path, panel, error);
                ++pictures;
                break;
            }
            case ManifestEntry::Kind::Sound:
                ok = writeSilentOggFile(temporary, entry.seconds, error);
                ++sounds;
                break;
            case ManifestEntry::Kind::Font:
                ok = copyFile(entry.source, temporary, error);
                ++fonts;
                break;
        }
        if (ok) {
            // Renaming replaces a target from an earlier build in one step, so a reader sees
            // either the old file or the new one.
            fs::rename(temporary, target, ec);
            if (ec) {
                ok = false;
                error = ec.message();
            }
        }
        // The first failure ends the run. Its temporary is removed, while targets renamed earlier
        // stay in place.
        if (!ok) {
            fs::remove(temporary, ec);
            std::fprintf(stderr, "%s:%d: %s: %s\n", manifest.c_str(), entry.line, target.c_str(), error.c_str());
            return 1;
        }
    }
    std::printf("demo assets: %d pictures, %d sounds, %d fonts in %s\n", pictures, sounds, fonts, outdir.c_str());
    return 0;
}
