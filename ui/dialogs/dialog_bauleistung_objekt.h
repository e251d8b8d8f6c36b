// The object dialog: name, stations and "Lage zur Achse" scheme of one object of a
// construction work, and whether measured values are recorded within it.
#pragma once

#include "core/records.h"

#include <QDialog>
#include <string>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace veltrona {

class CFieldFocus;
class IPrompt;

class CDialogBauleistungObjekt : public QDialog {
    Q_OBJECT
public:
    // object: the object to change, or nullptr for a new one. notation: the work's station
    // notation (profile numbers, plus or decimal). workScheme: the scheme text of the work.
    CDialogBauleistungObjekt(IPrompt& prompt, const QString& caption, const CBLObjekt* object, int notation,
                             const std::string& workScheme, QWidget* parent = nullptr);

    void accept() override;
    // The object as entered, after OK.
    const CBLObjekt& Object() const { return m_object; }

private:
    void BuildLayout();
    void OnMeasured(bool measured);
    bool OnStationLeft(QLineEdit* edit);
    bool OnSchemeLeft(const QString& previous);
    int MeasuredChoice() const;

    IPrompt& m_prompt;
    CBLObjekt m_object;
    int m_notation;
    std::string m_workScheme;
    CFieldFocus* m_focus = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_scheme = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QRadioButton* m_yes = nullptr;
    QRadioButton* m_no = nullptr;
    QButtonGroup* m_measured = nullptr;
};

} // namespace veltrona
