// The program's name, version and the fixed texts of start-up, title and about box.
#pragma once

namespace veltrona::res {

inline constexpr const char* kProgramName = "Veltrona"; // first line of string 128
inline constexpr const char* kVersion = "2.6.22";
inline constexpr const char* kVersionDate = "21.08.2025";
inline constexpr const char* kCaptionFormat = "Veltrona %1 - %2"; // version, view text

inline constexpr const char* kTitleAuswahl = "Auswahl";
inline constexpr const char* kTitleAuswertung = "Auswertung";
inline constexpr const char* kTitleNeuesBlatt = "neues Aufmaßblatt";
inline constexpr const char* kTitleBlattBearbeiten = "Aufmaßblatt bearbeiten";

inline constexpr const char* kIdleText = "Bereit";
inline constexpr const char* kIndicatorCaps = "UF";
inline constexpr const char* kIndicatorNum = "NUM";

inline constexpr const char* kRegisterFailed = "Failed to register window class!";
// A second start for another database folder; %1 is the folder of the running program.
inline constexpr const char* kAlreadyRunning =
    "Veltrona läuft bereits mit dem Datenbankordner\n%1\n\nDas Fenster wurde in den Vordergrund geholt.";

} // namespace veltrona::res
