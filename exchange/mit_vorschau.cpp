/*
 * Builds the state of the device-file dialog. Load checks the encoding and the format, then turns
 * each line from the first reading line on into preview text, and into either a reading or a
 * skipped-line entry; places are collected in the order they are first met. SelectPlace sets
 * Selected on the readings of one place or of all places and rebuilds the preview from them;
 * ImportMITReadings later consumes that flag. A file that is refused changes only the validity,
 * the problem and the preview, so readings and places from an earlier load remain.
 */
#include "exchange/mit_vorschau.h"

#include "eval/konvert.h"

#include <algorithm>
#include <unordered_set>

namespace veltrona {

const char* const kMITFalschesFormat =
    "F A L S C H E S   F O R M A T ! ! !\r\nDer ausgewählte Dateiname gehört zu\r\n"
    "keiner MIT-Datendatei\r\nkeinen Header in Zeile 1 mit 9 Spalten oder\r\n"
    "keine Daten in Zeile 2 gefunden!";
const char* const kMITWrongFormat =
    "Die ausgewählte Datei hat nicht das richtige Format!\nDie Messwerte können nicht importiert werden!";

namespace {

// "%*s": right-aligned in width characters. The file's code page has one byte per
// character, so the width counts characters of the UTF-8 text, not its bytes.
std::string PadLeft(std::string_view text, std::size_t width) {
    // Counts every byte that is no UTF-8 continuation byte. "Süd" is four bytes but three
    // characters, so a width of 5 adds two blanks.
    const auto characters = static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    std::string out;
    if (characters < width)
        out.assign(width - characters, ' ');
    out.append(text);
    return out;
}

} // namespace

std::string MITPreviewLine(const CMITPunkt& reading) {
    std::string line = reading.Ort;
    line += ": ";
    line += reading.Station;
    line += ';';
    line += PadLeft(CKonvert::Fixed(reading.Tiefe, 1), 5);
    line += ';';
    line += PadLeft(reading.Code, 4);
    line += ';';
    line += PadLeft(reading.Lage, 4);
    line += ';';
    line += PadLeft(reading.Bemerkung, 10);
    line += "\r\n";
    return line;
}

// A read error keeps the format text as the preview but reports the read error as the problem.
bool CMITVorschau::Load(const std::string& path) {
    CDatei file(path);
    if (!file.Read()) {
        m_valid = false;
        m_preview = kMITFalschesFormat;
        m_problem = file.ReadError();
        return false;
    }
    return Load(file);
}

bool CMITVorschau::LoadBytes(std::string_view bytes) {
    CDatei file;
    file.ReadBytes(bytes);
    return Load(file);
}

bool CMITVorschau::Load(const CDatei& file) {
    // Read as single bytes, a UTF-16 file still has fields enough to pass for readings.
    const std::string foreign = ForeignEncodingProblem(file.FileName(), file.Encoding());
    // A file in a foreign encoding skips the format check and is refused with the encoding reason.
    const int start = foreign.empty() ? MITStartLine(file) : -1;
    m_valid = start >= 0;
    if (!m_valid) {
        m_problem = foreign.empty() ? kMITWrongFormat : foreign;
        m_preview = foreign.empty() ? std::string(kMITFalschesFormat) : foreign;
        return false;
    }
    m_problem.clear();
    m_readings.clear();
    m_places.clear();
    m_preview.clear();
    m_skipped.Clear();
    m_encodingNote = Utf8ReadNote(file.FileName(), file.Encoding());
    const auto& lines = file.Lines();
    m_readings.reserve(lines.size() - static_cast<std::size_t>(start));
    std::unordered_set<std::string> known; // a file may name a new place on every line
    for (std::size_t i = static_cast<std::size_t>(start); i < lines.size(); ++i) {
        const std::string line = RemoveTabs(lines[i]);
        // The preview lists every line with its tabs removed, blank and damaged lines included.
        m_preview += line;
        m_preview += "\r\n";
        const MITLineKind kind = KindOfMITLine(line);
        // Line numbers are stored 1-based, with the original text including tabs.
        if (kind == MITLineKind::NoReading)
            m_skipped.Add(i + 1, lines[i]);
        if (kind != MITLineKind::Reading)
            continue;
        CMITPunkt reading = ReadMITPunkt(line);
        if (known.insert(reading.Ort).second)
            m_places.push_back(reading.Ort);
        m_readings.push_back(std::move(reading));
    }
    return true;
}

std::vector<std::string> CMITVorschau::PlaceChoices() const {
    std::vector<std::string> choices;
    choices.reserve(m_places.size() + 1);
    choices.emplace_back(kMITAlleOrte);
    choices.insert(choices.end(), m_places.begin(), m_places.end());
    return choices;
}

void CMITVorschau::SelectPlace(std::size_t index) {
    m_preview.clear();
    // Index 0, and any index beyond the places, leaves place null, and every reading is then
    // selected.
    const std::string* place = index > 0 && index <= m_places.size() ? &m_places[index - 1] : nullptr;
    for (CMITPunkt& reading : m_readings) {
        reading.Selected = place == nullptr || reading.Ort == *place;
        if (reading.Selected)
            m_preview += MITPreviewLine(reading);
    }
}

} // namespace veltrona
