// Dialog 148: place and date of the evaluation printout.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class QDateEdit;
class QLineEdit;

namespace veltrona {

class CDb;

class CDialogAuswertung : public QDialog {
    Q_OBJECT
public:
    // date: seconds since 1970, 0 when not set (the picker then shows today).
    CDialogAuswertung(CDb& db, const std::string& place, std::int32_t date, QWidget* parent = nullptr);

    std::string Place() const;
    std::int32_t Date() const;

public slots:
    // A place too long for the printed line is refused.
    void accept() override;

private:
    CDb& m_db;
    QLineEdit* m_place = nullptr;
    QDateEdit* m_date = nullptr;
};

} // namespace veltrona
