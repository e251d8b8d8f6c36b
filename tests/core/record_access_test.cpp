// Record access: IDs, find-or-add, change detection, cascades, value-list lookups.
#include "core/db.h"
#include "core/record_insert.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

namespace veltrona {
namespace {

// m_db binds to the fixture's database and is initialised after m_fixture because members
// initialise in declaration order. Declaring it first would bind it to an unconstructed fixture.
class RecordAccessTest : public ::testing::Test {
protected:
    test::CFixtureDb m_fixture;
    CDb& m_db = m_fixture.Db();
};

// IDs start at 0. Deleting the largest work ID (1) makes the next work get 1 again. A record given
// ID 17 keeps it, and gets a creation time above 0 with an equal change time.
TEST_F(RecordAccessTest, RuleAStartsAtZeroAndReusesTheLargestIdAfterItsDeletion) {
    EXPECT_EQ(m_fixture.AddProject("A"), 0);
    const int project = m_fixture.AddProject("B");
    EXPECT_EQ(project, 1);
    EXPECT_EQ(m_fixture.AddWork(project), 0);
    const int last = m_fixture.AddWork(project);
    ASSERT_EQ(last, 1);
    ASSERT_TRUE(m_db.DeleteBauleistung(last));
    EXPECT_EQ(m_fixture.AddWork(project), last);

    CBaumassnahme given;
    given.Baumassnahme_ID = 17; // an archive import passes its IDs through
    ASSERT_TRUE(m_db.Add(given));
    EXPECT_EQ(given.Baumassnahme_ID, 17);
    EXPECT_GT(given.angelegt_am, 0);
    EXPECT_EQ(given.geaendert_am, given.angelegt_am);
}

// A calibration nobody entered is none: a QA record must not claim one on the day some other
// sheet was made.
TEST_F(RecordAccessTest, NewSheetKeepsTheCalibrationDateItWasGiven) {
    // Only the first sheet is given a calibration date. The second sheet must keep 0 both in
    // memory and in the stored row.
    const int work = m_fixture.AddWork(m_fixture.AddProject());
    CAufmassblatt first;
    first.Bauleistung_ID = work;
    first.LastKalDate = 1500000000;
    ASSERT_TRUE(m_db.Add(first));
    CAufmassblatt second;
    second.Bauleistung_ID = work;
    second.LfdNr = 2;
    ASSERT_TRUE(m_db.Add(second));
    EXPECT_EQ(second.LastKalDate, 0);
    CAufmassblatt stored;
    ASSERT_TRUE(m_db.Get(first.Aufmassblatt_ID, stored));
    EXPECT_EQ(stored.LastKalDate, 1500000000);
    ASSERT_TRUE(m_db.Get(second.Aufmassblatt_ID, stored));
    EXPECT_EQ(stored.LastKalDate, 0);

    CAufmassblatt found;
    // Looks a sheet up by work and running number. The same number under another work finds
    // nothing.
    ASSERT_TRUE(m_db.GetAufmassblatt(work, 2, found));
    EXPECT_EQ(found.Aufmassblatt_ID, second.Aufmassblatt_ID);
    EXPECT_FALSE(m_db.GetAufmassblatt(work + 1, 2, found));
}

TEST_F(RecordAccessTest, FindOrAddListRowFillsTheFirstGapAndMatchesOnlyTheComparedFields) {
    CDatabase& raw = m_db.Database();
    raw.Execute("DELETE FROM Gegenpol");
    // The IDs 0, 1, 2 and 4 leave 3 as the first gap. Adding "neu" again must find that row rather
    // than add a second one.
    for (int id : {0, 1, 2, 4}) {
        CGegenpol pole;
        pole.Gegenpol_ID = static_cast<std::int16_t>(id);
        pole.Gegenpol = "P" + std::to_string(id);
        InsertRecord(raw, pole);
    }
    CGegenpol added;
    added.Gegenpol = "neu";
    EXPECT_EQ(m_db.FindOrAddListRow(added), 3);
    EXPECT_EQ(added.Gegenpol_ID, 3);
    CGegenpol again;
    again.Gegenpol = "neu";
    EXPECT_EQ(m_db.FindOrAddListRow(again), 3);

    raw.Execute("DELETE FROM Gegenpol WHERE Gegenpol_ID = 0");
    CGegenpol fromOne;
    fromOne.Gegenpol = "noch neuer";
    EXPECT_EQ(m_db.FindOrAddListRow(fromOne), 0) << "IDs starting at 1 leave 0 free";

    CGeraetetyp device; // Info is not compared
    device.Info = "erste";
    // The empty type is stored as one blank. Info is not compared, so a record with other Info
    // still finds the same row.
    const int id = m_db.FindOrAddListRow(device);
    CGeraetetyp stored;
    ASSERT_TRUE(m_db.Get(id, stored));
    EXPECT_EQ(stored.Geraetetyp, " ") << "an empty type is stored as one blank";
    CGeraetetyp sameDevice;
    sameDevice.Info = "andere";
    EXPECT_EQ(m_db.FindOrAddListRow(sameDevice), id) << "an empty type must match its stored blank";
}

// The UPDATE sets the stored change time to 5 behind the record's back, and the record is then
// re-read. Changing it unaltered writes nothing, leaves the modified flag false, and keeps the
// time at 5. Changing Name writes, sets the flag and raises the time above 5.
TEST_F(RecordAccessTest, ChangeWithoutDifferenceWritesNothing) {
    const int project = m_fixture.AddProject("Alt");
    CBaumassnahme record;
    ASSERT_TRUE(m_db.Get(project, record));
    m_db.Database().Execute("UPDATE Baumassnahme SET geaendert_am = 5");
    ASSERT_TRUE(m_db.Get(project, record));
    m_db.SetModified(false);
    bool written = true;
    ASSERT_TRUE(m_db.Change(record, &written));
    EXPECT_FALSE(written);
    EXPECT_FALSE(m_db.IsModified());
    ASSERT_TRUE(m_db.Get(project, record));
    EXPECT_EQ(record.geaendert_am, 5);

    record.Name = "Neu";
    ASSERT_TRUE(m_db.Change(record, &written));
    EXPECT_TRUE(written);
    EXPECT_TRUE(m_db.IsModified());
    ASSERT_TRUE(m_db.Get(project, record));
    EXPECT_EQ(record.Name, "Neu");
    EXPECT_GT(record.geaendert_am, 5);

    CBaumassnahme missing;
    missing.Baumassnahme_ID = 99;
    EXPECT_FALSE(m_db.Change(missing)) << "not found is failure without a message";
}

// One project gets a work with a sheet, row, area, deduction and object. A second project's work
// gets one sheet and row. Deleting the first project must leave only the second's rows and empty
// the area, deduction and object tables.
TEST_F(RecordAccessTest, DeletingAProjectRemovesEverythingBelowIt) {
    const int project = m_fixture.AddProject();
    const int work = m_fixture.AddWork(project);
    const int sheet = m_fixture.AddSheet(work, 1);
    m_fixture.AddRow(sheet, work, 1, {4, 12});
    CAbrBereich area;
    area.Bauleistung_ID = work;
    ASSERT_TRUE(m_db.Add(area));
    CAbzugsberechnung deduction;
    deduction.Bauleistung_ID = work;
    ASSERT_TRUE(m_db.Add(deduction));
    ASSERT_TRUE(m_db.StoreObjects(work, {CBLObjekt{}}));
    const int otherWork = m_fixture.AddWork(m_fixture.AddProject());
    m_fixture.AddRow(m_fixture.AddSheet(otherWork, 1), otherWork, 1, {5});

    ASSERT_TRUE(m_db.DeleteBaumassnahme(project));
    EXPECT_EQ(m_db.All<CBauleistung>().size(), 1u);
    EXPECT_EQ(m_db.All<CAufmassblatt>().size(), 1u);
    EXPECT_EQ(m_db.All<CMessung>().size(), 1u);
    EXPECT_EQ(m_db.All<CMesspunktSatz>().size(), 1u);
    EXPECT_TRUE(m_db.All<CBLObjekt>().empty());
    EXPECT_TRUE(m_db.All<CAbrBereich>().empty());
    EXPECT_TRUE(m_db.All<CAbzugsberechnung>().empty());

    // A new work that receives the freed ID inherits nothing.
    const int reused = m_fixture.AddWork(m_fixture.AddProject());
    // Counting points by the new work's ID shows that no point of the deleted work is found under
    // the freed ID.
    EXPECT_EQ(m_db.Select<CMesspunktSatz>("Bauleistung_ID", Value{std::int64_t{reused}}).size(),
              reused == otherWork ? 1u : 0u);
}

TEST_F(RecordAccessTest, DeletingASheetRemovesAllItsRowsAndTheirPoints) {
    const int work = m_fixture.AddWork(m_fixture.AddProject());
    const int sheet = m_fixture.AddSheet(work, 1);
    m_fixture.AddRow(sheet, work, 1, {4});
    m_fixture.AddRow(sheet, work, 2, {5});
    // The cascade must also take rows that have no measuring point. Only the other sheet's row 4
    // and its point remain.
    CMessung orphan; // a row whose number has no measuring point
    orphan.Aufmassblatt_ID = sheet;
    orphan.LfdNr = 3;
    ASSERT_TRUE(m_db.Add(orphan));
    const int other = m_fixture.AddSheet(work, 2);
    m_fixture.AddRow(other, work, 4, {6});
    ASSERT_TRUE(m_db.DeleteSheetWithRows(sheet));
    const auto rows = m_db.All<CMessung>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Aufmassblatt_ID, other);
    ASSERT_EQ(m_db.All<CMesspunktSatz>().size(), 1u);
    const MesspunktList points = m_db.LoadMesspunkte(work);
    ASSERT_EQ(points.points.size(), 1u);
    EXPECT_EQ(points.points[0].LfdNr, 4.0f);
}

TEST_F(RecordAccessTest, MeasuredRowsComeBackInNumberOrderWithTheirPointsStationAndPosition) {
    const int work = m_fixture.AddWork(m_fixture.AddProject());
    const int sheet = m_fixture.AddSheet(work, 1);
    // Rows added as 3, 1, 2.5 and 2 come back in LfdNr order. Each row's station is its number
    // divided by 10, so row 2.5 has 0.25.
    for (float number : {3.f, 1.f, 2.5f, 2.f})
        m_fixture.AddRow(sheet, work, number, {number}, number / 10);
    std::vector<float> order;
    for (const CMessung& row : m_db.Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{sheet}}, "LfdNr"))
        order.push_back(row.LfdNr);
    EXPECT_EQ(order, (std::vector<float>{1, 2, 2.5f, 3}));

    CMessung row;
    ASSERT_TRUE(m_db.GetMessung(sheet, 2.5f, row));
    EXPECT_EQ(row.Station, 0.25f);
    EXPECT_EQ(row.LageZurAchse, -99999999) << "no position across the road";

    // StoreMessung reports through written whether it wrote. An unchanged row writes nothing, and
    // a changed Schicht1 writes.
    bool written = true;
    ASSERT_TRUE(m_db.StoreMessung(row, work, CMesspunktSatz{}, written));
    EXPECT_FALSE(written) << "storing an unchanged row writes nothing";
    row.Schicht1 = 9;
    ASSERT_TRUE(m_db.StoreMessung(row, work, CMesspunktSatz{}, written));
    EXPECT_TRUE(written);
}

TEST_F(RecordAccessTest, ValueListTextsAndPositionNames) {
    CLZA scheme;
    scheme.LZA_ID = 4;
    // The text is split at ';' and trimmed, giving li, mi and re. The trailing ';' adds an empty
    // last entry. An unknown scheme gives an empty list.
    scheme.LZA = " li ; mi;re ;";
    ASSERT_TRUE(m_db.Add(scheme));
    EXPECT_EQ(m_db.GetLZAList(4), (LZAList{"li", "mi", "re", ""}));
    EXPECT_TRUE(m_db.GetLZAList(99).empty());
    // The delivered database names no place: its place 0 is the blank entry, which is none.
    EXPECT_EQ(m_db.GetOrtText(m_db.Defaults().OrtAufmassblatt_ID), "");
    EXPECT_EQ(m_db.GetOrtText(m_db.Defaults().OrtAuswertung_ID), "");
    COrt place;
    ASSERT_TRUE(m_db.Get(0, place));
    place.Ort = "Kiel";
    ASSERT_TRUE(m_db.Change(place));
    // Renaming place 0 shows the fallback: a negative place ID reads place 0.
    EXPECT_EQ(m_db.GetOrtText(-5), "Kiel") << "a place below 0 reads place 0";
    // An unknown method gives an empty text. An unknown regulation gives -1. An unknown mix name
    // gives code 0, while "AC 11 D S" maps to 5.
    EXPECT_EQ(m_db.GetMessmethodeText(77), "");
    EXPECT_EQ(m_db.FindWaehrung("DM"), 0);
    EXPECT_EQ(m_db.FindZTVTByVorschrift("gibt es nicht"), -1);
    EXPECT_EQ(CDb::FindLayerMaterialCode(CDb::LayerMaterial::Deckschicht, "AC 11 D S"), 5);
    EXPECT_EQ(CDb::FindLayerMaterialCode(CDb::LayerMaterial::Deckschicht, "kein Mischgut"), 0);
}

TEST_F(RecordAccessTest, EngineErrorsAreShownAndGiveFailure) {
    CLZA scheme;
    scheme.LZA_ID = 9;
    ASSERT_TRUE(m_db.Add(scheme));
    // A second Add with the same key must show a prompt message starting "DAO error " and return
    // false. The connection stays usable afterwards.
    m_fixture.Prompt().Expect("DAO error ");
    EXPECT_FALSE(m_db.Add(scheme)) << "a second row with the same key";
    EXPECT_TRUE(m_fixture.Prompt().AllExpectedShown());
    CLZA again;
    EXPECT_TRUE(m_db.Get(9, again)) << "the connection stays usable";
}

// Value lists, regulation sets and billing areas have 16-bit keys: a new ID beyond them is
// refused with a message instead of wrapping to -32768.
template <class R> void ExpectNoIdBeyondTheKey(CDb& db, test::CScriptedPrompt& prompt, const char* idColumn) {
    // Inserts the largest 16-bit ID, 32767, directly. An Add whose ID column holds -1 must then be
    // refused with "DAO error 6", and no negative ID may appear in the table.
    db.Database().Execute(std::string("INSERT INTO ") + QuoteName(R::kTable) + " (" + QuoteName(idColumn) +
                          ") VALUES (32767)");
    R added;
    SetColumnValue(added, idColumn, Value{std::int64_t{-1}});
    prompt.Expect("DAO error 6");
    EXPECT_FALSE(db.Add(added)) << R::kTable;
    EXPECT_TRUE(prompt.AllExpectedShown()) << R::kTable;
    CStatement wrapped = db.Database().Prepare(std::string("SELECT COUNT(*) FROM ") + QuoteName(R::kTable) +
                                               " WHERE " + QuoteName(idColumn) + " < 0");
    wrapped.Step();
    EXPECT_EQ(AsInteger(wrapped.Column(0)), 0) << R::kTable;
}

TEST_F(RecordAccessTest, NewIdsStayWithinTheKeyColumn) {
    ExpectNoIdBeyondTheKey<CTPD>(m_db, m_fixture.Prompt(), "TPD_ID");
    ExpectNoIdBeyondTheKey<CZTVT>(m_db, m_fixture.Prompt(), "ZTVT_ID");
    ExpectNoIdBeyondTheKey<CZTVA>(m_db, m_fixture.Prompt(), "ZTV_Asphalt_ID");
    ExpectNoIdBeyondTheKey<CAbrBereich>(m_db, m_fixture.Prompt(), "AbrBer_ID");

    // Find-or-add in a list whose every ID from 0 to 32767 is taken.
    m_db.Database().Execute("DELETE FROM Gegenpol");
    // The recursive query fills Gegenpol with every ID from 0 to 32767, 32768 rows. With no gap
    // left, find-or-add must return -1 and show the message.
    m_db.Database().Execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 32767) "
                            "INSERT INTO Gegenpol (Gegenpol, Gegenpol_ID) SELECT 'P' || i, i FROM n");
    CGegenpol pole;
    pole.Gegenpol = "neu";
    m_fixture.Prompt().Expect("DAO error 6");
    EXPECT_EQ(m_db.FindOrAddListRow(pole), -1);
    EXPECT_TRUE(m_fixture.Prompt().AllExpectedShown());
}

TEST_F(RecordAccessTest, StoredNumbersOutsideAMembersRangeAreClamped) {
    const int work = m_fixture.AddWork(m_fixture.AddProject());
    // Values beyond a 16-bit member are clamped to its limits: 65546 and 32768 become 32767, and
    // -70000 becomes -32768. Waehrungs_ID holding 257 reads as 255, the limit of its member.
    m_db.Database().Execute("UPDATE Bauleistung SET Deckschicht_ID = 65546, Binderschicht_ID = -70000, "
                            "Station_Abstand = 32768");
    CBauleistung read;
    ASSERT_TRUE(m_db.Get(work, read));
    EXPECT_EQ(read.Deckschicht_ID, 32767) << "not 10, a real surface-course mix";
    EXPECT_EQ(read.Binderschicht_ID, -32768);
    EXPECT_EQ(read.Station_Abstand, 32767);
    CAbzugsberechnung deduction;
    deduction.Bauleistung_ID = work;
    deduction.Waehrungs_ID = 1;
    ASSERT_TRUE(m_db.Add(deduction));
    m_db.Database().Execute("UPDATE Abzugsberechnung SET Waehrungs_ID = 257");
    ASSERT_TRUE(m_db.Get(work, deduction));
    EXPECT_EQ(deduction.Waehrungs_ID, 255) << "not 1";
}

TEST_F(RecordAccessTest, ListsReadWhatTheEngineHoldsAsARecordReadByKeyDoes) {
    // Foreign or damaged files hold other kinds than their columns declare; a list read in one
    // pass must turn each into the same member value as a read by key.
    const int project = m_fixture.AddProject();
    const int work = m_fixture.AddWork(project);
    // Each column holds a kind it does not declare: a real, a non-numeric text, NULL, an oversized
    // number, a text with units and a blob. Select and Get must turn them into equal records.
    m_db.Database().Execute("UPDATE Bauleistung SET Deckschicht_ID = 3.9, Binderschicht_ID = 'x7', "
                            "Tragschicht_ID = NULL, Station_Abstand = 70000, Soll_Deckschicht = '4.5 cm', "
                            "Soll_Abi1 = NULL, PlusNotation = 0.25, Name = x'4e616d65'");
    CBauleistung byKey;
    ASSERT_TRUE(m_db.Get(work, byKey));
    const std::vector<CBauleistung> listed =
        m_db.Select<CBauleistung>("Baumassnahme_ID", Value{std::int64_t{project}});
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed.front() == byKey);
    const CBauleistung& read = listed.front();
    const struct {
        const char* what;
        double read, expected;
    } cases[] = {
        {"a real in a whole-number column is cut", static_cast<double>(read.Deckschicht_ID), 3},
        {"a text that is no number reads as 0", static_cast<double>(read.Binderschicht_ID), 0},
        {"NULL reads as 0", static_cast<double>(read.Tragschicht_ID), 0},
        {"a number beyond the member is clamped", static_cast<double>(read.Station_Abstand), 32767},
        {"a text in a real column reads its leading number", read.Soll_Deckschicht, 4.5},
        {"NULL in a real column reads as 0", read.Soll_Abi1, 0},
        {"a yes/no column holding 0.25 is no", read.PlusNotation ? 1.0 : 0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read, c.expected) << c.what;
    EXPECT_EQ(read.Name, "Name") << "a blob in a text column reads as its bytes";
}

TEST_F(RecordAccessTest, DefaultsAreWrittenOnlyWhenChanged) {
    // The expected answers for the default rules are 5 and 4, as the messages state. Setting
    // BaulosM2 and saving writes it to the first CStandard row and sets the modified flag.
    EXPECT_TRUE(m_db.EinzelDefault(5)) << "TS2 follows TS";
    EXPECT_FALSE(m_db.MittelDefault(4)) << "no mean deduction for Decke + TS";
    m_db.Defaults().BaulosM2 = 7000;
    ASSERT_TRUE(m_db.SaveDefaults());
    CStandard stored = m_db.All<CStandard>().at(0);
    EXPECT_EQ(stored.BaulosM2, 7000.0f);
    EXPECT_TRUE(m_db.IsModified());

    // Confirming unchanged defaults must not make the user save a database with no change.
    m_db.SetModified(false);
    // A second save with nothing changed must leave the modified flag false.
    ASSERT_TRUE(m_db.SaveDefaults());
    EXPECT_FALSE(m_db.IsModified());
}

TEST_F(RecordAccessTest, ObjectsAreSortedByStartAndRenumbered) {
    const int work = m_fixture.AddWork(m_fixture.AddProject());
    // The starts 0.5, 0.1, 0.5 and 0.3 are stored sorted by start. The two objects at 0.5 keep
    // their given order. LfdNr is renumbered from 1 in the sorted order, and std::to_string of a
    // float gives six decimals, hence "0.100000".
    const float starts[] = {0.5f, 0.1f, 0.5f, 0.3f};
    CArrayObj objects;
    for (float start : starts) {
        CBLObjekt object;
        object.Station_Anfang = start;
        object.Name = std::to_string(start);
        objects.push_back(object);
    }
    objects[2].Name = "second at 0.5";
    ASSERT_TRUE(m_db.StoreObjects(work, objects));
    std::vector<std::string> names;
    for (const auto& object : m_db.LoadObjects(work)) {
        names.push_back(object.Name);
        EXPECT_EQ(object.LfdNr, static_cast<std::int16_t>(names.size()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"0.100000", "0.300000", "0.500000", "second at 0.5"}));
}

} // namespace
} // namespace veltrona
