// The in-memory records: one plain value class per stored table, one member per column.
#pragma once

#include "core/schema.h"
#include "core/table_columns.h"

#include <cstdint>
#include <string>

namespace veltrona {

// Maps each column type to the C++ type of its member; a column type without a specialisation here
// does not compile, as the primary template is only declared.
template <ColumnType> struct ColumnCpp;
template <> struct ColumnCpp<ColumnType::Long> { using type = std::int32_t; };
template <> struct ColumnCpp<ColumnType::Integer> { using type = std::int16_t; };
template <> struct ColumnCpp<ColumnType::Byte> { using type = std::uint8_t; };
template <> struct ColumnCpp<ColumnType::Single> { using type = float; };
template <> struct ColumnCpp<ColumnType::Double> { using type = double; };
template <> struct ColumnCpp<ColumnType::YesNo> { using type = bool; };
template <> struct ColumnCpp<ColumnType::DateTime> { using type = std::string; }; // "YYYY-MM-DD HH:MM:SS"
template <> struct ColumnCpp<ColumnType::Text> { using type = std::string; };

// Declares one member per column with the mapped type and the column's initial value.
#define VELTRONA_MEMBER(name, kind, size, init) ColumnCpp<ColumnType::kind>::type name = init;
// Passes the column name as text, its type and the member itself, so a visitor sees the columns in
// the order of the column list; ToRow and FromRow rely on that order to match row positions.
#define VELTRONA_VISIT(name, kind, size, init) visit(#name, ColumnType::kind, name);
// Expands the column list of table twice more: once for the members and once each for the mutable
// and the const ForEachColumn. kTable is the macro argument spelled out, which is the table name
// and can differ from the struct name.
#define VELTRONA_RECORD_BODY(table)                                                                  \
    VELTRONA_COLUMNS_##table(VELTRONA_MEMBER) static constexpr const char* kTable = #table;          \
    template <class Visit> void ForEachColumn(Visit&& visit) { VELTRONA_COLUMNS_##table(VELTRONA_VISIT) } \
    template <class Visit> void ForEachColumn(Visit&& visit) const { VELTRONA_COLUMNS_##table(VELTRONA_VISIT) }

// Every record compares member by member through the defaulted operator==.
struct CBaumassnahme {
    VELTRONA_RECORD_BODY(Baumassnahme)
    bool operator==(const CBaumassnahme&) const = default;
};

struct CBauleistung {
    VELTRONA_RECORD_BODY(Bauleistung)
    bool operator==(const CBauleistung&) const = default;
};

// Stored in table Objekt; LfdNr and Station_Anfang are the columns the object-list operations sort
// and search by.
struct CBLObjekt {
    VELTRONA_RECORD_BODY(Objekt)
    bool operator==(const CBLObjekt&) const = default;
};

struct CAufmassblatt {
    VELTRONA_RECORD_BODY(Aufmassblatt)
    bool operator==(const CAufmassblatt&) const = default;
};

// A measured row. Station and position are not columns: getting a row fills them from the
// measuring point of the same running number.
struct CMessung {
    // Station and LZA are declared outside the column list, so ForEachColumn never visits them and
    // ToRow and FromRow skip them, while the defaulted operator== still compares them.
    VELTRONA_RECORD_BODY(Messung)
    float Station = 0; // km
    std::string LZA;
    bool operator==(const CMessung&) const = default;
};

// The stored Messpunkt row; the evaluated point with its thicknesses is CMesspunkt.
struct CMesspunktSatz {
    // The stored row MesspunktOf reads: its work id, running number, station, position text,
    // remark and areas.
    VELTRONA_RECORD_BODY(Messpunkt)
    bool operator==(const CMesspunktSatz&) const = default;
};

struct CAbrBereich {
    VELTRONA_RECORD_BODY(Abrechnungsbereich)
    bool operator==(const CAbrBereich&) const = default;
};

struct CAbzugsberechnung {
    VELTRONA_RECORD_BODY(Abzugsberechnung)
    bool operator==(const CAbzugsberechnung&) const = default;
};

struct CAG {
    VELTRONA_RECORD_BODY(Auftraggeber)
    bool operator==(const CAG&) const = default;
};

struct CAN {
    VELTRONA_RECORD_BODY(Auftragnehmer)
    bool operator==(const CAN&) const = default;
};

struct COrt {
    VELTRONA_RECORD_BODY(Ort)
    bool operator==(const COrt&) const = default;
};

struct CQSNr {
    VELTRONA_RECORD_BODY(QSNr)
    bool operator==(const CQSNr&) const = default;
};

struct CLZA {
    // The struct name does not follow the table name here: kTable is "Lage_zur_Achse".
    VELTRONA_RECORD_BODY(Lage_zur_Achse)
    bool operator==(const CLZA&) const = default;
};

struct CGegenpol {
    VELTRONA_RECORD_BODY(Gegenpol)
    bool operator==(const CGegenpol&) const = default;
};

struct CGeraetetyp {
    VELTRONA_RECORD_BODY(Geraetetyp)
    bool operator==(const CGeraetetyp&) const = default;
};

struct CMessmethode {
    VELTRONA_RECORD_BODY(Messmethode)
    bool operator==(const CMessmethode&) const = default;
};

struct CTeilleistung1 {
    VELTRONA_RECORD_BODY(Teilleistung1)
    bool operator==(const CTeilleistung1&) const = default;
};

struct CTeilleistung2 {
    VELTRONA_RECORD_BODY(Teilleistung2)
    bool operator==(const CTeilleistung2&) const = default;
};

struct CTeilleistung3 {
    VELTRONA_RECORD_BODY(Teilleistung3)
    bool operator==(const CTeilleistung3&) const = default;
};

struct CWaehrung {
    VELTRONA_RECORD_BODY(Waehrung)
    bool operator==(const CWaehrung&) const = default;
};

struct CTPD {
    VELTRONA_RECORD_BODY(TPD)
    bool operator==(const CTPD&) const = default;
};

struct CZTVT {
    VELTRONA_RECORD_BODY(ZTVT)
    bool operator==(const CZTVT&) const = default;
};

struct CZTVA {
    // kTable is "ZTV_Asphalt", not the struct's name.
    VELTRONA_RECORD_BODY(ZTV_Asphalt)
    bool operator==(const CZTVA&) const = default;
};

struct CStandard {
    VELTRONA_RECORD_BODY(Standard)
    bool operator==(const CStandard&) const = default;
};

struct CVersion {
    VELTRONA_RECORD_BODY(Version)
    bool operator==(const CVersion&) const = default;
};

#undef VELTRONA_RECORD_BODY
#undef VELTRONA_VISIT
#undef VELTRONA_MEMBER

} // namespace veltrona
