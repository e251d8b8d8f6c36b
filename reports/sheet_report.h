// The measurement-sheet printout: one measurement sheet as its field form, 20 lines a page,
// with the computed layer thicknesses of every measured row.
#pragma once

#include "core/records.h"
#include "eval/mess_columns.h"
#include "eval/regulation.h"
#include "reports/druck.h"

#include <string>
#include <vector>

class QPainter;

namespace veltrona {

class CDb;

// One printed line of the sheet: an object, the remark of a row with a fractional running
// number, or a measured row.
struct SSheetLine {
    enum class Kind { Object, Remark, Measured };
    Kind kind = Kind::Measured;
    int index = 0; // into SSheetReport::objects or ::rows
};

// Everything the printout shows, read once before the pages are drawn.
struct SSheetReport {
    CBaumassnahme project;
    CBauleistung work;
    CAufmassblatt sheet;                   // its column types adjusted to the work's layers
    std::vector<CMessung> rows;            // stored order, with station and position
    std::vector<std::string> pointRemarks; // the remark of each row's measuring point
    std::vector<CBLObjekt> objects;        // the work's object list
    CAN contractor;
    CAG client;
    std::string methodText;   // Messmethode of the work
    std::string gegenpolText; // counter pole of the work
    MessArray<std::string> columnGegenpole;
    CGeraetetyp device;
    bool deviceRead = false;
    SRegulationSets sets;
    SKopfDaten kopf;
    std::vector<SSheetLine> lines;
    int pageCount = 1;
};

inline constexpr int kSheetLinesPerPage = 20;

// Sets to 0 the column type of every input column whose layer the work lacks (columns 1 to
// 5 belong to DS, BS, TS2, TS1, FS), as the sheet editor shows the sheet.
void AdjustSheetToWork(CAufmassblatt& sheet, const CBauleistung& work);
// The printed lines: before each measured row up to five objects that lie within the sheet's
// station range, come after the last object printed and are not beyond the row's station.
std::vector<SSheetLine> SheetLines(const CAufmassblatt& sheet, const std::vector<CMessung>& rows,
                                   const std::vector<CBLObjekt>& objects);
// The pages that many printed lines (SheetLines) take, 20 a page, at least one page: objects
// after the sheet's last measured row are never printed and take no room.
int SheetPageCount(std::size_t lineCount);

// The sheets of a construction work that have measured rows, in key order, with their
// printed lines and pages, for printing all sheets.
struct SSheetPageEntry {
    int sheetId = -1;
    int lines = 0;
    int pages = 0;
};
std::vector<SSheetPageEntry> SheetPageTable(CDb& db, int workId);

// Reads the sheet and all it shows; false when the sheet or its work cannot be read.
bool LoadSheetReport(CDb& db, int sheetId, SSheetReport& report);

struct SSheetOptions {
    bool ohneKopf = false; // "Ausdruck ohne Kopf": no letterhead, logos and QS area
    bool ohneAGAN = false; // "Ausdruck ohne AG/AN": no client and contractor signature lines
};

// Draws page (1 when 0 is given) of the printout on the painter's device.
void DrawSheetPage(QPainter& painter, MapMode mode, const SSheetReport& report, const SBriefkopf& briefkopf,
                   const SSheetOptions& options, int page, CTextLog* log = nullptr);

} // namespace veltrona
