/*
 * Supplies the built-in scenario as one raw JSON string: a 340-frame run with a screenshot at
 * frame 180, and seventeen peds. Two of the peds are human, one is excluded, and three appear
 * late, at frames 60, 90 and 150. A timeline gives moves, key presses, a death, departures and
 * player state changes, each at a frame, with notes on what each step is meant to show.
 */
#include "sim/tool/default_scenario.h"

namespace sim {

// Key trace: MENU opens at 30, and four DOWNs then one UP leave a net three rows, which the note
// calls Mammals. RIGHT opens it, two more DOWNs reach Bears, and RIGHT opens Bears at 110. The
// SELECTs at 130 and 145 change the black bear's filter, so the screenshot at 180 falls after that
// change and after the big rabbit's death at 120. The menu is still open then, until the closing
// keys at 240, 255 and 270. The wolf leaves at 300 while the player is inactive.
std::string_view defaultScenarioJson() {
    // Animals start with their saved filters (quality 2 only when nothing is
    // saved), so the quality-1 black bear is blipped only after the filter change.
    return R"json({
  "name": "Forest clearing by the river",
  "language": "en",
  "frames": 340,
  "screenshotFrame": 180,
  "player": { "pedExists": true, "active": true },
  "peds": [
    { "id": "doe", "model": "AT_DEER", "quality": 2, "position": [-60, 40, 101] },
    { "id": "young doe", "model": "AT_DEER", "quality": 1, "position": [-72, 55, 101] },
    { "id": "buck", "model": "AT_BUCK", "quality": 2, "position": [35, 80, 103] },
    { "id": "black bear", "model": "AT_BEAR_BLACK", "quality": 1, "position": [90, -30, 99] },
    { "id": "grizzly", "model": "AT_BEAR_GRIZZLY", "quality": 2, "position": [125, 60, 110], "appear": 60 },
    { "id": "rabbit", "model": "AT_RABBIT", "quality": 0, "position": [12, -18, 100] },
    { "id": "big rabbit", "model": "AT_RABBIT", "quality": 2, "position": [-22, -35, 100] },
    { "id": "trout", "model": "AT_FRAINBOWTROUT", "quality": 2, "position": [-100, -82, 95] },
    { "id": "bass", "model": "AT_FLARGEMOUTHBASS", "quality": 1, "position": [-45, -96, 95] },
    { "id": "eagle", "model": "AT_EAGLE", "quality": 2, "position": [60, 130, 140] },
    { "id": "mallard", "model": "AT_DUCK", "quality": 0, "position": [-80, -70, 96] },
    { "id": "hawk", "model": "AT_HAWK_RED", "quality": 2, "position": [-130, 100, 150] },
    { "id": "fox", "model": "AT_FOX", "quality": 2, "position": [140, -100, 98], "appear": 90 },
    { "id": "wolf", "model": "AT_WOLF", "quality": 2, "position": [-150, -20, 104], "appear": 150 },
    { "id": "penned deer", "model": "AT_DEER", "quality": 2, "excluded": true, "position": [5, 62, 101] },
    { "id": "hunter", "human": true, "position": [6, -6, 100] },
    { "id": "trapper", "human": true, "position": [70, -62, 99] }
  ],
  "events": [
    { "frame": 20, "move": "doe", "to": [-30, 20, 100], "over": 120, "note": "the doe walks towards the river" },
    { "frame": 30, "key": "MENU", "note": "F9 opens the menu" },
    { "frame": 40, "key": "DOWN" },
    { "frame": 48, "key": "DOWN" },
    { "frame": 56, "key": "DOWN" },
    { "frame": 60, "key": "DOWN", "note": "one row too far" },
    { "frame": 64, "key": "UP", "note": "up to Mammals" },
    { "frame": 70, "key": "RIGHT", "note": "Right opens Mammals" },
    { "frame": 80, "move": "eagle", "to": [-90, 140, 160], "over": 200 },
    { "frame": 85, "key": "DOWN" },
    { "frame": 90, "move": "fox", "to": [60, -40, 99], "over": 150, "note": "a fox comes out of the brush" },
    { "frame": 95, "key": "DOWN", "note": "down to Bears" },
    { "frame": 110, "key": "RIGHT", "note": "Right opens Bears" },
    { "frame": 120, "die": "big rabbit", "note": "the hunter's shot: the big rabbit dies" },
    { "frame": 130, "key": "SELECT", "note": "Enter rotates the black bear's filter" },
    { "frame": 145, "key": "SELECT", "note": "Enter again: qualities 1 and 2, so the black bear is blipped" },
    { "frame": 150, "move": "wolf", "to": [-40, 10, 101], "over": 100, "note": "a wolf arrives" },
    { "frame": 210, "leave": "buck", "note": "the buck wanders out of range" },
    { "frame": 240, "key": "CANCEL", "note": "Backspace closes Bears" },
    { "frame": 255, "key": "LEFT", "note": "Left closes Mammals" },
    { "frame": 270, "key": "MENU", "note": "F9 closes the menu" },
    { "frame": 290, "player": { "active": false }, "note": "a cutscene: the player is inactive, blips stay" },
    { "frame": 300, "leave": "wolf", "note": "the wolf leaves during the cutscene" },
    { "frame": 310, "player": { "active": true }, "note": "play resumes: the wolf's blip goes" }
  ]
}
)json";
}

}  // namespace sim
