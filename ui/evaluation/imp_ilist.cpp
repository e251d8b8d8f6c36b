/*
 * Dialog 210 chooses d66 levelling files, shows what they hold, and sets which level code maps to
 * which level; CLevellingCommand then imports the result. The constructor lays out the work's
 * position schema and range, the figures of the selected data, and one row per level. Each row has
 * an editable two-digit code and a read-only count for each point slot. Choosing files clears
 * m_list, reads each file with the codes then typed, prepares the list once any file was read, and
 * refreshes every figure through ShowFigures. After OK, Run sets the finally edited codes on the
 * list and imports it. OpenImpIListTarget opens the dialog from arguments and can read files at
 * once.
 */
#include "ui/evaluation/imp_ilist.h"

#include "core/db.h"
#include "exchange/d66_import.h"
#include "ui/archive_dialogs.h"
#include "ui/main_frame.h"
#include "ui/qt_prompt.h"
#include "ui/veltrona_app.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrona {
namespace {

// control becomes the code edit's object name "c<control>"; label is the row's text, which may
// span two lines.
struct SLevelRow {
    int control;
    const char* label;
};
// In the order of the level codes.
constexpr SLevelRow kLevelRows[kD66Levels] = {
    {1254, "Unterkante Messung:\nFräsebene (20) od. Keilfräsebene (25)"},
    {1255, "Oberkante Tragschicht 1 (optional)"},
    {1256, "Oberkante Tragschicht 2"},
    {1257, "Oberkante Binderschicht"},
    {1258, "Oberkante Deckschicht"},
    {1259, "Zielhöhe (Excel-Export Deckenbuch)"},
    {1260, "Oberkante Bestand (Excel-Export)"},
    {1261, "Oberkante STS/FSS (Excel-Export)"},
};

// The field is read-only and takes no focus. Its width is chars average characters plus 12 pixels
// for the frame.
QLineEdit* ReadOnlyEdit(QWidget* parent, const QString& name, int chars) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * chars + 12);
    return edit;
}

// The integer station is divided by 1 000 000 before LevellingStationText formats it, so 2 345 000
// becomes 2.345.
QString StationText(std::int64_t mm, const CBauleistung& work) {
    return QString::fromStdString(LevellingStationText(static_cast<double>(mm) / 1e6, work));
}

} // namespace

CImpIList::CImpIList(const CBauleistung& work, const std::string& lzaText, const LevelCodes& codes,
                     QWidget* parent)
    : QDialog(parent), m_work(work) {
    setObjectName("dlg210");
    setWindowTitle(QString::fromUtf8("Liste der Ebenen"));

    // The construction work: its position schema and range.
    auto* workGrid = new QGridLayout;
    workGrid->addWidget(new QLabel(QString::fromUtf8("Schema \"Lage zur Achse\" :"), this), 0, 0);
    QLineEdit* lza = ReadOnlyEdit(this, "c1264", 28);
    lza->setText(QString::fromStdString(lzaText));
    workGrid->addWidget(lza, 0, 1, 1, 3);
    workGrid->addWidget(new QLabel(QString::fromUtf8("Bauleistung von km"), this), 1, 0);
    QLineEdit* start = ReadOnlyEdit(this, "c1208", 12);
    start->setText(QString::fromStdString(LevellingStationText(work.Station_Anfang, work)));
    workGrid->addWidget(start, 1, 1);
    workGrid->addWidget(new QLabel(QString::fromUtf8("bis km"), this), 1, 2);
    QLineEdit* end = ReadOnlyEdit(this, "c1207", 12);
    end->setText(QString::fromStdString(LevellingStationText(work.Station_Ende, work)));
    workGrid->addWidget(end, 1, 3);
    workGrid->setColumnStretch(4, 1);

    // The selected data.
    auto* dataBox = new QGroupBox(QString::fromUtf8("Ausgewählte Daten"), this);
    auto* dataGrid = new QGridLayout(dataBox);
    dataGrid->addWidget(new QLabel(QString::fromUtf8("Positionen:"), dataBox), 0, 0);
    m_schema = ReadOnlyEdit(dataBox, "c1032", 30);
    dataGrid->addWidget(m_schema, 0, 1, 1, 3);
    dataGrid->addWidget(new QLabel(QString::fromUtf8("Stationen von km"), dataBox), 1, 0);
    m_von = ReadOnlyEdit(dataBox, "c1209", 12);
    dataGrid->addWidget(m_von, 1, 1);
    dataGrid->addWidget(new QLabel(QString::fromUtf8("bis km"), dataBox), 1, 2);
    m_bis = ReadOnlyEdit(dataBox, "c1210", 12);
    dataGrid->addWidget(m_bis, 1, 3);
    dataGrid->setColumnStretch(4, 1);

    // One row per level: its label, its code and its counts per position.
    auto* levelBox = new QGroupBox(QString::fromUtf8("Ebenen und Statistik:"), this);
    auto* levelGrid = new QGridLayout(levelBox);
    levelGrid->addWidget(new QLabel(QString::fromUtf8("Ebene"), levelBox), 0, 0);
    levelGrid->addWidget(new QLabel(QString::fromUtf8("Code"), levelBox), 0, 1);
    for (int slot = 0; slot < kD66Points; ++slot)
        levelGrid->addWidget(new QLabel(QString("%1").arg(slot + 1), levelBox), 0, 2 + slot, Qt::AlignCenter);
    // The codes passed in are shown as LevelCodesForWork adjusts them for this work. Each level's
    // edit is enabled only where LevelCodesEditable allows it.
    const LevelCodes shown = LevelCodesForWork(work, codes);
    const auto editable = LevelCodesEditable(work);
    for (int level = 0; level < kD66Levels; ++level) {
        const auto l = static_cast<std::size_t>(level);
        auto* label = new QLabel(QString::fromUtf8(kLevelRows[l].label), levelBox);
        levelGrid->addWidget(label, 1 + level, 0);
        auto* code = new QLineEdit(QString::number(shown[l]), levelBox);
        code->setObjectName(QString("c%1").arg(kLevelRows[l].control));
        // The validator and the maximum length together allow 0 to 99 with at most two digits.
        code->setValidator(new QIntValidator(0, 99, code));
        code->setMaxLength(2);
        code->setFixedWidth(code->fontMetrics().averageCharWidth() * 4 + 12);
        // A disabled level still shows its code.
        code->setEnabled(editable[l]);
        label->setBuddy(code);
        levelGrid->addWidget(code, 1 + level, 1);
        m_codes[l] = code;
        for (int slot = 0; slot < kD66Points; ++slot) {
            // Each count cell is named "statistik_<level>_<slot>", both counted from 0.
            QLineEdit* cell = ReadOnlyEdit(levelBox, QString("statistik_%1_%2").arg(level).arg(slot), 6);
            m_statistics[l][static_cast<std::size_t>(slot)] = cell;
            levelGrid->addWidget(cell, 1 + level, 2 + slot);
        }
    }
    // The "Lage" label spans the label and code columns, so its cells line up under the count
    // columns.
    levelGrid->addWidget(new QLabel(QString::fromUtf8("Lage:"), levelBox), 1 + kD66Levels, 0, 1, 2,
                         Qt::AlignRight);
    for (int slot = 0; slot < kD66Points; ++slot) {
        QLineEdit* cell = ReadOnlyEdit(levelBox, QString("lage_%1").arg(slot), 6);
        m_lage[static_cast<std::size_t>(slot)] = cell;
        levelGrid->addWidget(cell, 1 + kD66Levels, 2 + slot);
    }

    auto* select = new QPushButton(QString::fromUtf8("&Daten auswählen"), this);
    select->setObjectName("c3");
    select->setAutoDefault(false);
    auto* import = new QPushButton(QString::fromUtf8("&Importieren"), this);
    import->setObjectName("c1");
    import->setAutoDefault(false);
    auto* cancel = new QPushButton(QString::fromUtf8("Abbrechen"), this);
    cancel->setObjectName("c2");
    cancel->setAutoDefault(false);
    connect(select, &QPushButton::clicked, this, &CImpIList::OnSelectData);
    // Importieren only accepts the dialog; the import itself runs in CLevellingCommand::Run after
    // exec returns.
    connect(import, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(select);
    buttons->addStretch(1);
    buttons->addWidget(import);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(workGrid);
    layout->addWidget(dataBox);
    layout->addWidget(levelBox);
    layout->addLayout(buttons);
}

LevelCodes CImpIList::Codes() const {
    // An empty code edit gives 0, because QString::toInt returns 0 when the text does not parse.
    // The result goes through LevelCodesForWork again, as in the constructor.
    LevelCodes codes{};
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = m_codes[i]->text().toInt();
    return LevelCodesForWork(m_work, codes);
}

void CImpIList::OnSelectData() {
    // Clearing before the file dialog opens means a cancel leaves an empty list, a file time of 0
    // and blank figures.
    m_list.Clear();
    m_fileTime = 0;
    ShowFigures();
    CFileDialogImport dialog(QString::fromUtf8("Nivellement importieren"), "Importdatei (*.d66)", "d66",
                             LevellingFileInfo, this);
    // Several files may be chosen; they are all read into one list.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ReadFiles(dialog.selectedFiles());
}

void CImpIList::ReadFiles(const QStringList& paths) {
    m_list.Clear();
    // The codes typed at read time are used to read the files. Run sets the codes once more after
    // OK.
    m_list.SetCodes(Codes());
    m_fileTime = 0;
    bool read = false;
    for (const QString& path : paths) {
        const std::string file = path.toStdString();
        std::string error;
        // A file that fails to read shows its own message, and the remaining files are still read.
        if (!m_list.AddFile(file, &error)) {
            CQtPrompt::MakeBox(error, MsgIcon::Warning, MsgButtons::Ok, this)->exec();
            continue;
        }
        // With several files, m_fileTime ends as the modification time of the last file read
        // successfully.
        m_fileTime = FileModificationTime(file);
        read = true;
    }
    // Prepare runs only when at least one file was read, so a selection that fails entirely leaves
    // the list cleared.
    if (read)
        m_list.Prepare();
    ShowFigures();
}

void CImpIList::ShowFigures() {
    // An empty list blanks the schema, the station range and the counts. The Lage cells are always
    // taken from the list's LageTexts.
    const bool any = !m_list.IsEmpty();
    m_schema->setText(any ? QString::fromStdString(m_list.PositionSchema()) : QString());
    m_von->setText(any ? StationText(m_list.MinStation(), m_work) : QString());
    m_bis->setText(any ? StationText(m_list.MaxStation(), m_work) : QString());
    const auto counts = m_list.Statistics();
    const auto lage = m_list.LageTexts();
    for (std::size_t level = 0; level < m_statistics.size(); ++level)
        for (std::size_t slot = 0; slot < m_statistics[level].size(); ++slot)
            m_statistics[level][slot]->setText(any ? QString::number(counts[level][slot]) : QString());
    for (std::size_t slot = 0; slot < m_lage.size(); ++slot)
        m_lage[slot]->setText(QString::fromStdString(lage[slot]));
}

bool CLevellingCommand::Run(CDb& db, int workId, QWidget* parent) {
    CBauleistung work;
    // An unknown work id returns false without opening the dialog.
    if (!db.Get(workId, work))
        return false;
    CImpIList dialog(work, db.GetLZAText(work.LZA_ID), m_codes, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The command keeps the edited codes, so the next Run opens with them.
    m_codes = dialog.Codes();
    // An empty list imports nothing, but the import still names the lines that were no reading.
    // The codes as finally edited decide the layers, also for data read before the last edit.
    d66Liste list = dialog.List();
    list.SetCodes(m_codes);
    CWaitCursor wait(db.Prompt());
    // Returns true only when the import reports Imported. A cancel, an unknown work or any other
    // status gives false.
    return ImportLevelling(db, workId, list, dialog.FileTime()).status == LevellingImportStatus::Imported;
}

OpenedTarget OpenImpIListTarget(CVeltronaApp& app, const QStringList& arguments) {
    int workId = -1;
    CBauleistung work;
    // The first argument must parse as an id and name an existing work; otherwise the usage text
    // is returned.
    if (!ParseTargetId(arguments, 0, workId) || !app.Db().Get(workId, work))
        return OpenedTarget::Failure(
            QString::fromUtf8("\"dialog:210\" erwartet die Nummer einer Bauleistung."));
    // This dialog starts from kStartLevelCodes, not from a command's stored codes. It is created
    // on the heap with the frame as parent and returned as the opened window.
    auto* dialog = new CImpIList(work, app.Db().GetLZAText(work.LZA_ID), kStartLevelCodes, &app.Frame());
    if (arguments.size() > 1)
        dialog->ReadFiles(arguments.mid(1));
    return OpenedTarget::Window(dialog);
}

} // namespace veltrona
