/*
 * Turns the text of an XML property list into a tree of Value by recursive descent. parse() makes
 * a Reader, whose document() steps through the optional plist wrapper and hands the one value to
 * value(); that calls dictionary() and array(), which call value() again for what they hold. They
 * share one cursor, _pos, which moves only forward. A step that cannot go on returns false through
 * fail(), which keeps the first error with its line, and callers pass that false straight up.
 * parse() then empties the tree, so a caller gets a whole list or none.
 */
#include "engine/services/PropertyList.h"

#include "engine/services/Files.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

// The pointer aims into this value's own members, so it must not be used after the value is
// destroyed or assigned anew.
const PropertyList::Value* PropertyList::Value::find(const std::string& key) const {
    if (type != Type::Dictionary) return nullptr;
    auto found = members.find(key);
    return found == members.end() ? nullptr : &found->second;
}

namespace {

using Value = PropertyList::Value;
using Type = PropertyList::Type;

// A tag as read: its name, and whether it closes (</x>) or closes itself (<x/>).
struct Tag {
    std::string name;
    bool closing = false;
    // An element that closes itself has no closing tag to look for, so its content must not be
    // read.
    bool empty = false;
};

// One pass over one text: the cursor cannot be set back, so each parse makes a new Reader. The
// text is held by reference and must outlive it.
class Reader {
public:
    explicit Reader(const std::string& text) : _text(text) {}

    // Takes the value with or without the plist element around it, and exactly one: a second value
    // inside the wrapper fails the check for its closing tag, and one behind the list fails the
    // check for leftover text.
    bool document(Value& root) {
        skipMisc();
        Tag tag;
        if (!readTag(tag)) return false;
        if (tag.name == "plist" && !tag.closing) {
            if (tag.empty) return fail("the list holds no value");
            skipMisc();
            Tag inner;
            if (!readTag(inner)) return false;
            if (!value(inner, root, 1)) return false;
            skipMisc();
            Tag end;
            if (!readTag(end)) return false;
            if (!end.closing || end.name != "plist") return fail("expected </plist> after the list's one value");
        } else if (!value(tag, root, 1)) {
            return false;
        }
        skipMisc();
        if (_pos < _text.size()) return fail("text after the end of the list");
        return true;
    }

    const std::string& error() const { return _error; }

private:
    bool fail(const std::string& what) {
        if (_error.empty()) {
            int line = 1;
            for (std::size_t i = 0; i < _pos && i < _text.size(); ++i)
                if (_text[i] == '\n') ++line;
            _error = "line " + std::to_string(line) + ": " + what;
        }
        return false;
    }

    // compare() throws when its start lies past the end, so _pos must never exceed the text's
    // size. Exactly at the end it compares an empty piece and gives false.
    bool startsWith(const char* prefix) const { return _text.compare(_pos, std::strlen(prefix), prefix) == 0; }

    void skipSpace() {
        while (_pos < _text.size() &&
               (_text[_pos] == ' ' || _text[_pos] == '\t' || _text[_pos] == '\r' || _text[_pos] == '\n'))
            ++_pos;
    }

    // Whitespace, the XML declaration, comments and the document type between elements.
    void skipMisc() {
        for (;;) {
            skipSpace();
            const char* end = nullptr;
            // The opening of a comment is tested before the shorter one of the document type,
            // which it also begins with; the other way round, a '>' inside a comment would end it.
            if (startsWith("<?")) end = "?>";
            else if (startsWith("<!--")) end = "-->";
            else if (startsWith("<!")) end = ">";
            if (!end) return;
            std::size_t found = _text.find(end, _pos + 2);
            // An unclosed piece takes the cursor to the end of the text, where the loop stops and
            // a readTag() that follows reports the early end.
            _pos = found == std::string::npos ? _text.size() : found + std::strlen(end);
        }
    }

    // Expects the cursor on '<', so callers run skipMisc() first. On success it stands just behind
    // the '>', where the element's content begins.
    bool readTag(Tag& tag) {
        if (_pos >= _text.size()) return fail("the list ends too early");
        if (_text[_pos] != '<') return fail("expected a tag");
        ++_pos;
        tag = Tag{};
        if (_pos < _text.size() && _text[_pos] == '/') {
            tag.closing = true;
            ++_pos;
        }
        std::size_t start = _pos;
        // The cast is needed because isalnum() is undefined for negative values, which the bytes
        // of non-ASCII text can have as plain char.
        while (_pos < _text.size() && (std::isalnum(static_cast<unsigned char>(_text[_pos])) || _text[_pos] == '_'))
            ++_pos;
        tag.name = _text.substr(start, _pos - start);
        if (tag.name.empty()) return fail("a tag without a name");
        // Attributes (the list's version) are not needed; quoted values may hold '>'.
        char quote = 0;
        while (_pos < _text.size()) {
            char c = _text[_pos];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // Only a slash right before the '>' counts. If the last attribute is a quoted
                // value ending in a slash, the character before '>' is the quote, and the tag
                // stays open.
                tag.empty = _pos > start && _text[_pos - 1] == '/';
                ++_pos;
                if (tag.closing && tag.empty) return fail("a malformed closing tag </" + tag.name + ">");
                return true;
            }
            ++_pos;
        }
        return fail("the tag <" + tag.name + "> is not closed");
    }

    // The text up to the closing tag of name, entities decoded.
    bool content(const std::string& name, std::string& out) {
        const std::string close = "</" + name;
        // Finds the closing tag by its beginning only. Blanks before its '>' are allowed, while a
        // longer name, such as "strings" for "string", is refused by the check for '>' below.
        std::size_t end = _text.find(close, _pos);
        if (end == std::string::npos) return fail("<" + name + "> is not closed");
        std::string raw = _text.substr(_pos, end - _pos);
        // The content must be plain text: a nested element, a comment or a CDATA section brings a
        // '<' and is refused.
        if (raw.find('<') != std::string::npos) return fail("<" + name + "> holds a tag");
        if (!decode(raw, out)) return false;
        // Moved only after decoding, so a bad entity is reported with the line where the content
        // begins.
        _pos = end + close.size();
        skipSpace();
        if (_pos >= _text.size() || _text[_pos] != '>') return fail("a malformed closing tag </" + name + ">");
        ++_pos;
        return true;
    }

    // Works in one pass and never looks again at what it wrote: "&amp;lt;" becomes "&lt;", not
    // '<'.
    bool decode(const std::string& raw, std::string& out) {
        out.clear();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            std::size_t semi = raw.find(';', i);
            if (semi == std::string::npos) return fail("an entity without its ';'");
            std::string entity = raw.substr(i + 1, semi - i - 1);
            if (entity == "amp") out += '&';
            else if (entity == "lt") out += '<';
            else if (entity == "gt") out += '>';
            else if (entity == "quot") out += '"';
            else if (entity == "apos") out += '\'';
            else if (entity.size() > 1 && entity[0] == '#') {
                bool hex = entity[1] == 'x' || entity[1] == 'X';
                const char* digits = entity.c_str() + (hex ? 2 : 1);
                char* stop = nullptr;
                // strtoul() sets errno on overflow but does not clear it, so an older error would
                // make a good reference look bad.
                errno = 0;
                unsigned long code = std::strtoul(digits, &stop, hex ? 16 : 10);
                // Besides unreadable digits and overflow this refuses zero, codes past the end of
                // Unicode, and surrogates, which UTF-8 may not encode. For "&#x41;" digits is
                // "41", which base 16 reads as 65, the letter A.
                if (!*digits || *stop || errno || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    return fail("a bad character reference &" + entity + ";");
                appendUtf8(out, static_cast<unsigned>(code));
            } else {
                return fail("an unknown entity &" + entity + ";");
            }
            // The loop's own step then passes the ';'.
            i = semi;
        }
        return true;
    }

    // Expects a code that decode() has checked. The first byte tells the length and each further
    // byte carries six bits: U+20AC gives 0xE0 | 0x02, 0x80 | 0x02 and 0x80 | 0x2C, which are E2
    // 82 AC.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    // Text of blanks alone must be caught first, because substr() throws when it is given npos as
    // its start.
    static std::string trimmed(const std::string& text) {
        std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) return "";
        return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    }

    // Expects the opening tag to be read already and, on success, leaves the cursor behind the
    // whole element.
    bool value(const Tag& tag, Value& out, int depth) {
        // The root has depth 1 and each dictionary or array adds one, so a value inside 63 others
        // is still read and one inside 64 is refused.
        if (depth > PropertyList::kMaxDepth) return fail("the list is nested too deeply");
        if (tag.closing) return fail("unexpected </" + tag.name + ">");
        out = Value{};
        const std::string& name = tag.name;
        if (name == "dict") return dictionary(tag, out, depth);
        if (name == "array") return array(tag, out, depth);
        if (name == "true" || name == "false") {
            out.type = Type::Boolean;
            out.integer = name == "true";
            // A pair of tags is as good as the self-closing form, as long as only blanks stand
            // between them.
            if (!tag.empty) {
                std::string inner;
                if (!content(name, inner)) return false;
                if (!trimmed(inner).empty()) return fail("<" + name + "> holds text");
            }
            return true;
        }
        if (name == "string" || name == "date" || name == "data") {
            out.type = Type::String;
            if (tag.empty) return true;
            if (!content(name, out.text)) return false;
            // Blanks at the ends belong to a string but not to a date or data. Line breaks in the
            // middle of data stay.
            if (name != "string") out.text = trimmed(out.text);
            return true;
        }
        if (name == "integer" || name == "real") {
            if (tag.empty) return fail("<" + name + "> without a number");
            std::string text;
            if (!content(name, text)) return false;
            text = trimmed(text);
            // Kept as written, so a number's own spelling, such as 1.50, can still be read beside
            // its value.
            out.text = text;
            char* stop = nullptr;
            errno = 0;
            if (name == "integer") {
                out.type = Type::Integer;
                // stop ends on the first character that is no part of the number: "12px" leaves it
                // on 'p', and the check below refuses the text instead of taking 12.
                out.integer = std::strtoll(text.c_str(), &stop, 10);
                out.real = double(out.integer);
            } else {
                // A real fills integer too, cut toward zero: 2.9 gives 2 and -2.9 gives -2. The
                // upper bound is written as 2^63 because LLONG_MAX has no exact double.
                out.type = Type::Real;
                out.real = std::strtod(text.c_str(), &stop);
            }
            // "nan" and "inf" are no numbers of a list.
            if (text.empty() || *stop || errno == ERANGE || !std::isfinite(out.real))
                return fail("<" + name + "> holds no number: " + text);
            // A real past the integers' range gives the nearest one rather than an undefined value.
            if (out.type == Type::Real)
                out.integer = out.real >= 0x1p63   ? LLONG_MAX
                              : out.real < -0x1p63 ? LLONG_MIN
                                                   : static_cast<long long>(out.real);
            return true;
        }
        return fail("an unknown element <" + name + ">");
    }

    bool dictionary(const Tag& tag, Value& out, int depth) {
        out.type = Type::Dictionary;
        if (tag.empty) return true;
        for (;;) {
            skipMisc();
            Tag keyTag;
            if (!readTag(keyTag)) return false;
            if (keyTag.closing) {
                if (keyTag.name != "dict") return fail("unexpected </" + keyTag.name + "> in a dictionary");
                return true;
            }
            if (keyTag.name != "key") return fail("expected <key> in a dictionary, found <" + keyTag.name + ">");
            std::string key;
            // A key that closes itself is the empty string, which is stored like any other key.
            if (!keyTag.empty && !content("key", key)) return false;
            skipMisc();
            Tag valueTag;
            if (!readTag(valueTag)) return false;
            // Caught here, while the key is known; value() could only report an unexpected closing
            // tag.
            if (valueTag.closing) return fail("the key \"" + key + "\" has no value");
            Value member;
            if (!value(valueTag, member, depth + 1)) return false;
            // Assigning through [] rather than inserting is what lets a repeated key keep its last
            // value.
            out.members[key] = std::move(member);
        }
    }

    bool array(const Tag& tag, Value& out, int depth) {
        out.type = Type::Array;
        if (tag.empty) return true;
        for (;;) {
            skipMisc();
            Tag itemTag;
            if (!readTag(itemTag)) return false;
            // Tested before value() is called, since value() treats a closing tag as an error.
            if (itemTag.closing) {
                if (itemTag.name != "array") return fail("unexpected </" + itemTag.name + "> in an array");
                return true;
            }
            Value item;
            if (!value(itemTag, item, depth + 1)) return false;
            out.items.push_back(std::move(item));
        }
    }

    const std::string& _text;
    std::size_t _pos = 0;
    std::string _error;
};

}  // namespace

// Sets both results either way: success clears an older message from error, and failure turns root
// back into an empty string value.
bool PropertyList::parse(const std::string& text, Value& root, std::string& error) {
    Reader reader(text);
    root = Value{};
    if (reader.document(root)) {
        error.clear();
        return true;
    }
    root = Value{};
    error = reader.error();
    return false;
}

bool PropertyList::readFile(const std::string& path, Value& root, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!Files::readFile(path, bytes)) {
        // parse() is not reached on this path, so root is emptied here; otherwise a list from an
        // earlier call would remain in it.
        root = Value{};
        error = "cannot read " + path;
        return false;
    }
    if (!parse(std::string(bytes.begin(), bytes.end()), root, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
