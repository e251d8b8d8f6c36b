/*
 * Builds an evaluated measuring point in two steps: MesspunktOf copies the stored point and marks
 * it as having no sheet (-1), leaving every thickness at its default, and TakeRowPlace then gives
 * it the sheet, heights and cross position of its measured row.
 */
#include "core/messpunkt.h"

#include "core/records.h"

namespace veltrona {

CMesspunkt MesspunktOf(const CMesspunktSatz& stored) {
    CMesspunkt point;
    point.Bauleistung_ID = stored.Bauleistung_ID;
    point.Aufmassblatt_ID = -1;
    point.LfdNr = stored.LfdNr;
    point.Station = stored.Station;
    point.LZA = stored.LZA;
    point.Bemerkungen = stored.Bemerkungen;
    point.Flaeche_TS = stored.Flaeche_TS;
    point.Flaeche_BS = stored.Flaeche_BS;
    point.Flaeche_DS = stored.Flaeche_DS;
    point.Flaeche_Decke = stored.Flaeche_Decke;
    point.Flaeche_Gesamt = stored.Flaeche_Gesamt;
    point.Flaeche_TS2 = stored.Flaeche_TS2;
    return point;
}

void TakeRowPlace(CMesspunkt& point, int sheetId, const CMessung& row) {
    point.Aufmassblatt_ID = sheetId;
    // The slots follow the order given at CMesspunkt::Hoehen, not the digits in the names:
    // HoeheDeckbuch and HoeheDecke sit between Hoehe3 and Hoehe4.
    point.Hoehen[0] = row.Hoehe3;
    point.Hoehen[1] = row.HoeheDeckbuch;
    point.Hoehen[2] = row.HoeheDecke;
    point.Hoehen[3] = row.Hoehe4;
    point.Hoehen[4] = row.Hoehe5;
    point.LageZurAchse = row.LageZurAchse;
}

} // namespace veltrona
