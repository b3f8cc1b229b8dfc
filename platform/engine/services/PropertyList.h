// Reads property-list files in their XML form: dictionaries, arrays, strings, integers, reals,
// booleans (dates and data are kept as their text). Texture packs describe their frames in it.
// A broken file is refused with the line and what is wrong; nothing is guessed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PropertyList {
public:
    enum class Type { Dictionary, Array, String, Integer, Real, Boolean };

    // One value of the list. Dictionaries keep their keys sorted; a key given twice keeps the last.
    struct Value {
        Type type = Type::String;
        std::string text;                      // String (also dates and data), and the text of numbers
        long long integer = 0;                 // Integer, Boolean (0 or 1)
        double real = 0;                       // Real, and Integer as a real
        std::map<std::string, Value> members;  // Dictionary
        std::vector<Value> items;              // Array

        bool isDictionary() const { return type == Type::Dictionary; }
        bool isArray() const { return type == Type::Array; }
        bool isString() const { return type == Type::String; }
        bool isNumber() const { return type == Type::Integer || type == Type::Real; }
        bool isBoolean() const { return type == Type::Boolean; }
        // The member of a dictionary, or null (also for a value that is not a dictionary).
        const Value* find(const std::string& key) const;
    };

    // Nesting deeper than this is refused, so a hostile file cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    // The file (a relative path resolves through Files). False with the reason in error.
    static bool readFile(const std::string& path, Value& root, std::string& error);
    static bool parse(const std::string& text, Value& root, std::string& error);
};

}  // namespace engine
