// The fixed cell colours of the program's grids.
#pragma once

#include <QColor>

namespace veltrona::grid {

inline const QColor kWarning{255, 0, 0};          // for example a station outside the sheet's range
inline const QColor kReadOnly{220, 220, 190};     // a cell that cannot be edited
inline const QColor kChanged{255, 248, 144};      // a changed cell while change marking is on
inline const QColor kDefaultCell{255, 255, 224};  // every other cell
inline const QColor kOutsideCells{192, 192, 192}; // the grid area beyond the cells
inline const QColor kDoubtful{255, 200, 120};     // a value that counts but looks wrong

// Roles of the grid's models besides Qt's own.
enum Role : int {
    SecondTextRole = 0x0100 + 1, // a text kept with the cell, never drawn
    OptionsRole,                 // QStringList: a drop-down cell offers these texts
    HeaderRowRole,               // header data: + row of the header (0, 1, 2)
};

} // namespace veltrona::grid
