// Dialog 210 "Liste der Ebenen" (CImpIList): which level codes of levelling files mark which
// layer surface, the choice of the files and what they contain; and the levelling import
// that runs through it.
#pragma once

#include "core/records.h"
#include "exchange/d66_liste.h"
#include "ui/open_targets.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;

namespace veltrona {

class CDb;
class CVeltronaApp;

class CImpIList : public QDialog {
    Q_OBJECT
public:
    CImpIList(const CBauleistung& work, const std::string& lzaText, const LevelCodes& codes,
              QWidget* parent = nullptr);

    // The codes as edited; a layer the construction work lacks has code 0.
    LevelCodes Codes() const;
    // The elements of the files read by "&Daten auswählen", prepared.
    const d66Liste& List() const { return m_list; }
    // The change time of the last file read (seconds since 1970).
    std::int32_t FileTime() const { return m_fileTime; }

    // "&Daten auswählen": the file dialog, then the files' figures.
    void OnSelectData();
    // Reads the files as the file dialog would hand them over.
    void ReadFiles(const QStringList& paths);

private:
    void ShowFigures();

    CBauleistung m_work;
    d66Liste m_list;
    std::int32_t m_fileTime = 0;
    std::array<QLineEdit*, kD66Levels> m_codes{};
    std::array<std::array<QLineEdit*, kD66Points>, kD66Levels> m_statistics{};
    std::array<QLineEdit*, kD66Points> m_lage{};
    QLineEdit* m_schema = nullptr;
    QLineEdit* m_von = nullptr;
    QLineEdit* m_bis = nullptr;
};

// The level codes of the levelling import live for the program run; the command keeps them.
class CLevellingCommand {
public:
    // Shows dialog 210 for the construction work and imports what it read; true when a sheet
    // was stored. Nothing happens when the dialog is cancelled or read no element.
    bool Run(CDb& db, int workId, QWidget* parent);
    const LevelCodes& Codes() const { return m_codes; }

private:
    LevelCodes m_codes = kStartLevelCodes;
};

// "dialog:210:WORK" of --open: the dialog for that construction work with the start codes;
// further parts name levelling files to read, as "&Daten auswählen" would.
OpenedTarget OpenImpIListTarget(CVeltronaApp& app, const QStringList& arguments);

} // namespace veltrona
