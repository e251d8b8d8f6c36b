// A large evaluation built in memory for the benchmarks: surface, binder and base course,
// three points per station, a remark now and then.
#pragma once

#include "core/messpunkt.h"
#include "eval/auswertung.h"

#include <vector>

namespace veltrona {

inline CAuswertung LargeEvaluation(int lines) {
    CBauleistung work;
    work.Bauleistung_ID = 1;
    work.Name = "Benchmark";
    work.Deckschicht_ID = 3;
    work.Binderschicht_ID = 2;
    work.Tragschicht_ID = 1;
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    work.Soll_Tragschicht = 14.0f;
    work.PlusNotation = true;
    work.Station_Ende = 100;
    std::vector<CMesspunkt> points;
    for (int i = 0; i < lines; ++i) {
        CMesspunkt point;
        point.Bauleistung_ID = 1;
        // 2,000 points per sheet: points 0 to 1999 go on sheet 1, and point 2000 starts sheet 2.
        point.Aufmassblatt_ID = 1 + i / 2000;
        point.LfdNr = static_cast<float>(i + 1);
        // Integer division gives three points the same station, one per position li, mi, re:
        // points 0 to 2 are at 0, and point 3 is at 0.01.
        point.Station = 0.01f * static_cast<float>(i / 3);
        point.LZA = i % 3 == 0 ? "li" : i % 3 == 1 ? "mi" : "re";
        // The values cycle with periods 9, 11 and 13, so the three courses rarely repeat together:
        // DS runs 3.6 to 4.4, BS 7.5 to 8.5, and TS1 13.5 to 14.7.
        point.DS = 3.6f + static_cast<float>(i % 9) * 0.1f;
        point.BS = 7.5f + static_cast<float>(i % 11) * 0.1f;
        point.TS1 = 13.5f + static_cast<float>(i % 13) * 0.1f;
        // Every 50th point, starting with point 0, carries the long remark.
        point.Bemerkungen = i % 50 == 0 ? "Nachmessung erforderlich, Bohrkern entnommen" : "";
        points.push_back(point);
    }
    CAuswertung evaluation;
    evaluation.BuildEvaluation(work, SRegulationSets{}, points, {});
    return evaluation;
}

} // namespace veltrona
