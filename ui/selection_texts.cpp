/*
 * Builds the plain texts of the selection view's information box and list columns, with CRLF line
 * ends, from the records and CKonvert's station formatting. WithCalibrationNote inserts its
 * warnings into a text made by WorkInfoText and relies on its two station lines.
 */
#include "ui/selection_texts.h"

#include "core/upgrade/delivered_schemes.h"
#include "eval/calibration_check.h"
#include "eval/konvert.h"
#include "eval/layers.h"

namespace veltrona {

std::string ProjectInfoText(const std::string& client, const std::string& contractor,
                            const std::string& remarks) {
    std::string text = "AG: " + client + "\r\n" + "AN: " + contractor + "\r\n";
    if (!remarks.empty())
        text += "\r\nBemerkungen:\r\n" + remarks;
    return text;
}

void AlignStationTexts(std::string& start, std::string& end, int notation) {
    if (notation == kProfileNumber)
        return;
    // Any notation other than profile number and plus notation is treated as decimal, with ',' as
    // separator.
    const char separator = notation == kPlusNotation ? '+' : ',';
    const size_t a = start.find(separator);
    const size_t b = end.find(separator);
    // If either text lacks the separator, both stay as they are.
    if (a == std::string::npos || b == std::string::npos)
        return;
    // Start "12+345" has '+' at 2 and end "1+500" has it at 1, so end gets one leading blank: "
    // 1+500".
    if (a < b)
        start.insert(0, b - a, ' ');
    else if (b < a)
        end.insert(0, a - b, ' ');
}

std::string WorkInfoText(const CBauleistung& work) {
    const int notation = CKonvert::Notation(work);
    std::string start = CKonvert::StationText(work.Station_Anfang, notation);
    std::string end = CKonvert::StationText(work.Station_Ende, notation);
    AlignStationTexts(start, end, notation);
    std::string text = "Station Anfang: " + start + "\r\n" + "Station Ende:   " + end + "\r\n";
    if (!work.Bemerkungen.empty())
        text += "\r\nBemerkungen:\r\n" + work.Bemerkungen;
    return text;
}

namespace {

std::string SheetNumbers(const std::vector<int>& sheetNumbers) {
    std::string text = "Aufmaßblatt Nr. ";
    for (size_t i = 0; i < sheetNumbers.size(); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(sheetNumbers[i]);
    return text;
}

} // namespace

std::string WithCalibrationNote(const std::string& workInfo, const std::vector<int>& overdue,
                                const std::vector<int>& missing) {
    std::string note;
    // Each warning in two lines: the information box is narrow.
    if (!overdue.empty())
        note += SheetNumbers(overdue) +
                ": Letzte Kalibrierung liegt\r\nmehr als 12 Monate vor dem Messdatum.\r\n";
    if (!missing.empty())
        note += SheetNumbers(missing) + ":\r\n" + kCalibrationMissingText + "\r\n";
    if (note.empty())
        return workInfo;
    // After the two station lines, so that it shows above a long remark.
    size_t end = workInfo.find("\r\n");
    // The second CRLF ends the "Station Ende" line, and the note goes right after it. With fewer
    // than two line ends, the note is appended instead, after one CRLF if the text is not empty.
    end = end == std::string::npos ? end : workInfo.find("\r\n", end + 2);
    if (end == std::string::npos)
        return workInfo + (workInfo.empty() ? "" : "\r\n") + note;
    return workInfo.substr(0, end + 2) + note + workInfo.substr(end + 2);
}

std::string EingabenText(const CAufmassblatt& sheet) {
    std::string text;
    for (const LayerMask mask :
         {sheet.MessType1, sheet.MessType2, sheet.MessType3, sheet.MessType4, sheet.MessType5}) {
        // A mask of 0 is an unused slot. A mask whose name is empty is skipped as well.
        if (mask == 0)
            continue;
        const std::string_view name = MessTypeText(mask);
        if (!name.empty())
            text.append(name).append(" ");
    }
    return text;
}

bool IsLevellingScheme(const std::string& lzaText) {
    return IsLevellingSchemeText(lzaText);
}

} // namespace veltrona
