// The demo assets the build makes from the manifest, and the generator's answer to a bad manifest.
#include "support/Harness.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"

#include "engine/scene/FontFace.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {

// The meaning of values depends on kind: a picture starts with its width and height, and a sound
// gives its length in seconds. They stay text until a test converts them.
struct Listed {
    std::string kind, path;
    std::vector<std::string> values;
};

// Everything from the first '#' is cut off; without one, find gives npos and substr keeps the
// whole line. A line with fewer than two words left is skipped, so blank lines and pure comments
// make no entry. "picture gfx/a.png 10 20 # note" gives kind picture, path gfx/a.png and the
// values 10 and 20.
std::vector<Listed> manifest() {
    std::ifstream in(std::string(STORYBOOK_SOURCE_DIR) + "/assets/demo/manifest.txt");
    std::vector<Listed> entries;
    for (std::string line; std::getline(in, line);) {
        std::stringstream words(line.substr(0, line.find('#')));
        Listed entry;
        if (!(words >> entry.kind >> entry.path)) continue;
        for (std::string value; words >> value;) entry.values.push_back(value);
        entries.push_back(entry);
    }
    return entries;
}

// Runs the generator; its exit status, with standard error in output.
int generate(const std::string& manifestFile, const std::string& outdir, std::string& output) {
    // The single quotes keep spaces in the two paths from splitting them, so neither path may
    // itself hold a single quote. The redirection is needed because popen reads only standard
    // output.
    std::string command =
        std::string(STORYBOOK_BINARY_DIR) + "/tools/demo_asset_generator '" + manifestFile + "' '" + outdir + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose waits for the generator and returns a wait status, not an exit code. A run ended by a
    // signal has no exit code and gives -1, as a failed popen does, so neither can pass for a
    // plain refusal with 1.
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(DemoAssets, EveryListedAssetIsMadeAsListed) {
    support::Harness harness;  // drains what the test made
    std::vector<Listed> entries = manifest();
    // An unreadable manifest yields an empty list, and the loop below would then pass without
    // checking anything.
    ASSERT_FALSE(entries.empty());
    for (const auto& entry : entries) {
        std::string file = std::string(STORYBOOK_DEMO_ASSETS) + entry.path;
        ASSERT_TRUE(std::filesystem::exists(file)) << entry.path;
        if (entry.kind == "picture") {
            RefPtr<Sprite> sprite = Sprite::create(file);
            ASSERT_TRUE(sprite) << entry.path;
            // at() throws when an entry has too few values, so a short line fails the test instead
            // of reading past the vector.
            Size listed(std::stof(entry.values.at(0)), std::stof(entry.values.at(1)));
            EXPECT_EQ(sprite->getContentSize(), listed) << entry.path;
        } else if (entry.kind == "sound") {
            OggVorbis_File ogg;
            ASSERT_EQ(ov_fopen(file.c_str(), &ogg), 0) << entry.path;
            // The -1 asks for the length of the whole file. The tolerance is about 45
            // microseconds.
            EXPECT_NEAR(ov_time_total(&ogg, -1), std::stod(entry.values.at(0)), 1.0 / 22050) << entry.path;
            // ov_clear also closes the file that ov_fopen opened.
            ov_clear(&ogg);
        } else if (entry.kind == "font") {
            std::string error;
            EXPECT_TRUE(FontFace::load(file, error)) << entry.path << ": " << error;
        } else {
            ADD_FAILURE() << "unknown kind " << entry.kind;
        }
    }
}

TEST(DemoAssets, TheSplashEyeSheetHoldsTwoFramesSideBySide) {
    support::Harness harness;  // drains what the test made
    std::string sheet = std::string(STORYBOOK_DEMO_ASSETS) + "gfx/TazuMata.png";
    RefPtr<SpriteFrame> a = SpriteFrame::create(sheet, Rect(0, 0, 98, 73));
    RefPtr<SpriteFrame> b = SpriteFrame::create(sheet, Rect(98, 0, 98, 73));
    ASSERT_TRUE(a && b);
    // Two frames 98 wide make a sheet 196 wide, so the second frame starts at x = 98 and its
    // middle column is 98 + 49 = 147.
    EXPECT_EQ(a->getTexture()->getContentSize(), Size(196, 73));
    // Each frame is a panel of its own colour.
    Rgba inA = a->getTexture()->getPixel(49, 36), inB = b->getTexture()->getPixel(98 + 49, 36);
    EXPECT_FALSE(inA == inB);
    // Both points lie 5 pixels in from opposite corners of the first frame: 97 - 5 = 92 and 72 - 5
    // = 67. Equal colours there show that one panel fills the frame.
    EXPECT_EQ(a->getTexture()->getPixel(5, 5), a->getTexture()->getPixel(92, 67));
}

TEST(DemoAssets, TheGeneratorRefusesABadManifestNamingTheLineAndWritesNothing) {
    support::TempFolder folder;
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"picture gfx/a.png 10\n", "bad.txt:1: expected 'picture PATH WIDTH HEIGHT [frames N]'"},
        {"# fine\npicture gfx/a.png 10 x\n", "bad.txt:2: width and height"},
        {"picture gfx/a.png 0 10\n", "bad.txt:1: width and height"},
        {"picture gfx/a.gif 10 10\n", "bad.txt:1: a picture must be a .png or .jpg file"},
        {"picture gfx/a.png 10 10 frames 3\n", "bad.txt:1: frames must divide the width 10"},
        {"sound sfx/a.ogg -2\n", "bad.txt:1: the length must be seconds above 0"},
        {"sound sfx/a.wav 2\n", "bad.txt:1: a sound must be an .ogg file"},
        {"picture ../outside.png 4 4\n", "bad.txt:1: the path has an empty, '.' or '..' part"},
        {"picture /tmp/absolute.png 4 4\n", "bad.txt:1: the path must be relative"},
        {"font fonts/a.ttf NoSuchFontAnywhere.ttf\n", "bad.txt:1: no font NoSuchFontAnywhere.ttf"},
        {"picture gfx/a.png 4 4\n\npicture gfx/a.png 4 4\n", "bad.txt:3: gfx/a.png is already listed on line 1"},
        {"widget gfx/a.png\n", "bad.txt:1: unknown kind 'widget'"},
    };
    for (const auto& c : cases) {
        std::string manifestFile = folder.file("bad.txt");
        // A good line after the bad ones is not written either.
        ASSERT_TRUE(support::writeBytes(manifestFile, std::string(c.text) + "sound sfx/good.ogg 1\n"));
        // Made anew for each case because generate appends; text left from an earlier case could
        // satisfy the searches below.
        std::string output;
        EXPECT_EQ(generate(manifestFile, folder.file("out"), output), 1) << c.text;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_NE(output.find("nothing written"), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(folder.file("out/sfx/good.ogg"))) << c.text;
    }
    std::string output;
    // A manifest that does not exist ends with the same status 1 as a bad one, so the message is
    // what tells the two apart.
    EXPECT_EQ(generate(folder.file("no-manifest.txt"), folder.file("out"), output), 1);
    EXPECT_NE(output.find("cannot be read"), std::string::npos) << output;
}
