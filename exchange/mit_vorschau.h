// CMITVorschau: what the device-file dialog shows and collects: the readings of the chosen
// file, its places in the order first met, the preview text and the place selection.
#pragma once

#include "exchange/mit_punkt.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrona {

inline constexpr std::string_view kMITAlleOrte = "alle Orte";
extern const char* const kMITFalschesFormat;
// The message of a file that is no device file, when it is to be imported.
extern const char* const kMITWrongFormat;

class CMITVorschau {
public:
    // Reads the file and builds the preview (file name change or "Vorschau"). A file that is
    // no device file gives the "F A L S C H E S   F O R M A T" text and changes nothing else.
    bool Load(const std::string& path);
    bool LoadBytes(std::string_view bytes);
    bool Load(const CDatei& file);

    // The place list of the dialog: "alle Orte" followed by the places; enabled only when
    // there is at least one place.
    std::vector<std::string> PlaceChoices() const;
    bool PlaceChoiceEnabled() const { return !m_places.empty(); }
    // Index 0 selects every reading, index n the readings of place n - 1; the preview then
    // lists the selected readings.
    void SelectPlace(std::size_t index);

    bool IsValid() const { return m_valid; }
    // Why the file cannot be imported when it is not valid: the format message by default,
    // the reason for a file in an encoding the device never writes.
    const std::string& Problem() const { return m_problem; }
    // Lines from the first reading line on that are no reading.
    const CSkippedLines& SkippedLines() const { return m_skipped; }
    // Set when the file was read as UTF-8 instead of Windows-1252: the note saying so.
    const std::string& EncodingNote() const { return m_encodingNote; }
    const std::string& PreviewText() const { return m_preview; }
    const std::vector<std::string>& Places() const { return m_places; }
    CArrayMITPkt& Readings() { return m_readings; }
    const CArrayMITPkt& Readings() const { return m_readings; }

private:
    CArrayMITPkt m_readings;
    std::vector<std::string> m_places;
    std::string m_preview;
    bool m_valid = false;
    std::string m_problem;
    CSkippedLines m_skipped;
    std::string m_encodingNote;
};

// One line of the selection preview, as "%s: %s;%5.1f;%4s;%4s;%10s\r\n" writes it.
std::string MITPreviewLine(const CMITPunkt& reading);

} // namespace veltrona
