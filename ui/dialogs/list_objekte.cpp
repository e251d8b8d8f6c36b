/*
 * Fills a sortable four-column table with one row per object, tags each row with the object's
 * running number, and sizes the two station columns to their texts. Fill reads the focused object
 * before Reset and selects it again afterwards, so a refill keeps the user's place when that
 * object is still listed.
 */
#include "ui/dialogs/list_objekte.h"

#include "eval/konvert.h"

#include <QScrollBar>

namespace veltrona {

namespace {

QString StationCell(float value, int notation) {
    if (notation == kProfileNumber)
        return QString::fromStdString(CKonvert::Int(CKonvert::TruncToInt(value)));
    return QString::fromStdString(CKonvert::FormatStation(value, notation, 3));
}

} // namespace

CListObjekte::CListObjekte(QWidget* parent)
    : CSortList({{"Name", Qt::AlignLeft, 145},
                 {"Anfang", Qt::AlignHCenter, 68},
                 {"Ende", Qt::AlignHCenter, 68},
                 {"Messw. erf.", Qt::AlignHCenter, 66}},
                /*ascending=*/true, parent) {
    setObjectName("c1000");
}

void CListObjekte::Fill(const std::vector<CBLObjekt>& objects, int notation) {
    // It must be read before Reset clears the rows.
    const int current = FocusedNumber();
    Reset(static_cast<int>(objects.size()));
    for (int row = 0; row < static_cast<int>(objects.size()); ++row) {
        const CBLObjekt& object = objects[row];
        SetCell(row, 0, QString::fromStdString(object.Name));
        SetRowId(row, object.LfdNr);
        SetCell(row, 1, StationCell(object.Station_Anfang, notation));
        SetCell(row, 2, StationCell(object.Station_Ende, notation));
        SetCell(row, 3, object.Messwerte_erfassen ? "ja" : "nein");
    }
    // More than six rows bring a scroll bar, which takes room from the station columns; a
    // column never cuts its texts.
    int width = objects.size() > 6 ? 60 : 68;
    for (int row = 0; row < rowCount(); ++row)
        for (int column : {1, 2})
            width = std::max(width, fontMetrics().horizontalAdvance(item(row, column)->text()) + 12);
    // The heading "Anfang" has to fit too, with 16 pixels of margin.
    width = std::max(width, fontMetrics().horizontalAdvance("Anfang") + 16);
    setColumnWidth(1, width);
    setColumnWidth(2, width);
    // Room for the vertical scroll bar is always counted, so the minimum width stays the same
    // whether or not the bar shows.
    int total = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < columnCount(); ++column)
        total += columnWidth(column);
    setMinimumWidth(total);
    if (current >= 0)
        SelectId(current);
}

int CListObjekte::FocusedNumber() const {
    const int row = currentRow();
    // The current row wins when it is selected; otherwise the first selected row is used.
    if (row >= 0 && item(row, 0) && item(row, 0)->isSelected())
        return RowId(row);
    return FirstSelectedId();
}

} // namespace veltrona
