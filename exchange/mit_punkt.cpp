#include "exchange/mit_punkt.h"

#include "eval/konvert.h"
#include "eval/layers.h"
#include "exchange/archive_text.h"

#include <cmath>
#include <limits>

namespace veltrona {

namespace {

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Part n of a text split at ";" (empty when there are fewer parts).
std::string_view Part(std::string_view text, std::size_t n) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = text.find(';', start);
        if (next == std::string_view::npos)
            return {};
        start = next + 1;
    }
    const std::size_t end = text.find(';', start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// A number read from a field as a 32-bit float; false when the float cannot hold it.
bool ToFloat(double value, float& out) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(value);
    return true;
}

} // namespace

std::string RemoveTabs(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line)
        if (c != '\t')
            out.push_back(c);
    return out;
}

std::size_t CountMITFields(std::string_view line) {
    std::size_t fields = 1;
    for (char c : line)
        if (c == ';')
            ++fields;
    return fields; // tabs are no separators, so they need not be removed to count
}

int MITStartLine(const CDatei& file) {
    const auto& lines = file.Lines();
    if (!lines.empty() && CountMITFields(lines[0]) >= kMITMinFields)
        return 0;
    if (lines.size() > 1 && CountMITFields(lines[1]) >= kMITMinFields)
        return 1;
    return -1;
}

CMITPunkt ReadMITPunkt(std::string_view line) {
    const CArchiveLine fields{std::string(line)};
    CMITPunkt reading;
    if (!ToFloat(CKonvert::ParseNumber(fields.Text(0)), reading.Nummer))
        reading.Nummer = 0; // the number is only shown, never used
    reading.Datum = fields.Text(1);
    reading.Zeit = fields.Text(2);
    const std::string where = fields.Text(3);
    std::string split = where;
    for (char& c : split)
        if (c == ':')
            c = ';';
    reading.Ort = std::string(Part(split, 0));
    reading.Station = std::string(Part(split, 1));
    float tenths = 0;
    if (!ToFloat(CKonvert::ParseNumber(fields.Text(4)), tenths))
        reading.Gueltig = false;
    reading.Tiefe = tenths / 10;
    reading.Bemerkung = fields.Text(5);
    reading.Code = fields.Text(6);
    // Every line is trimmed, the first reading line too: an untrimmed "L " would neither
    // become "li" nor share a row with the "L" of the same station.
    reading.Lage = TrimBlanks(fields.Text(7));
    LayerMask mask = 0;
    reading.Spalte = DeviceCodeMask(reading.Code, mask) ? mask : 0;
    int km = 0;
    int m = 0;
    if (CKonvert::ParseDeviceStation(reading.Station, km, m))
        reading.StationKm = static_cast<float>(static_cast<double>(km) * 1000 + m) / 1000.0f;
    else
        reading.Gueltig = false;
    return reading;
}

MITLineKind KindOfMITLine(std::string_view line) {
    if (line.find_first_not_of(" \t") == std::string_view::npos)
        return MITLineKind::Blank;
    return CountMITFields(line) >= kMITMinFields ? MITLineKind::Reading : MITLineKind::NoReading;
}

bool ReadMITPunkte(const CDatei& file, CArrayMITPkt& readings, CSkippedLines* skipped) {
    readings.clear();
    const int start = MITStartLine(file);
    if (start < 0)
        return false;
    const auto& lines = file.Lines();
    readings.reserve(lines.size() - static_cast<std::size_t>(start));
    for (std::size_t i = static_cast<std::size_t>(start); i < lines.size(); ++i) {
        const MITLineKind kind = KindOfMITLine(lines[i]);
        if (kind == MITLineKind::Reading)
            readings.push_back(ReadMITPunkt(RemoveTabs(lines[i])));
        else if (kind == MITLineKind::NoReading && skipped)
            skipped->Add(i + 1, lines[i]);
    }
    return true;
}

} // namespace veltrona
