#include "ui/selection_texts.h"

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
    const char separator = notation == kPlusNotation ? '+' : ',';
    const size_t a = start.find(separator);
    const size_t b = end.find(separator);
    if (a == std::string::npos || b == std::string::npos)
        return;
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

std::string EingabenText(const CAufmassblatt& sheet) {
    std::string text;
    for (const LayerMask mask :
         {sheet.MessType1, sheet.MessType2, sheet.MessType3, sheet.MessType4, sheet.MessType5}) {
        if (mask == 0)
            continue;
        const std::string_view name = MessTypeText(mask);
        if (!name.empty())
            text.append(name).append(" ");
    }
    return text;
}

bool IsLevellingScheme(const std::string& lzaText) {
    return lzaText == "li ; re" || lzaText == "li ; mi ; re" || lzaText == "li ; mi1 ; mi2 ; re" ||
           lzaText == "re1 ; re2 ; re3 ; re4";
}

} // namespace veltrona
