// The record kinds of a project archive: what each line carries besides its stored record
// (old IDs of the parents, the texts of referenced value-list rows), and how a line is
// written from it and read back into it. No database access here.
#pragma once

#include "core/records.h"
#include "exchange/archive_text.h"

#include <array>
#include <cstdint>
#include <string>

namespace veltrona {

inline constexpr const char* kArchiveVersionLine = "[Version: Veltrona 2.6.22]";

// Field counts of the record kinds.
inline constexpr std::size_t kProjektFields = 20;
inline constexpr std::size_t kBauleistungFields = 186;
inline constexpr std::size_t kObjektFields = 17;
inline constexpr std::size_t kAbrBereichFields = 24;
inline constexpr std::size_t kMesspunktFields = 20;
inline constexpr std::size_t kAufmassblattFields = 31;
inline constexpr std::size_t kMessungFields = 16;

struct CArchiveSection {
    const char* begin;
    const char* end;
};
inline constexpr CArchiveSection kSectionProjekt{"[**BEGIN BAUMASSNAHME**]", "[**END BAUMASSNAHME**]"};
inline constexpr CArchiveSection kSectionBauleistungen{"[**BEGIN BAULEISTUNGEN**]",
                                                       "[**END BAULEISTUNGEN**]"};
inline constexpr CArchiveSection kSectionObjekte{"[**BEGIN OBJEKTE**]", "[**END OBJEKTE**]"};
inline constexpr CArchiveSection kSectionAbrBereiche{"[**BEGIN ABRBEREICHE**]", "[**END ABRBEREICHE**]"};
inline constexpr CArchiveSection kSectionMesspunkte{"[**BEGIN MESSPUNKTE**]", "[**END MESSPUNKTE**]"};
inline constexpr CArchiveSection kSectionAufmassblaetter{"[**BEGIN AUFMASSBLAETTER**]",
                                                         "[**END AUFMASSBLAETTER**]"};
inline constexpr CArchiveSection kSectionMessungen{"[**BEGIN MESSUNGEN**]", "[**END MESSUNGEN**]"};

struct CArchiveProjekt {
    CBaumassnahme project;
    CAG client;
    CAN contractor;
};

struct CArchiveBauleistung {
    std::int64_t oldId = 0;
    CBauleistung work; // layer-type IDs resolved from their names; value-list IDs not yet
    CAG client;
    CAN contractor;
    std::string lza;
    std::string qsnr;
    CGeraetetyp device;
    std::string gegenpol;
    std::string messmethode;
    CZTVT ztvt;
    CZTVA ztva;
    CTPD tpd;
    CAbzugsberechnung deduction; // Waehrungs_ID not yet resolved
    std::string waehrung;
};

struct CArchiveObjekt {
    std::int64_t oldWorkId = 0;
    CBLObjekt object;
};

struct CArchiveAbrBereich {
    std::int64_t oldWorkId = 0;
    CAbrBereich area;
    CAG client;
    CAN contractor;
};

struct CArchiveMesspunkt {
    std::int64_t oldWorkId = 0;
    CMesspunktSatz point;
};

struct CArchiveAufmassblatt {
    std::int64_t oldWorkId = 0;
    std::int64_t oldId = 0;
    CAufmassblatt sheet;
    CGeraetetyp device;
    bool deviceGiven = false; // one of device type, name and calibration is not empty
    std::array<std::string, 5> gegenpol;
};

struct CArchiveMessung {
    std::int64_t oldSheetId = 0;
    CMessung row;
};

// The defaults of a construction work's deduction setting when it has none stored.
CAbzugsberechnung NewDeductionSetting();

std::string WriteProjektLine(const CArchiveProjekt& record);
std::string WriteBauleistungLine(const CArchiveBauleistung& record);
std::string WriteObjektLine(const CArchiveObjekt& record);
std::string WriteAbrBereichLine(const CArchiveAbrBereich& record);
std::string WriteMesspunktLine(const CArchiveMesspunkt& record);
std::string WriteAufmassblattLine(const CArchiveAufmassblatt& record);
std::string WriteMessungLine(const CArchiveMessung& record);

CArchiveProjekt ReadProjektLine(const CArchiveLine& line);
// Applies the rule for archives from before the second base course (field 168 empty).
CArchiveBauleistung ReadBauleistungLine(const CArchiveLine& line);
CArchiveObjekt ReadObjektLine(const CArchiveLine& line);
CArchiveAbrBereich ReadAbrBereichLine(const CArchiveLine& line);
CArchiveMesspunkt ReadMesspunktLine(const CArchiveLine& line);
CArchiveAufmassblatt ReadAufmassblattLine(const CArchiveLine& line);
CArchiveMessung ReadMessungLine(const CArchiveLine& line);

} // namespace veltrona
