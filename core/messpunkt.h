// An evaluated measuring point: one measured row with its station, areas and the derived
// thickness of every layer. Record access keeps the points of the current construction
// work; the evaluation fills in the thicknesses.
#pragma once

#include <string>
#include <vector>

namespace veltrona {

struct CMesspunkt {
    int Bauleistung_ID = 0;
    int Aufmassblatt_ID = 0; // -1: built from the measuring-point table alone
    float LfdNr = 0;
    float Station = 0; // km
    std::string LZA;
    float DS = 0, BS = 0, TS1 = 0, TS2 = 0, FS = 0; // cm; -1 missing, 0 none
    std::string Bemerkungen;
    float Flaeche_TS = 0, Flaeche_BS = 0, Flaeche_DS = 0, Flaeche_Decke = 0, Flaeche_Gesamt = 0,
          Flaeche_TS2 = 0;       // m²
    unsigned char DSGekappt = 0; // set when a special rule limited the DS thickness
    // levelling heights in the order Hoehe3, HoeheDeckbuch, HoeheDecke, Hoehe4, Hoehe5 (m)
    double Hoehen[5] = {0, 0, 0, 0, 0};
    int LageZurAchse = -99999999;

    bool operator==(const CMesspunkt&) const = default;
};

struct CMesspunktSatz;
struct CMessung;

// The point of a stored measuring point: work, running number, station, position text,
// remark and areas; no sheet (-1) and no thicknesses yet.
CMesspunkt MesspunktOf(const CMesspunktSatz& stored);
// Takes the sheet, the levelling heights and the position across the road of the point's
// measured row.
void TakeRowPlace(CMesspunkt& point, int sheetId, const CMessung& row);

struct MesspunktList {
    std::vector<CMesspunkt> points;
    float maxStation = 0; // largest station seen while filling
};

} // namespace veltrona
