/*
 * Builds the default sheet of a construction work: its stationing, device type, a proposed place
 * and five standard layer masks for the columns. RemoveMissingLayers then strips every layer for
 * which the work has no mix.
 */
#include "exchange/new_sheet.h"

#include "edit/place_proposal.h"
#include "eval/layers.h"

namespace veltrona {

void RemoveMissingLayers(const CBauleistung& work, CAufmassblatt& sheet) {
    std::uint8_t* types[5] = {&sheet.MessType1, &sheet.MessType2, &sheet.MessType3, &sheet.MessType4,
                              &sheet.MessType5};
    // Input columns 1 to 5 in the order of the layers from the top: DS, BS, TS2, TS1, FS.
    const struct {
        int mixId;
        LayerMask bit;
    } layers[5] = {{work.Deckschicht_ID, kLayerDS},
                   {work.Binderschicht_ID, kLayerBS},
                   {work.Tragschicht2_ID, kLayerTS2},
                   {work.Tragschicht_ID, kLayerTS1},
                   {work.Fundschicht_ID, kLayerFS}};
    // For a layer without a mix, its bit is cleared from all five masks and its own column is set
    // to 0. A work without binder course, for example, loses the BS bit everywhere and gets 0 in
    // column 2.
    for (int column = 0; column < 5; ++column) {
        if (IsLayerSet(layers[column].mixId))
            continue;
        for (std::uint8_t* type : types)
            *type = static_cast<std::uint8_t>(*type & ~layers[column].bit);
        *types[column] = 0;
    }
}

CAufmassblatt NewSheetOfWork(CDb& db, const CBauleistung& work) {
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = work.Bauleistung_ID;
    sheet.LfdNr = 1;
    sheet.Station_Anfang = work.Station_Anfang;
    sheet.Station_Ende = work.Station_Ende;
    sheet.GeraeteTyp_ID = work.Geraetetyp_ID;
    sheet.Ort = ProposedPlace(db, work, PlaceUse::Sheet);
    sheet.PruefOK = false;
    sheet.MessType1 = kLayerDS;
    sheet.MessType2 = kPackageDecke;
    sheet.MessType3 = kPackageDecke | kLayerTS2;
    sheet.MessType4 = kPackageDeckeTS;
    sheet.MessType5 = kPackageDeckeTS | kLayerFS;
    RemoveMissingLayers(work, sheet);
    return sheet;
}

} // namespace veltrona
