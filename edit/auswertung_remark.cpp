/*
 * Cleans remark text by UTF-8 code points and writes a remark, or the printout's place and date,
 * into stored rows, each change in one batch. StoreRemark writes to whichever of the measured row
 * and the work's measuring point exist, and fails only when neither does.
 */
#include "edit/auswertung_remark.h"

#include "core/db.h"
#include "edit/edit_batch.h"

#include <algorithm>

namespace veltrona {
namespace {

// Length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
std::size_t SequenceLength(unsigned char c) {
    // Lead bytes F0..F7 start four bytes, E0..EF three and C0..DF two; F8..FF, continuation bytes
    // and ASCII count as one byte each.
    if (c >= 0xF0 && c < 0xF8)
        return 4;
    if (c >= 0xE0)
        return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string CleanRemark(std::string_view text) {
    std::string clean;
    int chars = 0;
    // chars counts code points, not bytes, so the loop stops after 50 characters even when bytes
    // remain.
    for (std::size_t i = 0; i < text.size() && chars < kRemarkMaxChars; ++chars) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A sequence cut off at the end of the text is shortened to the bytes left, so nothing is
        // read past the end.
        const std::size_t length = std::min(SequenceLength(c), text.size() - i);
        // Only single bytes are checked: bytes below 0x20 and DEL become blanks, so "a\tb" becomes
        // "a b".
        if (length == 1)
            clean += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
        else
            clean.append(text.substr(i, length));
        i += length;
    }
    return clean;
}

EditResult StoreRemark(CDb& db, int workId, int sheetId, float lfdNr, const std::string& remark) {
    CMessung row;
    // A negative sheetId means the line has no measured row, so only the measuring point is tried.
    const bool hasRow = sheetId >= 0 && db.Get(std::vector<Value>{IntValue(sheetId), RealValue(lfdNr)}, row);
    CMesspunktSatz point;
    const bool hasPoint = db.Get(std::vector<Value>{IntValue(workId), RealValue(lfdNr)}, point);
    if (!hasRow && !hasPoint)
        return EditResult::Failure(EditResult::Code::NotFound, "Der Messpunkt wurde nicht gefunden.");
    return InOneBatch(db, "Bemerkung", [&] {
        row.Bemerkungen = remark;
        point.Bemerkungen = remark;
        // The && stops at the first failed change, and the batch then rolls back what was written.
        return (!hasRow || db.Change(row)) && (!hasPoint || db.Change(point));
    });
}

EditResult StorePlaceDate(CDb& db, int workId, const std::string& place, std::int32_t date) {
    CBauleistung work;
    if (!db.Get(workId, work))
        return EditResult::Failure(EditResult::Code::NotFound, "Die Bauleistung wurde nicht gefunden.");
    work.Auswertungsort = place;
    work.Auswertungsdatum = date;
    return InOneBatch(db, "Ort und Datum", [&] { return db.Change(work); });
}

} // namespace veltrona
