// What the plug-in asked of the simulated game in one frame: every native call
// with its argument slots, and the drawing natives decoded into a display list.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace sim {

struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// Positions and sizes are screen fractions, y downwards; rectangles and sprites by their centre.
struct DrawRect {
    float centerX, centerY, width, height;
    Rgba8 color;
};
struct DisplayText {
    float x, y;  // top left of the text
    std::string text;
    float scaleX, scaleY;
    Rgba8 color;
};
struct DrawSprite {
    std::string dictionary, texture;
    float centerX, centerY, width, height, heading;
    Rgba8 color;
};
using DrawCommand = std::variant<DrawRect, DisplayText, DrawSprite>;

class CallRecord {
public:
    struct Call {
        uint64_t hash;
        uint32_t firstArg;
        uint32_t argCount;
        uint32_t firstText;
        uint32_t textCount;
    };

    void begin(uint64_t hash) {
        calls_.push_back({hash, static_cast<uint32_t>(args_.size()), 0, static_cast<uint32_t>(texts_.size()), 0});
    }
    void push(uint64_t slot) {
        args_.push_back(slot);
        ++calls_.back().argCount;
    }
    // A copy of the text an argument just pushed points to.
    void pushText(const char* text) {
        texts_.emplace_back(text);
        ++calls_.back().textCount;
    }
    void clear() {
        calls_.clear();
        args_.clear();
        texts_.clear();
    }

    size_t size() const { return calls_.size(); }
    uint64_t hash(size_t call) const { return calls_[call].hash; }
    std::span<const uint64_t> args(size_t call) const {
        return {args_.data() + calls_[call].firstArg, calls_[call].argCount};
    }
    // Copies of the texts of `call`'s text arguments, in argument order.
    std::span<const std::string> texts(size_t call) const {
        return {texts_.data() + calls_[call].firstText, calls_[call].textCount};
    }
    size_t count(uint64_t hash) const;

private:
    std::vector<Call> calls_;
    std::vector<uint64_t> args_;
    std::vector<std::string> texts_;
};

}  // namespace sim
