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
    };

    void begin(uint64_t hash) { calls_.push_back({hash, static_cast<uint32_t>(args_.size()), 0}); }
    void push(uint64_t slot) {
        args_.push_back(slot);
        ++calls_.back().argCount;
    }
    void clear() {
        calls_.clear();
        args_.clear();
    }

    size_t size() const { return calls_.size(); }
    uint64_t hash(size_t call) const { return calls_[call].hash; }
    std::span<const uint64_t> args(size_t call) const {
        return {args_.data() + calls_[call].firstArg, calls_[call].argCount};
    }
    size_t count(uint64_t hash) const;

private:
    std::vector<Call> calls_;
    std::vector<uint64_t> args_;
};

}  // namespace sim
