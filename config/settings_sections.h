// The sections of the settings file, as the plug-in reads them and the checker names them.
#pragma once

inline constexpr const char* kGeneral = "GENERAL";
inline constexpr const char* kControls = "CONTROLS";
inline constexpr const char* kGamepad = "GAMEPAD";
