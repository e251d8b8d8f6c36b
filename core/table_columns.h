// The one definition of every stored table: columns in binding order with type, text size
// and the value a fresh in-memory record starts with. Records, schema, delivered database,
// upgrades and test fixtures are all generated from these lists.
#pragma once

// X(name, type, text size (0 = not a text column), initial value of a fresh record)

#define VELTRONA_COLUMNS_Baumassnahme(X) \
    X(Baumassnahme_ID, Long, 0, -1)      \
    X(Auftraggeber_ID, Integer, 0, 0)    \
    X(Auftragnehmer_ID, Integer, 0, 0)   \
    X(OZ1, Text, 255, {})                \
    X(OZ2, Text, 255, {})                \
    X(OZ3, Text, 255, {})                \
    X(OZ4, Text, 50, {})                 \
    X(OZ5, Text, 50, {})                 \
    X(Name, Text, 255, {})               \
    X(angelegt_am, Long, 0, 0)           \
    X(geaendert_am, Long, 0, 0)          \
    X(Bemerkungen, Text, 255, {})        \
    X(Kostenstelle, Text, 255, {})

// Bauleistung_ID alone is the PrimaryKey; Baumassnahme_ID starts at -1 like the table's own id,
// while the other reference columns such as Auftraggeber_ID, ZTVT_ID or Gegenpol_ID start at 0.
// The order is binding order, so AD_Bemerk9 stays after AD_Bemerk12; a column inserted in the
// middle shifts ColumnIndex and the CREATE TABLE position of every later one.
#define VELTRONA_COLUMNS_Bauleistung(X)     \
    X(Bauleistung_ID, Long, 0, -1)          \
    X(Baumassnahme_ID, Long, 0, -1)         \
    X(Auftraggeber_ID, Integer, 0, 0)       \
    X(Auftragnehmer_ID, Integer, 0, 0)      \
    X(Kostenstelle, Text, 255, {})          \
    X(OZ1, Text, 255, {})                   \
    X(OZ2, Text, 255, {})                   \
    X(OZ3, Text, 255, {})                   \
    X(OZ4, Text, 50, {})                    \
    X(OZ5, Text, 50, {})                    \
    X(ZTVT_ID, Integer, 0, 0)               \
    X(ZTV_Asphalt_ID, Integer, 0, 0)        \
    X(TPD_ID, Integer, 0, 0)                \
    X(LZA_ID, Integer, 0, 0)                \
    X(Name, Text, 255, {})                  \
    X(ProfilNr, YesNo, 0, false)            \
    X(PlusNotation, YesNo, 0, false)        \
    X(Station_Anfang, Single, 0, 0)         \
    X(Station_Ende, Single, 0, 0)           \
    X(Soll_Deckschicht, Single, 0, 0)       \
    X(Soll_Abi2, Single, 0, 0)              \
    X(Soll_Abi1, Single, 0, 0)              \
    X(Soll_Tragschicht, Single, 0, 0)       \
    X(Auswertungsort, Text, 255, {})        \
    X(Auswertungsdatum, Long, 0, 0)         \
    X(angelegt_am, Long, 0, 0)              \
    X(geaendert_am, Long, 0, 0)             \
    X(Bemerkungen, Text, 255, {})           \
    X(Binderschicht_ID, Integer, 0, 0)      \
    X(Deckschicht_ID, Integer, 0, 0)        \
    X(Tragschicht_ID, Integer, 0, 0)        \
    X(QSNr_ID, Integer, 0, 0)               \
    X(AD_Abi1, Single, 0, 0)                \
    X(AD_Abi2, Single, 0, 0)                \
    X(AD_Deckschicht, Single, 0, 0)         \
    X(AD_Tragschicht, Single, 0, 0)         \
    X(Station_Abstand, Integer, 0, 0)       \
    X(GrossesBaulos, YesNo, 0, false)       \
    X(BaulosTyp, Integer, 0, 0)             \
    X(BaulosM2, Single, 0, 0)               \
    X(autom_Berechnung, YesNo, 0, false)    \
    X(Gegenpol_ID, Integer, 0, 0)           \
    X(Geraetetyp_ID, Integer, 0, 0)         \
    X(AD_Bemerk1, Text, 255, {})            \
    X(AD_Bemerk2, Text, 255, {})            \
    X(AD_Bemerk3, Text, 255, {})            \
    X(AD_Bemerk4, Text, 255, {})            \
    X(AD_Bemerk5, Text, 255, {})            \
    X(AD_Bemerk6, Text, 255, {})            \
    X(AD_Bemerk7, Text, 255, {})            \
    X(AD_Bemerk8, Text, 255, {})            \
    X(AD_Datum, Long, 0, 0)                 \
    X(AD_Ort, Text, 255, {})                \
    X(AB_ohne_LfdNr, YesNo, 0, false)       \
    X(AD_Bemerk10, Text, 255, {})           \
    X(AD_Bemerk11, Text, 255, {})           \
    X(AD_Bemerk12, Text, 255, {})           \
    X(AD_Bemerk9, Text, 255, {})            \
    X(AD_OB1, Single, 0, 0)                 \
    X(AD_OB2, Single, 0, 0)                 \
    X(Ausgleich_nur1Schicht, YesNo, 0, false) \
    X(DeckSchicht48, YesNo, 0, false)       \
    X(SpAuswertung, Long, 0, 0)             \
    X(Ist_OB1, Single, 0, 0)                \
    X(Ist_OB2, Single, 0, 0)                \
    X(Name_OB1, Text, 255, {})              \
    X(Name_OB2, Text, 255, {})              \
    X(Soll_OB1, Single, 0, 0)               \
    X(Soll_OB2, Single, 0, 0)               \
    X(Messmethode_ID, Integer, 0, 0)        \
    X(Rautiefe, Single, 0, 0)               \
    X(RautiefeOK, YesNo, 0, false)          \
    X(BlOld, Integer, 0, 0)                 \
    X(Tragschicht2_ID, Integer, 0, 0)       \
    X(Fundschicht_ID, Integer, 0, 0)        \
    X(AD_Tragschicht2, Single, 0, 0)        \
    X(AD_Fundchicht, Single, 0, 0)          \
    X(Soll_Tragschicht2, Single, 0, 0)      \
    X(Soll_Fundschicht, Single, 0, 0)       \
    X(LZA_Typ, Integer, 0, 0)               \
    X(Flags, Long, 0, 0)

// No id column of its own: the PrimaryKey is the pair Bauleistung_ID and LfdNr, a unique index, so
// two rows of one Bauleistung cannot share an LfdNr. LfdNr is Integer here and becomes SMALLINT,
// while Messung and Messpunkt hold theirs as Single.
#define VELTRONA_COLUMNS_Objekt(X)         \
    X(Bauleistung_ID, Long, 0, -1)         \
    X(Station_Anfang, Single, 0, 0)        \
    X(Station_Ende, Single, 0, 0)          \
    X(LZA, Text, 255, {})                  \
    X(Messwerte_erfassen, YesNo, 0, false) \
    X(LfdNr, Integer, 0, 0)                \
    X(Name, Text, 255, {})

// Keyed by Aufmassblatt_ID; BuildSchema adds the non-unique SecondaryKey on Bauleistung_ID and
// LfdNr, so sheets of one Bauleistung may repeat an LfdNr. Each Teilleistung appears as an Integer
// id and as a 50-byte text column, and MessType1 to MessType5 are Byte, declared BYTE.
#define VELTRONA_COLUMNS_Aufmassblatt(X) \
    X(Aufmassblatt_ID, Long, 0, -1)      \
    X(Bauleistung_ID, Long, 0, -1)       \
    X(LfdNr, Integer, 0, 0)              \
    X(Station_Anfang, Single, 0, 0)      \
    X(Station_Ende, Single, 0, 0)        \
    X(Ort, Text, 255, {})                \
    X(aufgestellt_am, Long, 0, 0)        \
    X(angelegt_am, Long, 0, 0)           \
    X(geaendert_am, Long, 0, 0)          \
    X(Bemerkungen, Text, 255, {})        \
    X(Teilleistung1_ID, Integer, 0, 0)   \
    X(Teilleistung2_ID, Integer, 0, 0)   \
    X(Teilleistung3_ID, Integer, 0, 0)   \
    X(PruefOK, YesNo, 0, false)          \
    X(LastKalDate, Long, 0, 0)           \
    X(Teilleistung1, Text, 50, {})       \
    X(Teilleistung2, Text, 50, {})       \
    X(Teilleistung3, Text, 50, {})       \
    X(MessType1, Byte, 0, 0)             \
    X(MessType2, Byte, 0, 0)             \
    X(MessType3, Byte, 0, 0)             \
    X(MessType4, Byte, 0, 0)             \
    X(MessType5, Byte, 0, 0)             \
    X(GeraeteTyp_ID, Integer, 0, 0)      \
    X(Gegenpol1, Integer, 0, 0)          \
    X(Gegenpol2, Integer, 0, 0)          \
    X(Gegenpol3, Integer, 0, 0)          \
    X(Gegenpol4, Integer, 0, 0)          \
    X(Gegenpol5, Integer, 0, 0)

// The key is Aufmassblatt_ID with a Single LfdNr, so the unique index runs over a REAL column and
// values 1 and 1.5 count as different keys. The Hoehe columns are Double, the Schicht ones Single;
// LageZurAchse is the one column here whose fresh value is neither 0 nor -1 but -99999999.
#define VELTRONA_COLUMNS_Messung(X)           \
    X(Aufmassblatt_ID, Long, 0, -1)           \
    X(LfdNr, Single, 0, 0)                    \
    X(Bemerkungen, Text, 255, {})             \
    X(Schicht1, Single, 0, 0)                 \
    X(Schicht2, Single, 0, 0)                 \
    X(Schicht3, Single, 0, 0)                 \
    X(Schicht4, Single, 0, 0)                 \
    X(Schicht5, Single, 0, 0)                 \
    X(HoeheDecke, Double, 0, 0)               \
    X(HoeheDeckbuch, Double, 0, 0)            \
    X(Hoehe3, Double, 0, 0)                   \
    X(Hoehe4, Double, 0, 0)                   \
    X(Hoehe5, Double, 0, 0)                   \
    X(LageZurAchse, Long, 0, -99999999)

// Keyed like Messung but by Bauleistung_ID and a Single LfdNr; Station is one column where other
// tables hold a Station_Anfang and Station_Ende pair. Flaeche_BS, Decke, DS, TS and TS2 carry the
// same names as in Abzugsberechnung, Flaeche_Gesamt does not.
#define VELTRONA_COLUMNS_Messpunkt(X) \
    X(Bauleistung_ID, Long, 0, -1)    \
    X(LfdNr, Single, 0, 0)            \
    X(Station, Single, 0, 0)          \
    X(LZA, Text, 255, {})             \
    X(Flaeche_BS, Single, 0, 0)       \
    X(Flaeche_Decke, Single, 0, 0)    \
    X(Flaeche_DS, Single, 0, 0)       \
    X(Flaeche_Gesamt, Single, 0, 0)   \
    X(Flaeche_TS, Single, 0, 0)       \
    X(Flaeche_TS2, Single, 0, 0)      \
    X(Bemerkungen, Text, 255, {})

// The PrimaryKey is AbrBer_ID alone, not Bauleistung_ID, so the unique index demands distinct ids
// across the whole table. AbrBer_ID is Integer, declared SMALLINT, and starts at -1 although it is
// the second column; LfdNr_von and LfdNr_bis are Single like the LfdNr of Messung.
#define VELTRONA_COLUMNS_Abrechnungsbereich(X) \
    X(Bauleistung_ID, Long, 0, -1)             \
    X(AbrBer_ID, Integer, 0, -1)               \
    X(LfdNr_von, Single, 0, 0)                 \
    X(LfdNr_bis, Single, 0, 0)                 \
    X(Auftraggeber_ID, Integer, 0, 0)          \
    X(Auftragnehmer_ID, Integer, 0, 0)         \
    X(Kostenstelle, Text, 255, {})             \
    X(OZ1, Text, 255, {})                      \
    X(OZ2, Text, 255, {})                      \
    X(OZ3, Text, 255, {})                      \
    X(angelegt_am, Long, 0, 0)                 \
    X(Bemerkungen, Text, 255, {})              \
    X(geaendert_am, Long, 0, 0)                \
    X(Station_Anfang, Single, 0, 0)            \
    X(Station_Ende, Single, 0, 0)

// Keyed by Bauleistung_ID alone, so the unique PrimaryKey allows at most one row per Bauleistung.
// Waehrungs_ID is Byte starting at 0, like the Waehrung table's own id; the Einzel_ and Anz_
// groups include Gesamt, the Mittel_ group does not.
#define VELTRONA_COLUMNS_Abzugsberechnung(X)       \
    X(Bauleistung_ID, Long, 0, -1)                 \
    X(Ausgleich_nur1Schicht, YesNo, 0, false)      \
    X(Teilflaeche_berechnen, YesNo, 0, false)      \
    X(AEP_TS, Single, 0, 0)                        \
    X(AEP_TS2, Single, 0, 0)                       \
    X(AEP_BS, Single, 0, 0)                        \
    X(AEP_DS, Single, 0, 0)                        \
    X(Flaeche_GesamtesLos, Single, 0, 0)           \
    X(Flaeche_TS, Single, 0, 0)                    \
    X(Flaeche_TS2, Single, 0, 0)                   \
    X(Flaeche_BS, Single, 0, 0)                    \
    X(Flaeche_DS, Single, 0, 0)                    \
    X(Flaeche_Decke, Single, 0, 0)                 \
    X(Teilflaeche_GesamtesLos, Single, 0, 0)       \
    X(Teilflaeche_TS, Single, 0, 0)                \
    X(Teilflaeche_TS2, Single, 0, 0)               \
    X(Teilflaeche_BS, Single, 0, 0)                \
    X(Teilflaeche_DS, Single, 0, 0)                \
    X(Teilflaeche_Decke, Single, 0, 0)             \
    X(Teilflaeche_DeckePlusTS, Single, 0, 0)       \
    X(Waehrungs_ID, Byte, 0, 0)                    \
    X(Einzel_BS, YesNo, 0, false)                  \
    X(Einzel_Decke, YesNo, 0, false)               \
    X(Einzel_DS, YesNo, 0, false)                  \
    X(Einzel_Gesamt, YesNo, 0, false)              \
    X(Einzel_TS, YesNo, 0, false)                  \
    X(Einzel_TS2, YesNo, 0, false)                 \
    X(Mittel_BS, YesNo, 0, false)                  \
    X(Mittel_Decke, YesNo, 0, false)               \
    X(Mittel_DS, YesNo, 0, false)                  \
    X(Mittel_TS, YesNo, 0, false)                  \
    X(Mittel_TS2, YesNo, 0, false)                 \
    X(Anz_BS, Integer, 0, 0)                       \
    X(Anz_Decke, Integer, 0, 0)                    \
    X(Anz_DS, Integer, 0, 0)                       \
    X(Anz_Gesamt, Integer, 0, 0)                   \
    X(Anz_TS, Integer, 0, 0)                       \
    X(Anz_TS2, Integer, 0, 0)                      \
    X(EP_berechnen, YesNo, 0, false)

// A lookup table whose Integer id becomes SMALLINT and starts at -1, while the Auftraggeber_ID
// columns of Baumassnahme, Bauleistung and Abrechnungsbereich start at 0; Standard holds the same
// reference as AG_ID.
#define VELTRONA_COLUMNS_Auftraggeber(X) \
    X(Auftraggeber_ID, Integer, 0, -1)   \
    X(AG1, Text, 255, {})                \
    X(AG2, Text, 255, {})                \
    X(AG3, Text, 255, {})

// Built like Auftraggeber; Standard refers to it as AN_ID, the other tables as Auftragnehmer_ID.
#define VELTRONA_COLUMNS_Auftragnehmer(X) \
    X(Auftragnehmer_ID, Integer, 0, -1)   \
    X(AN1, Text, 255, {})                 \
    X(AN2, Text, 255, {})                 \
    X(AN3, Text, 255, {})

// CreateTableSql turns this into CREATE TABLE "Ort" ("Ort_ID" SMALLINT, "Ort" VARCHAR(50)); the
// text column shares the table's name, and Aufmassblatt's own Ort column is a 255-byte text, not
// an id.
#define VELTRONA_COLUMNS_Ort(X) \
    X(Ort_ID, Integer, 0, -1)   \
    X(Ort, Text, 50, {})

// Same shape as Ort with a 255-byte text; Bauleistung and Standard both hold the reference as
// QSNr_ID.
#define VELTRONA_COLUMNS_QSNr(X) \
    X(QSNr_ID, Integer, 0, -1)   \
    X(QSNr, Text, 255, {})

// The id is LZA_ID, not named after the table; Bauleistung references it by that name, and Objekt
// and Messpunkt hold a 255-byte LZA text column instead.
#define VELTRONA_COLUMNS_Lage_zur_Achse(X) \
    X(LZA_ID, Integer, 0, -1)              \
    X(LZA, Text, 255, {})

// Here the id is the second column, so ColumnIndex("Gegenpol_ID") returns 1 and column 0 holds the
// text; the PrimaryKey still names Gegenpol_ID, so the index is unaffected.
#define VELTRONA_COLUMNS_Gegenpol(X) \
    X(Gegenpol, Text, 255, {})       \
    X(Gegenpol_ID, Integer, 0, -1)

// The id is again the second column; Info is an 80-byte text, declared VARCHAR(80). Aufmassblatt
// spells its reference GeraeteTyp_ID while Bauleistung uses Geraetetyp_ID, and since ColumnIndex
// compares exactly, the two are different names.
#define VELTRONA_COLUMNS_Geraetetyp(X) \
    X(Geraetetyp, Text, 255, {})       \
    X(Geraetetyp_ID, Integer, 0, -1)   \
    X(Geraetename, Text, 50, {})       \
    X(Lastcalib, Text, 50, {})         \
    X(Info, Text, 80, {})

// The id follows the text, as in Gegenpol; the text is limited to 50 bytes, declared VARCHAR(50).
#define VELTRONA_COLUMNS_Messmethode(X) \
    X(Messmethode, Text, 50, {})        \
    X(Messmethode_ID, Integer, 0, -1)

// Text first, id second, and the text allows 255 bytes although Aufmassblatt's Teilleistung1
// column allows only 50.
#define VELTRONA_COLUMNS_Teilleistung1(X) \
    X(Teilleistung1, Text, 255, {})       \
    X(Teilleistung1_ID, Integer, 0, -1)

// Same shape and sizes as Teilleistung1; only the names differ.
#define VELTRONA_COLUMNS_Teilleistung2(X) \
    X(Teilleistung2, Text, 255, {})       \
    X(Teilleistung2_ID, Integer, 0, -1)

// Same shape and sizes as Teilleistung1 and Teilleistung2.
#define VELTRONA_COLUMNS_Teilleistung3(X) \
    X(Teilleistung3, Text, 255, {})       \
    X(Teilleistung3_ID, Integer, 0, -1)

// Unlike the other lookup ids, Waehrungs_ID is Byte, declared BYTE, and starts at 0 rather than
// -1.
#define VELTRONA_COLUMNS_Waehrung(X) \
    X(Waehrungs_ID, Byte, 0, 0)      \
    X(Waehrung, Text, 255, {})

// Vorschrift comes before Fassung, as in ZTV_Asphalt; ZTVT holds the two the other way round, so
// positional access differs between these tables.
#define VELTRONA_COLUMNS_TPD(X)       \
    X(TPD_ID, Integer, 0, -1)         \
    X(Vorschrift, Text, 255, {})      \
    X(Fassung, Text, 255, {})         \
    X(eigene_Def, YesNo, 0, false)

// Fassung precedes Vorschrift here, the reverse of TPD and ZTV_Asphalt; since the list is binding
// order, swapping them would change which value lands in which column.
#define VELTRONA_COLUMNS_ZTVT(X)      \
    X(ZTVT_ID, Integer, 0, -1)        \
    X(Fassung, Text, 255, {})         \
    X(Vorschrift, Text, 255, {})      \
    X(eigene_Def, YesNo, 0, false)    \
    X(ED_ATS, Single, 0, 0)           \
    X(AD_ATS, Single, 0, 0)

// Bauleistung references this table as ZTV_Asphalt_ID, Standard as ZTVA_ID; def_ZTVT_ID starts at
// 0 like the reference columns elsewhere, not at -1 like an own id.
#define VELTRONA_COLUMNS_ZTV_Asphalt(X) \
    X(ZTV_Asphalt_ID, Integer, 0, -1)   \
    X(Vorschrift, Text, 255, {})        \
    X(Fassung, Text, 255, {})           \
    X(eigene_Def, YesNo, 0, false)      \
    X(ED_DEBIATS, Single, 0, 0)         \
    X(ED_DEATS, Single, 0, 0)           \
    X(ED_DEBI, Single, 0, 0)            \
    X(ED_DE, Single, 0, 0)              \
    X(ED_TDS, Single, 0, 0)             \
    X(AD_GR_DEBIATS, Single, 0, 0)      \
    X(AD_GR_DEATS, Single, 0, 0)        \
    X(AD_GR_DEBI, Single, 0, 0)         \
    X(AD_GR_DE, Single, 0, 0)           \
    X(AD_GR_TDS, Single, 0, 0)          \
    X(AD_KL_DEBIATS, Single, 0, 0)      \
    X(AD_KL_DEATS, Single, 0, 0)        \
    X(AD_KL_DEBI, Single, 0, 0)         \
    X(AD_KL_DE, Single, 0, 0)           \
    X(AD_KL_DE3, Single, 0, 0)          \
    X(AD_KL_DE4, Single, 0, 0)          \
    X(AD_KL_TDS, Single, 0, 0)          \
    X(vergueteter_ME, Single, 0, 0)     \
    X(def_ZTVT_ID, Integer, 0, 0)

// No key columns follow in VELTRONA_TABLES, so this table gets no index at all. Several names
// differ from other tables: AG_ID, AN_ID, ZTVA_ID and Grosses_Baulos where Bauleistung has
// GrossesBaulos, and ColumnIndex finds none of them under the other spelling; the Einzel_ and
// Mittel_ groups have no TS2.
#define VELTRONA_COLUMNS_Standard(X)              \
    X(AG_ID, Integer, 0, 0)                       \
    X(AN_ID, Integer, 0, 0)                       \
    X(ZTVA_ID, Integer, 0, 0)                     \
    X(ZTVT_ID, Integer, 0, 0)                     \
    X(TPD_ID, Integer, 0, 0)                      \
    X(Gegenpol_ID, Integer, 0, 0)                 \
    X(Geraetetyp_ID, Integer, 0, 0)               \
    X(QSNr_ID, Integer, 0, 0)                     \
    X(Ausgleich_nur1Schicht, YesNo, 0, false)     \
    X(DeckSchicht48, YesNo, 0, false)             \
    X(SpAuswertung, Long, 0, 0)                   \
    X(Grosses_Baulos, YesNo, 0, false)            \
    X(BaulosTyp, Integer, 0, 0)                   \
    X(BaulosM2, Single, 0, 0)                     \
    X(Flags, Long, 0, 0)                          \
    X(Teilflaeche_berechnen, YesNo, 0, false)     \
    X(Waehrungs_ID, Byte, 0, 0)                   \
    X(Einzel_BS, YesNo, 0, false)                 \
    X(Einzel_Decke, YesNo, 0, false)              \
    X(Einzel_DS, YesNo, 0, false)                 \
    X(Einzel_Gesamt, YesNo, 0, false)             \
    X(Einzel_TS, YesNo, 0, false)                 \
    X(Mittel_BS, YesNo, 0, false)                 \
    X(Mittel_Decke, YesNo, 0, false)              \
    X(Mittel_DS, YesNo, 0, false)                 \
    X(Mittel_TS, YesNo, 0, false)                 \
    X(EP_berechnen, YesNo, 0, false)              \
    X(Messmethode_ID, Integer, 0, 0)              \
    X(OrtAuswertung_ID, Integer, 0, 0)            \
    X(OrtAufmassblatt_ID, Integer, 0, 0)          \
    X(Aufm_AG, YesNo, 0, false)                   \
    X(Aufm_AN, YesNo, 0, false)                   \
    X(Ausw_AG, YesNo, 0, false)                   \
    X(Ausw_AN, YesNo, 0, false)

// Also keyless and so without index; Datum is the only DateTime column in the schema, declared
// DATETIME, and its fresh value is {} instead of a number.
#define VELTRONA_COLUMNS_Version(X) \
    X(VersNr, Text, 255, {})        \
    X(Datum, DateTime, 0, {})       \
    X(Bemerkungen, Text, 255, {})

// Every table: X(table name, record class, key columns of "PrimaryKey")
#define VELTRONA_TABLES(X)                                                  \
    X(Baumassnahme, CBaumassnahme, "Baumassnahme_ID")                       \
    X(Bauleistung, CBauleistung, "Bauleistung_ID")                          \
    X(Objekt, CBLObjekt, "Bauleistung_ID", "LfdNr")                         \
    X(Aufmassblatt, CAufmassblatt, "Aufmassblatt_ID")                       \
    X(Messung, CMessung, "Aufmassblatt_ID", "LfdNr")                        \
    X(Messpunkt, CMesspunktSatz, "Bauleistung_ID", "LfdNr")                 \
    X(Abrechnungsbereich, CAbrBereich, "AbrBer_ID")                         \
    X(Abzugsberechnung, CAbzugsberechnung, "Bauleistung_ID")                \
    X(Auftraggeber, CAG, "Auftraggeber_ID")                                 \
    X(Auftragnehmer, CAN, "Auftragnehmer_ID")                               \
    X(Ort, COrt, "Ort_ID")                                                  \
    X(QSNr, CQSNr, "QSNr_ID")                                               \
    X(Lage_zur_Achse, CLZA, "LZA_ID")                                       \
    X(Gegenpol, CGegenpol, "Gegenpol_ID")                                   \
    X(Geraetetyp, CGeraetetyp, "Geraetetyp_ID")                             \
    X(Messmethode, CMessmethode, "Messmethode_ID")                          \
    X(Teilleistung1, CTeilleistung1, "Teilleistung1_ID")                    \
    X(Teilleistung2, CTeilleistung2, "Teilleistung2_ID")                    \
    X(Teilleistung3, CTeilleistung3, "Teilleistung3_ID")                    \
    X(Waehrung, CWaehrung, "Waehrungs_ID")                                  \
    X(TPD, CTPD, "TPD_ID")                                                  \
    X(ZTVT, CZTVT, "ZTVT_ID")                                               \
    X(ZTV_Asphalt, CZTVA, "ZTV_Asphalt_ID")                                 \
    X(Standard, CStandard)                                                  \
    X(Version, CVersion)
