// d66Liste: the elements of levelling files (.d66), one per point, level and station, with
// the level codes they are read for, the position slots across the road and the figures
// the levelling dialog shows (position schema, stations, statistics).
#pragma once

#include "exchange/skipped_lines.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrona {

// A field that was not read, and a position slot that is not used.
inline constexpr std::int32_t kD66NoValue = -99999999;
inline constexpr int kD66FieldCount = 16;
inline constexpr int kD66Points = 6;
inline constexpr int kD66Levels = 8;

// Level codes, one per layer surface: 0 lower boundary (milling level), 1 top of base course
// 1 (0 = absent), 2 top of base course 2 (0 = absent), 3 top of binder, 4 top of surface
// course, 5 target height, 6 existing surface, 7 top of frost or subbase layer.
using LevelCodes = std::array<int, kD66Levels>;
inline constexpr LevelCodes kStartLevelCodes = {20, 0, 70, 80, 90, 99, 10, 15};

using D66Fields = std::array<std::int32_t, kD66FieldCount>;
// Cuts a line into its fixed-column fields; the fields not read hold kD66NoValue. Gives the
// number of fields read.
int ReadD66Fields(std::string_view line, D66Fields& fields);

// One point of one level at one station.
struct d66Element {
    std::int32_t Station = 0; // mm
    int Punkt = 0;            // point number 1 to 6
    int Code = 0;             // level code
    std::int32_t Hoehe = 0;   // mm
    std::int32_t Lage = 0;    // offset across the road, as the file gives it
};

// A position across the road: the offset and point number that first took it, and how many
// elements it counts.
struct d66Slot {
    std::int32_t Lage = kD66NoValue;
    std::int32_t Punkt = kD66NoValue;
    int Anzahl = 0;
};

class d66Liste {
public:
    explicit d66Liste(const LevelCodes& codes = kStartLevelCodes) : m_codes(codes) {}

    void SetCodes(const LevelCodes& codes) { m_codes = codes; }
    const LevelCodes& Codes() const { return m_codes; }
    // Empties the elements, the slots and the stations.
    void Clear();

    // The elements of one line. False when the line is no reading: neither a record of
    // another kind (its record-kind columns hold a number) nor one of a level not chosen,
    // but text, or a kind-66 record cut short or without its level code. Blank lines are
    // no reading either, but carry nothing to miss: true.
    bool AddLine(std::string_view line);
    // The elements of file contents in memory (file names them in messages), and of a file.
    // A file in an encoding no levelling instrument writes (UTF-16, NUL bytes) gives no
    // element; the result is then why, empty otherwise. Lines that are no reading go to
    // SkippedLines(), except a first line of text (the file's title).
    std::string AddBytes(std::string_view bytes, const std::string& file = {});
    // False when the file cannot be read or is refused, with the reason in error when given.
    bool AddFile(const std::string& path, std::string* error = nullptr);
    const CSkippedLines& SkippedLines() const { return m_skipped; }

    // Sorts by station, point number and level code (descending), notes the smallest and
    // largest station, and assigns the position slots, left to right by offset.
    void Prepare();

    const std::vector<d66Element>& Elements() const { return m_elements; }
    bool IsEmpty() const { return m_elements.empty(); }
    std::int32_t MinStation() const { return m_minStation; } // mm
    std::int32_t MaxStation() const { return m_maxStation; }
    const std::array<d66Slot, kD66Points>& Slots() const { return m_slots; }
    int PositionCount() const { return m_used; }
    // The slot of an element (same offset or same point number), -1 when it has none.
    int SlotOf(const d66Element& element) const;

    // --- what the dialog shows -------------------------------------------------------------
    // "li ; re" for two positions up to six; empty for other counts.
    std::string PositionSchema() const;
    // Per level (in the order of the codes) and slot, the elements of that level and slot.
    std::array<std::array<int, kD66Points>, kD66Levels> Statistics() const;
    // The row "Lage:": the offset of each used slot, empty for unused ones.
    std::array<std::string, kD66Points> LageTexts() const;

private:
    LevelCodes m_codes;
    std::vector<d66Element> m_elements;
    std::array<d66Slot, kD66Points> m_slots{};
    int m_used = 0;
    std::int32_t m_minStation = 0;
    std::int32_t m_maxStation = 0;
    CSkippedLines m_skipped;
    int m_files = 0;
};

// The file information of the levelling file dialog: "Dateiinhalt:" and the first ten lines.
std::string LevellingFileInfo(const std::string& path);

} // namespace veltrona
