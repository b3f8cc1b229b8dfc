// The values the resource unpacking shares with the tool that packs "internal/data/zelvo.app": the
// six-character marker hidden in the packed archive and the built-in piece of the archive's
// password. The piece is a setting so that another package can use its own; main thread only.
#pragma once

#include <string>

class UnpackSettings {
public:
    static constexpr const char* kMarker = "Zv#pK9";
    static constexpr std::size_t kMarkerLength = 6;
    // The marker starts at one of the byte positions 0 to kMarkerPositions - 1.
    static constexpr std::size_t kMarkerPositions = 20000;

    static constexpr const char* kDefaultPasswordPiece = "Qv7#mLz2@Rk9!tPw";
    static constexpr std::size_t kPasswordPieceLength = 16;

    // 16 printable ASCII characters; anything else is refused with a log line and the piece stays.
    static bool setPasswordPiece(const std::string& piece);
    static std::string passwordPiece();

    static void resetToDefaults();
};
