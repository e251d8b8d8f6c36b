// The rules behind the project, construction-work and object dialogs: field rewriting, scheme
// entries, object checks and tiling, the layer build-up, and the work checks in their order.
#include "core/mix_tables.h"
#include "edit/object_rules.h"
#include "edit/scheme_entries.h"
#include "edit/station_fields.h"
#include "edit/work_checks.h"
#include "edit/work_layers.h"
#include "edit/work_store.h"
#include "eval/konvert.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>
#include <optional>

namespace veltrona {
namespace {

// --- fields ------------------------------------------------------------------------------------

struct WorkStationCase {
    const char* text;
    int notation;
    // An empty optional means the function returns no text at all, unlike an empty string, which
    // is a valid rewritten field.
    std::optional<std::string> shown; // nullopt: refused with the 10.000 km message
};

// Each case feeds one text and notation to RewriteWorkStation. Plus notation pads the part after
// the separator to three digits, so "1 , 5" becomes "1 + 500". 9999,999 is the largest value kept.
// 10000 and -10000 are refused. "-0" and text without digits both give "0 + 000". Profile numbers
// keep only the integer part, so "12,7" gives "12". An empty field stays empty instead of being
// refused.
TEST(StationFields, WorkStationsAreRewrittenInTheirNotationOrRefused) {
    // Four hundred nines lie far beyond any numeric range, so this case checks that the size
    // refusal still applies instead of an overflow.
    const std::string huge(400, '9');
    const WorkStationCase cases[] = {
        {"1+234", kPlusNotation, "1 + 234"},
        {"1 , 5", kPlusNotation, "1 + 500"},
        {"1,234", kDecimalNotation, "1,234"},
        {"9999,999", kPlusNotation, "9999 + 999"},
        {"10000", kPlusNotation, std::nullopt},
        {"-10000", kPlusNotation, std::nullopt},
        {huge.c_str(), kDecimalNotation, std::nullopt},
        {"-0", kPlusNotation, "0 + 000"},
        {"km", kPlusNotation, "0 + 000"},
        {"1e308", kPlusNotation, "1 + 000"}, // reading stops at the letter
        {"12,7", kProfileNumber, "12"},
        {"", kPlusNotation, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RewriteWorkStation(c.text, c.notation), c.shown) << c.text;
}

TEST(StationFields, SpacingThicknessAndObjectStations) {
    // Spacing keeps only the integer part. Zero, negative and non-numeric input give an empty
    // field. Values above 32767 are capped at 32767 instead of being refused.
    const std::pair<const char*, const char*> spacing[] = {{"25", "25"}, {"25,7", "25"}, {"0", ""},
                                                           {"-3", ""},   {"x", ""},      {"99999", "32767"}};
    for (const auto& [text, shown] : spacing)
        EXPECT_EQ(RewriteSpacing(text), shown) << text;
    // Thickness is shown with one decimal, a comma is read as the decimal point, and trailing unit
    // text is ignored. Zero, "-0", negatives and non-numeric text all give an empty field.
    const std::pair<const char*, const char*> thickness[] = {{"4", "4.0"}, {"3,5 cm", "3.5"}, {"0", ""},
                                                             {"-1", ""},   {"-0", ""},        {"abc", ""}};
    for (const auto& [text, shown] : thickness)
        EXPECT_EQ(RewriteThickness(text), shown) << text;

    // Object stations pad the metre part to three digits in both notations.
    EXPECT_EQ(RewriteObjectStation("1+23", kPlusNotation), "1 + 023");
    EXPECT_EQ(RewriteObjectStation("0,5", kDecimalNotation), "0,500");
    EXPECT_EQ(RewriteObjectStation("17", kProfileNumber), "17");
    // A profile number of 0 gives an empty field here, whereas a work station "-0" becomes "0 +
    // 000".
    EXPECT_EQ(RewriteObjectStation("0", kProfileNumber), "");
    EXPECT_EQ(RewriteObjectStation("", kPlusNotation), "");
    // ConvertStationText switches an already formatted station between notations in both
    // directions without changing its value.
    EXPECT_EQ(ConvertStationText("1 + 234", kDecimalNotation), "1,234");
    EXPECT_EQ(ConvertStationText("1,234", kPlusNotation), "1 + 234");
}

// --- schemes -----------------------------------------------------------------------------------

TEST(SchemeEntries, SubsetsCompareEntriesWithoutBlanks) {
    // Entries are split at semicolons and blanks around each entry are dropped; joining puts " ; "
    // between them.
    EXPECT_EQ(SchemeEntries(" li ;mi; re "), (std::vector<std::string>{"li", "mi", "re"}));
    EXPECT_EQ(JoinSchemeEntries({"li", "re"}), "li ; re");
    EXPECT_TRUE(SchemeIncludes("li;mi;re", "re ; li"));
    // Blanks inside an entry are ignored too, so "m i" matches "mi".
    EXPECT_TRUE(SchemeIncludes("li ; m i ; re", "mi"));
    EXPECT_FALSE(SchemeIncludes("li ; re", "li ; mi"));
    // Duplicates count as separate entries, so two entries can never be a subset of a single one.
    EXPECT_FALSE(SchemeIncludes("li", "li ; li")); // fewer entries is never a superset

    CBLObjekt object;
    object.LZA = "li ; re";
    // A default object has an empty scheme and therefore never blocks a work scheme.
    CBLObjekt unmeasured; // no scheme: fits every scheme
    EXPECT_TRUE(SchemeFitsWork("li;mi;re", {object, unmeasured}, false, ""));
    EXPECT_FALSE(SchemeFitsWork("li;mi", {object}, false, ""));
    // With sheets the current scheme's entries must stay available.
    EXPECT_FALSE(SchemeFitsWork("li;re", {object}, true, "li;mi;re"));
    EXPECT_TRUE(SchemeFitsWork("li;mi;re;xx", {object}, true, "li;mi;re"));
    // An empty current scheme removes that requirement, leaving only the object subset rule.
    EXPECT_TRUE(SchemeFitsWork("li;re", {object}, true, "")); // the work's scheme was deleted
}

TEST(SchemeEntries, ObjectSchemeFieldIsCheckedAgainstTheWork) {
    const char* work = "li ; mi ; re";
    // Arguments are the new text, the previous text, whether values are measured, and the work
    // scheme. Valid input comes back rejoined in the " ; " form.
    ObjectSchemeResult fine = CheckObjectScheme("li;re", "", true, work);
    EXPECT_EQ(fine.text, "li ; re");
    EXPECT_TRUE(fine.messages.empty());

    // An entry missing from the work scheme gives one message naming it, and the field falls back
    // to the previous text "li".
    ObjectSchemeResult unknown = CheckObjectScheme("li ; xx", "li", true, work);
    ASSERT_EQ(unknown.messages.size(), 1u);
    EXPECT_EQ(unknown.messages[0], "Der Eintrag \"xx\" in der Zeichenkette \"Schema: Lage zur Achse\"\n"
                                   "existiert nicht in der Zeichenkette der Bauleistung.\n\n"
                                   "Die Einträge des Objekts müssen aber eine Teilmenge der Einträge\n"
                                   "der Bauleistung sein, d.h. jeder Eintrag im Objekt muss auch\n"
                                   "in der Zeichenkette der Bauleistung vorkommen.\n");
    EXPECT_EQ(unknown.text, "li");

    // Each unknown entry yields its own message, so two unknown entries give two messages.
    EXPECT_EQ(CheckObjectScheme("xx;yy", "", true, work).messages.size(), 2u);
    // An empty entry between two semicolons is reported once as a missing scheme, not per entry,
    // and the previous text "mi" is restored.
    ObjectSchemeResult empty = CheckObjectScheme("li;;re", "mi", true, work);
    EXPECT_EQ(empty.messages,
              (std::vector<std::string>{"Sie müssen ein Schema \"Lage zur Achse\" eingeben!\n"}));
    EXPECT_EQ(empty.text, "mi");

    // An object that is not measured but is given a scheme yields one message, and its field is
    // emptied.
    ObjectSchemeResult notMeasured = CheckObjectScheme("li", "", false, work);
    EXPECT_EQ(notMeasured.messages.size(), 1u);
    EXPECT_EQ(notMeasured.text, "");
}

// --- objects -----------------------------------------------------------------------------------

TEST(ObjectRules, InputChecksComeInTheirOrder) {
    struct Case {
        ObjectInput input;
        const char* message;
        ObjectField focus;
    };
    // Each case is complete up to the field that the next check needs. The cases therefore also
    // document the order of the checks: name, start, end, start not after end, the measuring
    // choice (-1 is undecided, with no focus), and finally a scheme when measuring is chosen (1).
    const Case cases[] = {
        {{"", "", "", -1, ""}, "Sie müssen dem Objekt einen Namen geben!", ObjectField::Name},
        {{"Brücke", "", "", -1, ""}, "Sie müssen den Anfang der Station eintragen!", ObjectField::Start},
        {{"Brücke", "0 + 500", "", -1, ""}, "Sie müssen das Ende der Station eintragen!", ObjectField::End},
        {{"Brücke", "0 + 500", "0 + 400", -1, ""},
         "Station-Anfang darf nicht größer als Station-Ende sein!\n",
         ObjectField::Start},
        {{"Brücke", "0 + 500", "0 + 600", -1, ""},
         "Sie müssen wählen, ob Messwerte erfasst werden sollen\noder nicht!\n",
         ObjectField::None},
        {{"Brücke", "0 + 500", "0 + 600", 1, ""},
         "Wenn Messwerte erfaßt werden sollen, muss auch\nmindestens ein Eintrag in \"Schema: Lage zur "
         "Achse\"\n"
         "vorhanden sein!\n",
         ObjectField::Scheme},
    };
    for (const Case& c : cases) {
        CBLObjekt object;
        const ObjectCheck check = CheckObjectInput(c.input, object);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, c.focus) << c.message;
    }
    CBLObjekt object;
    object.LfdNr = 3;
    // A choice of 0 passes even with a scheme given. "0+6" reads the digits after "+" like the
    // decimal part, giving 0.6.
    ASSERT_TRUE(CheckObjectInput({"Brücke", "0 + 500", "0+6", 0, "li"}, object).Ok());
    EXPECT_EQ(object.Station_Ende, 0.6f);
    EXPECT_FALSE(object.Messwerte_erfassen);
    // Choosing not to measure clears the scheme in the stored object, and LfdNr is left untouched.
    EXPECT_EQ(object.LZA, ""); // "nein" keeps no scheme
    EXPECT_EQ(object.LfdNr, 3);
}

// Builds an object with only name and stations set; the scheme stays empty and LfdNr stays at its
// default.
CBLObjekt Object(const char* name, float start, float end) {
    CBLObjekt object;
    object.Name = name;
    object.Station_Anfang = start;
    object.Station_Ende = end;
    return object;
}

TEST(ObjectRules, ObjectsMustTileTheStationing) {
    struct Case {
        std::vector<CBLObjekt> objects;
        bool profile;
        const char* message;
    };
    // Without profiles, the next object must start exactly where the previous one ends. With
    // profiles, it must start one number later: 10 then 11 fits, and 10 then 10 overlaps. A start
    // after that is a gap, and the first and last objects must meet the work's start and end.
    const Case cases[] = {
        {{Object("A", 0, 0.5f), Object("B", 0.5f, 1)}, false, ""},
        {{Object("A", 0, 10), Object("B", 11, 20)}, true, ""},
        {{Object("A", 0, 10), Object("B", 10, 20)},
         true,
         "Das Objekt \"A\" und das Objekt \"B\"\nüberschneiden sich!\nBerichtigen Sie die entsprechenden "
         "Stations-Werte!"},
        {{Object("A", 0, 0.6f), Object("B", 0.5f, 1)},
         false,
         "Das Objekt \"A\" und das Objekt \"B\"\nüberschneiden sich!\nBerichtigen Sie die entsprechenden "
         "Stations-Werte!"},
        {{Object("A", 0, 0.4f), Object("B", 0.5f, 1)},
         false,
         "Zwischen Objekt \"A\" und Objekt \"B\"\nist eine Lücke!\nBerichtigen Sie die entsprechenden "
         "Stations-Werte!"},
        {{Object("A", 0.1f, 0.5f), Object("B", 0.5f, 1)},
         false,
         "Stations-Anfang muss mit dem Anfang des 1. Objekts übereinstimmen!\n"},
        {{Object("A", 0, 0.5f), Object("B", 0.5f, 0.9f)},
         false,
         "Stations-Ende muss mit dem Ende des letzten Objekts übereinstimmen!\n"},
    };
    for (const Case& c : cases) {
        // The work end passed in is 20 for profile cases and 1 otherwise, and the work start is 0
        // in both.
        const float end = c.profile ? 20 : 1;
        EXPECT_EQ(CheckObjectTiling(c.objects, 0, end, c.profile), c.message);
    }
}

TEST(ObjectRules, ListStaysInStationOrderAndNumbered) {
    std::vector<CBLObjekt> objects;
    // Adding keeps the list sorted by start and renumbers LfdNr from 1, so A, added second, ends
    // up first with number 1.
    AddObject(objects, Object("B", 0.5f, 1));
    AddObject(objects, Object("A", 0, 0.5f));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].Name, "A");
    EXPECT_EQ(objects[0].LfdNr, 1);
    EXPECT_EQ(objects[1].LfdNr, 2);
    CBLObjekt moved = objects[0];
    // Moving A's start to 2 and replacing it re-sorts the list, so A moves behind B.
    moved.Station_Anfang = 2;
    ASSERT_TRUE(ReplaceObject(objects, moved));
    EXPECT_EQ(objects[1].Name, "A");
    // Removing an existing number succeeds and renumbers the rest from 1; the unknown number 7
    // returns false and changes nothing.
    ASSERT_TRUE(RemoveObject(objects, 1));
    EXPECT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].LfdNr, 1);
    EXPECT_FALSE(RemoveObject(objects, 7));
}

// --- layers ------------------------------------------------------------------------------------

TEST(WorkLayers, MaterialListsFollowTheRegimeAndTheSheets) {
    const auto ids = [](const std::vector<MaterialChoice>& choices) {
        std::vector<int> out;
        for (const auto& c : choices)
            out.push_back(c.id);
        return out;
    };
    // With the last flag set, the surface list has exactly five entries, none with an id above 4.
    // With it unset, only the empty entry 0 or ids above 4 appear.
    const std::vector<int> oldSurface = ids(MaterialChoices(WorkLayer::DS, 0, false, true));
    EXPECT_EQ(oldSurface.size(), 5u); // "", AB, SMA, OPA, GA
    for (int id : oldSurface)
        EXPECT_LE(id, 4);
    for (int id : ids(MaterialChoices(WorkLayer::DS, 0, false, false)))
        EXPECT_TRUE(id <= 0 || id > 4) << id;
    EXPECT_EQ(ids(MaterialChoices(WorkLayer::BS, 0, false, true)), (std::vector<int>{0, 1, 2}));
    for (int id : ids(MaterialChoices(WorkLayer::TS2, 0, false, false)))
        EXPECT_TRUE(id != 1 && id != 2 && id != 8) << id;
    // With the third flag set, the list holds only the stored id, here 5.
    EXPECT_EQ(ids(MaterialChoices(WorkLayer::BS, 5, true, false)), (std::vector<int>{5}));
    EXPECT_EQ(ids(MaterialChoices(WorkLayer::FS, 0, false, false)), (std::vector<int>{0, 1, 2, 3}));
    // A stored old material stays selectable in a new-regime list.
    EXPECT_EQ(ids(MaterialChoices(WorkLayer::DS, 2, false, false)).back(), 2);
}

TEST(WorkLayers, TragdeckschichtLocksTheBinderAndTS1ShowsTheNote) {
    LayerMaterials m;
    m.ds = 10;
    m.bs = 3;
    EXPECT_TRUE(AdjustLayerControls(m).bsEnabled);
    EXPECT_FALSE(AdjustLayerControls(m).showThreeLayerNote);
    // The flags follow the material order DS, BS, TS1, TS2 and a fifth layer. Only DS and BS have
    // materials here, so the other three targets are read-only.
    EXPECT_EQ(AdjustLayerControls(m).targetReadOnly, (std::array<bool, 5>{false, false, true, true, true}));
    m.ts1 = 8; // AC 16 T D, kind 3
    // TS1 material 8 is of the kind that locks the binder course. BS is then disabled, set to 0,
    // and its target is cleared and made read-only, and the note is shown.
    ASSERT_EQ(TragschichtKindOf(8), kTSKindTDS);
    const LayerControls controls = AdjustLayerControls(m);
    EXPECT_FALSE(controls.bsEnabled);
    EXPECT_EQ(controls.bs, 0);
    EXPECT_TRUE(controls.clearBsTarget);
    EXPECT_TRUE(controls.targetReadOnly[1]);
    EXPECT_TRUE(controls.showThreeLayerNote);
}

TEST(WorkLayers, AllowedCombinations) {
    struct Case {
        int ds, bs, ts1, ts2;
        bool allowed;
    };
    // Cases are DS, BS, TS1, TS2. DS and BS allow TS1 material 4 but refuse 2; without BS, TS1
    // material 2 passes. BS alone is refused, BS with 4 in TS1 or TS2 passes, and BS with 2 in
    // both is refused.
    const Case cases[] = {
        {10, 3, 0, 0, true}, {10, 3, 4, 0, true}, {10, 3, 2, 0, false},
        {10, 0, 2, 0, true}, {0, 0, 0, 0, true},  {0, 3, 4, 0, true},
        {0, 3, 0, 4, true},  {0, 3, 0, 0, false}, {0, 3, 2, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerCombinationAllowed({c.ds, c.bs, c.ts1, c.ts2, 0}), c.allowed)
            << c.ds << " " << c.bs << " " << c.ts1 << " " << c.ts2;
}

// --- the work checks ---------------------------------------------------------------------------

WorkInput CompleteInput() {
    // A baseline that passes every check. Only "vergeben" counts as a taken name, and the targets
    // line up with the materials: empty for TS1 and the fifth layer, 14.0 for TS2.
    WorkInput input;
    input.name = "B 1";
    input.nameNeedsCheck = true;
    input.nameTaken = [](const std::string& name) { return name == "vergeben"; };
    input.schemeId = 0;
    input.start = "0 + 000";
    input.end = "1 + 000";
    input.materials = {10, 3, 0, 4, 0};
    input.targets = {"4.0", "8.0", "", "14.0", ""};
    return input;
}

TEST(WorkChecks, EachCheckGivesItsMessageInOrder) {
    struct Case {
        const char* what;
        void (*change)(WorkInput&);
        const char* message;
        WorkField focus;
    };
    // Each case breaks exactly one thing in the complete input and expects that check's message
    // and focus field.
    const Case cases[] = {
        {"name taken", [](WorkInput& i) { i.name = "vergeben"; },
         "Der Name der Bauleistung ist bereits\nfür eine andere Bauleistung innerhalb\ndieser Baumaßnahme "
         "vergeben!\n\n"
         "Wählen Sie bitte einen anderen Namen aus.",
         WorkField::Name},
        {"no scheme", [](WorkInput& i) { i.schemeId = -1; },
         "Sie müssen ein \"Schema Lage zur Achse\" auswählen!", WorkField::Scheme},
        {"no end", [](WorkInput& i) { i.end.clear(); },
         "Sie müssen den Anfang und das Ende der Station eintragen!", WorkField::Start},
        {"no regulation", [](WorkInput& i) { i.tpdId = -1; },
         "Alle Vorschriften unter \"weitere Einstellungen...\"\nmüssen ausgewählt worden sein!\n",
         WorkField::None},
        {"point before start",
         [](WorkInput& i) {
             // The station -0.05 lies before start 0. The message offers the smallest point
             // station, -0 + 050, as the largest allowed start.
             i.pointStations = {0.2f, -0.05f};
         },
         "Zu dieser Bauleistung gibt es bereits Messpunkte, deren\nStationierung vor der hier angegebenen "
         "Anfangsstation liegen!\n\nDer größte zulässige Wert für den Stationsanfang liegt bei:\n"
         "                     -0 + 050",
         WorkField::None},
        {"point after end", [](WorkInput& i) { i.pointStations = {1.25f}; },
         "Zu dieser Bauleistung gibt es bereits Messpunkte, deren\nStationierung hinter dem hier angegebenen "
         "Stationsende liegen!\n\nDer kleinste zulässige Wert für das Stationsende liegt bei:\n"
         "                     1 + 250",
         WorkField::None},
        {"objects", [](WorkInput& i) { i.objects = {Object("A", 0, 0.5f)}; },
         "Stations-Ende muss mit dem Ende des letzten Objekts übereinstimmen!\n", WorkField::None},
        {"combination",
         [](WorkInput& i) {
             // BS alone passes the name, station and object checks but fails the combination rule.
             i.materials = {0, 3, 0, 0, 0};
         },
         "Die Kombination der Schichten ist nicht zulässig!", WorkField::None},
        {"target", [](WorkInput& i) { i.targets[3].clear(); },
         "Zu jeder ausgewählten Schicht muss\ndie Solldicke eingetragen werden!", WorkField::TargetTS2},
    };
    for (const Case& c : cases) {
        WorkInput input = CompleteInput();
        c.change(input);
        const WorkCheck check = CheckWorkInput(input);
        EXPECT_EQ(check.message, c.message) << c.what;
        EXPECT_EQ(check.focus, c.focus) << c.what;
    }
    EXPECT_TRUE(CheckWorkInput(CompleteInput()).Ok());
}

TEST(WorkChecks, NamesStationsAndMaterialsAsStored) {
    WorkInput input = CompleteInput();
    // An empty name skips the taken-name check even though every name is reported as taken.
    input.name.clear(); // works without a name are allowed, however many
    input.nameTaken = [](const std::string&) { return true; };
    // A start after the end is accepted and swapped, giving start 1 and end 2.
    input.start = "2 + 000";
    input.end = "1+000";
    // Because TS1 is of the binder-locking kind, BS is stored as 0 and its empty target is
    // accepted. TS2 -1 is stored as 0.
    input.materials = {10, 3, 8, -1, 0}; // TS1 of kind 3: no binder course
    input.targets = {"4.0", "", "10.0", "", ""};
    const WorkCheck check = CheckWorkInput(input);
    ASSERT_TRUE(check.Ok()) << check.message;
    EXPECT_EQ(check.start, 1.0f);
    EXPECT_EQ(check.end, 2.0f);
    EXPECT_EQ(check.materials.bs, 0);
    EXPECT_EQ(check.materials.ts2, 0);

    input = CompleteInput();
    input.name = "vergeben";
    // With nameNeedsCheck false, the taken-name callback is not consulted, so "vergeben" passes.
    input.nameNeedsCheck = false; // unchanged name of an existing work
    EXPECT_TRUE(CheckWorkInput(input).Ok());
}

// --- storing -----------------------------------------------------------------------------------

TEST(WorkStore, WorkAndObjectsAreStoredTogether) {
    test::CFixtureDb f;
    const int project = f.AddProject("P");
    CBauleistung work;
    work.Baumassnahme_ID = project;
    work.Name = "Neu";
    std::vector<CBLObjekt> objects = {Object("A", 0, 0.5f), Object("B", 0.5f, 1)};
    // Storing a new work assigns its id and writes both objects with that id and numbers 1 and 2.
    // The passed vector is updated as well, as the checks on objects[1] show.
    ASSERT_TRUE(StoreWork(f.Db(), work, objects, /*isNew=*/true).Ok());
    ASSERT_GE(work.Bauleistung_ID, 0);
    const auto stored =
        f.Db().Select<CBLObjekt>("Bauleistung_ID", Value{std::int64_t{work.Bauleistung_ID}}, "LfdNr");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].Name, "B");
    EXPECT_EQ(stored[1].LfdNr, 2);
    EXPECT_EQ(objects[1].Bauleistung_ID, work.Bauleistung_ID);
    EXPECT_EQ(objects[1].LfdNr, 2);

    work.Name = "Geändert";
    objects.pop_back();
    // Updating with one object left leaves exactly one stored object for the work, so the object
    // rows are replaced rather than added to.
    ASSERT_TRUE(StoreWork(f.Db(), work, objects, /*isNew=*/false).Ok());
    CBauleistung reread;
    ASSERT_TRUE(f.Db().Get(work.Bauleistung_ID, reread));
    EXPECT_EQ(reread.Name, "Geändert");
    EXPECT_EQ(f.Db().Select<CBLObjekt>("Bauleistung_ID", Value{std::int64_t{work.Bauleistung_ID}}).size(),
              1u);
}

} // namespace
} // namespace veltrona
