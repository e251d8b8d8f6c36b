// The construction-work dialog's checks, storing and device-file import: the one place where
// the dialog writes.
#include "core/db.h"
#include "core/work_flags.h"
#include "edit/station_fields.h"
#include "edit/work_store.h"
#include "eval/konvert.h"
#include "exchange/mit_import.h"
#include "ui/dialogs/dialog_bauleistung.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/dialogs/field_focus.h"
#include "ui/dialogs/file_dialog_import_mit.h"
#include "ui/dialogs/list_objekte.h"
#include "ui/dialogs/text_limit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace veltrona {

namespace {} // namespace

WorkInput CDialogBauleistung::Input() const {
    WorkInput input;
    input.name = S(m_name->text());
    // The duplicate check runs only for a new work or for a name that differs from the last one
    // that passed, m_referenceName.
    input.nameNeedsCheck = m_isNew || input.name != m_referenceName;
    const int projectId = m_work.Baumassnahme_ID;
    // A new work has no ID yet, so -1 matches no stored work, and any same-named work of the
    // project counts as taken.
    const int ownId = m_isNew ? -1 : m_work.Bauleistung_ID;
    // The lambda captures this and queries the database only when CheckWorkInput calls it, so it
    // must not be kept beyond the dialog.
    input.nameTaken = [this, projectId, ownId](const std::string& name) {
        for (const CBauleistung& other :
             m_db.Select<CBauleistung>("Baumassnahme_ID", Value{std::int64_t{projectId}}))
            if (other.Bauleistung_ID != ownId && other.Name == name)
                return true;
        return false;
    };
    input.schemeId = SelectedId(m_scheme);
    input.start = S(m_start->text());
    input.end = S(m_end->text());
    input.ztvAsphaltId = m_work.ZTV_Asphalt_ID;
    input.ztvtId = m_work.ZTVT_ID;
    input.tpdId = m_work.TPD_ID;
    input.notation = Notation();
    // The stations of the work's stored measuring points go to the check; a new work has none to
    // load.
    if (!m_isNew)
        for (const CMesspunktSatz& point :
             m_db.Select<CMesspunktSatz>("Bauleistung_ID", Value{std::int64_t{m_work.Bauleistung_ID}}))
            input.pointStations.push_back(point.Station);
    input.objects = m_objects;
    input.materials = Materials();
    // The target texts follow the m_targets order DS, BS, TS1, TS2, FS.
    for (std::size_t i = 0; i < m_targets.size(); ++i)
        input.targets[i] = S(m_targets[i]->text());
    return input;
}

void CDialogBauleistung::FocusField(WorkField field) {
    switch (field) {
    case WorkField::Name:
        m_name->setFocus();
        break;
    case WorkField::Scheme:
        m_scheme->setFocus();
        break;
    case WorkField::Start:
        m_start->setFocus();
        break;
    case WorkField::TargetDS:
        m_targets[0]->setFocus();
        break;
    case WorkField::TargetBS:
        m_targets[1]->setFocus();
        break;
    case WorkField::TargetTS1:
        m_targets[2]->setFocus();
        break;
    case WorkField::TargetTS2:
        m_targets[3]->setFocus();
        break;
    case WorkField::TargetFS:
        m_targets[4]->setFocus();
        break;
    case WorkField::None:
        break;
    }
}

// Start, end and materials are taken from the check's parsed values, not read again from the
// fields.
void CDialogBauleistung::TakeInput(const WorkCheck& check, CBauleistung& work) const {
    work.Name = S(m_name->text());
    work.LZA_ID = static_cast<std::int16_t>(SelectedId(m_scheme));
    // currentIndex gives -1 when nothing is selected, and max turns that into 0.
    work.LZA_Typ = static_cast<std::int16_t>(std::max(0, m_arrangement->currentIndex()));
    work.SpAuswertung = std::max(0, m_special->currentIndex());
    work.Station_Anfang = check.start;
    work.Station_Ende = check.end;
    // The spacing is rewritten, read as a number and truncated, so a value read as 12.7 stores 12.
    work.Station_Abstand = static_cast<std::int16_t>(
        CKonvert::TruncToInt(ReadFieldNumber(RewriteSpacing(S(m_spacing->text())))));
    const LayerMaterials& m = check.materials;
    work.Deckschicht_ID = static_cast<std::int16_t>(m.ds);
    work.Binderschicht_ID = static_cast<std::int16_t>(m.bs);
    work.Tragschicht_ID = static_cast<std::int16_t>(m.ts1);
    work.Tragschicht2_ID = static_cast<std::int16_t>(m.ts2);
    work.Fundschicht_ID = static_cast<std::int16_t>(m.fs);
    // A layer without material has no target thickness.
    const auto target = [this](std::size_t i, int material) {
        return material > 0 ? static_cast<float>(ReadFieldNumber(RewriteThickness(S(m_targets[i]->text()))))
                            : 0.0f;
    };
    work.Soll_Deckschicht = target(0, m.ds);
    work.Soll_Abi1 = target(1, m.bs);
    work.Soll_Tragschicht = target(2, m.ts1);
    work.Soll_Tragschicht2 = target(3, m.ts2);
    work.Soll_Fundschicht = target(4, m.fs);
    work.RautiefeOK = m_roughnessGiven->isChecked();
    // The roughness is stored from its field even when its checkbox is off.
    work.Rautiefe = static_cast<float>(ReadFieldNumber(RewriteThickness(S(m_roughness->text()))));
    SetDescending(work, m_descending->isChecked());
    work.Bemerkungen = RemarkFromEdit(m_remarks->toPlainText());
}

bool CDialogBauleistung::ValidateAndStore() {
    if (!m_focus->LeaveFocused() || RefuseTooLongText(m_db.Prompt(), this))
        return false;
    const WorkInput input = Input();
    const WorkCheck check = CheckWorkInput(input);
    // The name passed its check: a later store in this dialog compares with it.
    if (check.Ok() || check.focus != WorkField::Name)
        m_referenceName = input.name;
    if (!check.Ok()) {
        FocusField(check.focus);
        return Warn(check.message);
    }
    // Work and objects are stored from copies. The members change only after StoreWork succeeds,
    // so a failed store leaves the dialog's state as before.
    CBauleistung work = m_work;
    TakeInput(check, work);
    std::vector<CBLObjekt> objects = m_objects;
    if (!ShowFailure(m_db.Prompt(), StoreWork(m_db, work, objects, m_isNew)))
        return false;
    m_work = work;
    m_objects = objects;
    // From now on a store in this dialog updates the work it added.
    m_isNew = false;
    // The stations and the object list are shown again from the stored values.
    ShowStations();
    FillObjects();
    return true;
}

void CDialogBauleistung::OnImportDeviceFile() {
    // The work is stored first because the import writes under its ID; for a new work, this store
    // gives it that ID.
    if (!ValidateAndStore())
        return;
    CFileDialogImportMIT dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const CMITImportResult imported =
        ImportDeviceFile(m_db, m_work.Bauleistung_ID, dialog.PreviewOfChosenFile());
    // Only a successful import is reported here, with one line per sheet, such as "1 Messzeile" or
    // "3 Messzeilen".
    if (imported.status == MITImportStatus::Imported) {
        std::string answer = "Messgerätedatei importiert:";
        for (const CMITSheetResult& sheet : imported.sheets)
            answer += "\nAufmaßblatt Nr. " + CKonvert::Int(sheet.number) + " (" + sheet.place + ") mit " +
                      CKonvert::Int(sheet.rows) + (sheet.rows == 1 ? " Messzeile" : " Messzeilen");
        m_db.Prompt().ShowMessage(answer, MsgIcon::Information);
    }
    // The import may have widened the stationing and added sheets.
    CBauleistung stored;
    // Only the stationing and the change time are taken back, so the other fields keep the
    // dialog's values.
    if (m_db.Get(m_work.Bauleistung_ID, stored)) {
        m_work.Station_Anfang = stored.Station_Anfang;
        m_work.Station_Ende = stored.Station_Ende;
        m_work.geaendert_am = stored.geaendert_am;
    }
    m_hasSheets = m_db.CountSheets(m_work.Bauleistung_ID) > 0;
    ShowStations();
}

} // namespace veltrona
