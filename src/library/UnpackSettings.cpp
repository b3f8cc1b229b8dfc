/*
 * Keeps the password piece in one shared string that starts as the built-in default and is
 * replaced only by a well-formed piece.
 */
#include "library/UnpackSettings.h"

#include "engine/base/Log.h"

static_assert(std::char_traits<char>::length(UnpackSettings::kMarker) == UnpackSettings::kMarkerLength);
// resetToDefaults stores the default without the run-time test, so its length is checked at build
// time.
static_assert(std::char_traits<char>::length(UnpackSettings::kDefaultPasswordPiece) ==
              UnpackSettings::kPasswordPieceLength);

namespace {
std::string& current() {
    static std::string piece = UnpackSettings::kDefaultPasswordPiece;
    return piece;
}
}  // namespace

bool UnpackSettings::setPasswordPiece(const std::string& piece) {
    bool printable = piece.size() == kPasswordPieceLength;
    // The space counts as printable; bytes above 0x7e fail whether char is signed or not.
    for (char c : piece) printable = printable && c >= 0x20 && c <= 0x7e;
    if (!printable) {
        engine::log("ZelvoRes: password piece of %zu bytes refused: it must be %zu printable characters", piece.size(),
                    kPasswordPieceLength);
        return false;
    }
    current() = piece;
    return true;
}

std::string UnpackSettings::passwordPiece() { return current(); }

void UnpackSettings::resetToDefaults() { current() = kDefaultPasswordPiece; }
