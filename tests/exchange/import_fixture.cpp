/*
 * Sets up construction works in the fixture database and reads back what the import tests compare:
 * a stored work, its sheets in running-number order and each sheet's rows reread one by one in
 * full.
 */
#include "tests/exchange/import_fixture.h"

#include <gtest/gtest.h>

namespace veltrona::test {

int CImportFixture::AddWork(const SWorkSetup& setup) {
    CLZA scheme;
    scheme.LZA = setup.lza;
    // The scheme row is found or added, and its id is narrowed to the 16-bit LZA_ID.
    const int lzaId = Db().FindOrAddListRow(scheme);
    EXPECT_GE(lzaId, 0);
    CBauleistung work;
    work.Baumassnahme_ID = m_fixture.AddProject();
    work.Name = "Bauleistung";
    work.LZA_ID = static_cast<std::int16_t>(lzaId);
    work.Station_Anfang = setup.start;
    work.Station_Ende = setup.end;
    work.Deckschicht_ID = 1;
    // Each optional layer id is 1 when its setup flag is set, else 0.
    work.Binderschicht_ID = setup.binder ? 1 : 0;
    work.Tragschicht_ID = setup.ts1 ? 1 : 0;
    work.Tragschicht2_ID = setup.ts2 ? 1 : 0;
    work.Fundschicht_ID = 0;
    work.Geraetetyp_ID = 2;
    work.Flags = setup.flags;
    EXPECT_TRUE(Db().Add(work));
    return work.Bauleistung_ID;
}

CBauleistung CImportFixture::Work(int workId) {
    CBauleistung work;
    EXPECT_TRUE(Db().Get(workId, work));
    return work;
}

std::vector<CAufmassblatt> CImportFixture::Sheets(int workId) {
    return Db().Select<CAufmassblatt>("Bauleistung_ID", Value{std::int64_t{workId}}, "LfdNr");
}

std::vector<CMessung> CImportFixture::Rows(int sheetId) {
    std::vector<CMessung> rows;
    for (const CMessung& row :
         Db().Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{sheetId}}, "LfdNr")) {
        // Each selected row is fetched again by sheet and running number, so the list keeps the
        // select's order but holds the full row.
        CMessung full;
        EXPECT_TRUE(Db().GetMessung(sheetId, row.LfdNr, full));
        rows.push_back(full);
    }
    return rows;
}

} // namespace veltrona::test
