// The about box (dialog 100): program picture, version, version date, the maker's lines
// and two links.
#pragma once

#include <QDialog>

namespace veltrona {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

// The program picture (bitmap 168), drawn in code.
QPixmap ProgramPicture(int size);

} // namespace veltrona
