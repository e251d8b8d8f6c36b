/*
 * Pages through a value list held as an editable draft, commits what is typed into the shown
 * entry, and writes the draft to the database only when OK succeeds. m_index is the one cursor:
 * below Count() it names a draft entry, and equal to Count() it means the blank form of a new
 * entry. Every action first calls Commit, which turns the field texts into draft edits or refuses
 * them; paging, Neu and OK then also validate the entry before leaving it. Show and UpdateStates
 * redraw fields, usage lines and button states from the draft after each move.
 */
#include "ui/valuelists/value_list_dialog.h"

#include "core/db.h"
#include "ui/valuelists/value_list_layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace veltrona {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QPushButton* MakeButton(const QString& text, int control, QWidget* parent, const QString& tip = {}) {
    auto* button = new QPushButton(text, parent);
    // Named c<control> like the edit fields, so buttons and fields follow one naming scheme.
    button->setObjectName(QStringLiteral("c%1").arg(control));
    // Without auto-default a focused button does not take Enter; OK, made default in BuildButtons,
    // does.
    button->setAutoDefault(false);
    // A click leaves the focus in the edit field: the buttons commit what they need
    // themselves, and "Abbrechen" must not check a text it throws away.
    button->setFocusPolicy(Qt::TabFocus);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

} // namespace

CValueListDialog::CValueListDialog(CDb& db, int dialog, QWidget* parent)
    : QDialog(parent), m_db(db), m_draft(MakeValueListDraft(db, dialog)), m_spec(m_draft->Spec()) {
    setObjectName(QStringLiteral("dlg%1").arg(dialog));
    setWindowTitle(QString::fromUtf8(m_spec.caption));
    // Dialog 195 lays its fields out as a grid, and every other list uses one labelled row per
    // field. Both fill m_edits in field order, which FieldTexts and UpdateStates index alongside
    // m_spec.fields.
    QWidget* fields = dialog == 195 ? BuildZTVAGrid(m_spec, m_edits) : BuildValueListFields(m_spec, m_edits);
    for (QLineEdit* edit : m_edits) {
        connect(edit, &QLineEdit::editingFinished, this, [this] { Commit(Refusal::Noted); });
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            // Typing into the field marked red removes the refusal note; typing elsewhere leaves
            // it.
            if (edit == m_noted)
                ClearNote();
        });
    }
    BuildButtons(fields);

    // Loads only after the fields exist, since Show fills them from the draft.
    m_draft->Load();
    // The first entry, not the row that stands for "none"; without entries a new one.
    m_index = m_draft->FirstShownEntry();
    // When FirstShownEntry gives Count(), an immediateNew list appends an entry at once; other
    // lists stay on the blank form at index Count().
    if (m_index == m_draft->Count() && m_spec.immediateNew)
        m_index = m_draft->AppendNew();
    Show();
}

CValueListDialog::~CValueListDialog() {
    // Closing the window takes the focus from a field once more, after the list is gone.
    m_closing = true;
    for (QLineEdit* edit : m_edits)
        disconnect(edit, nullptr, this, nullptr);
}

void CValueListDialog::BuildButtons(QWidget* fields) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    // The two usage lines exist only when the spec shows usage; UpdateStates tests m_info1 before
    // writing to them.
    if (m_spec.showsUsage) {
        m_info1 = new QLabel(this);
        m_info1->setObjectName("c1255");
        m_info2 = new QLabel(this);
        m_info2->setObjectName("c1256");
        m_info2->setWordWrap(true);
        layout->addWidget(m_info1);
        layout->addWidget(m_info2);
    }
    m_note = new QLabel(this);
    m_note->setObjectName("refusalNote");
    m_note->setWordWrap(true);
    m_note->setStyleSheet("color: #c00000");
    m_note->hide();
    layout->addWidget(m_note);
    auto* paging = new QHBoxLayout;
    m_first = MakeButton("|<", 1009, this, "Erster Eintrag");
    m_previous = MakeButton("<", 1010, this, "Vorheriger Eintrag");
    m_next = MakeButton(">", 1012, this, "Nächster Eintrag");
    m_last = MakeButton(">|", 1011, this, "Letzter Eintrag");
    m_new = MakeButton("&Neu", 1008, this);
    m_delete = MakeButton("&Löschen", 1007, this);
    for (QPushButton* button : {m_first, m_previous, m_next, m_last}) {
        button->setFixedWidth(40);
        paging->addWidget(button);
    }
    paging->addSpacing(16);
    paging->addWidget(m_new);
    paging->addWidget(m_delete);
    paging->addStretch();
    auto* ok = MakeButton("OK", 1, this);
    ok->setDefault(true);
    auto* cancel = MakeButton("Abbrechen", 2, this);
    paging->addWidget(ok);
    paging->addWidget(cancel);
    layout->addLayout(paging);

    connect(m_first, &QPushButton::clicked, this, [this] { MoveTo(0); });
    // From the blank form at index Count(), previous targets the last stored entry. MoveTo clamps
    // every target into the list.
    connect(m_previous, &QPushButton::clicked, this, [this] { MoveTo(m_index - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { MoveTo(m_index + 1); });
    // Count() - 1 is -1 on an empty list; MoveTo clamps it to 0.
    connect(m_last, &QPushButton::clicked, this, [this] { MoveTo(m_draft->Count() - 1); });
    connect(m_new, &QPushButton::clicked, this, &CValueListDialog::OnNew);
    connect(m_delete, &QPushButton::clicked, this, &CValueListDialog::OnDelete);
    connect(ok, &QPushButton::clicked, this, &CValueListDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CValueListDialog::reject);
}

std::vector<std::string> CValueListDialog::FieldTexts() const {
    std::vector<std::string> texts;
    for (const QLineEdit* edit : m_edits)
        texts.push_back(edit->text().toStdString());
    return texts;
}

void CValueListDialog::SetFieldTexts(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < m_edits.size() && i < texts.size(); ++i)
        m_edits[i]->setText(Q(texts[i]));
}

void CValueListDialog::Show() {
    ClearNote();
    const bool existing = m_index < m_draft->Count();
    SetFieldTexts(existing ? m_draft->Texts(m_index) : m_draft->NewEntryTexts());
    UpdateStates();
}

bool CValueListDialog::ShowEntryWithId(int id) {
    // Linear search by ID; m_index changes only when a match is found.
    for (int entry = 0; entry < m_draft->Count(); ++entry)
        if (m_draft->Id(entry) == id) {
            m_index = entry;
            Show();
            return true;
        }
    return false;
}

void CValueListDialog::StartNewEntry() {
    // Nothing is typed yet, so there is nothing to commit or check; an empty list already
    // stands on a new entry.
    if (m_index < m_draft->Count() && !m_draft->AddedHere(m_index)) {
        m_index = m_spec.immediateNew ? m_draft->AppendNew() : m_draft->Count();
        Show();
    }
    // fields.front() requires every spec to have at least one field.
    FocusControl(m_spec.fields.front().control);
}

int CValueListDialog::ShownId() const {
    return m_index < m_draft->Count() ? m_draft->Id(m_index) : -1;
}

void CValueListDialog::UpdateStates() {
    const int count = m_draft->Count();
    const bool existing = m_index < count;
    // With 3 entries, index 0 disables first and previous, and index 2 disables next and last. The
    // blank form at index 3 disables next and last but enables first and previous.
    m_first->setEnabled(m_index > 0);
    m_previous->setEnabled(m_index > 0);
    m_next->setEnabled(m_index < count - 1);
    m_last->setEnabled(m_index < count - 1);
    // Usage is only asked for a stored entry of a list that shows usage; otherwise it keeps its
    // default.
    const bool locked = existing && m_draft->Locked(m_index);
    SValueListUsage usage;
    if (m_spec.showsUsage && existing)
        usage = m_draft->Usage(m_index);
    if (m_info1) {
        m_info1->setText(Q(usage.line1));
        m_info2->setText(Q(usage.line2));
    }
    for (size_t i = 0; i < m_edits.size(); ++i) {
        const int control = m_spec.fields[i].control;
        // A lock disables every field, while use disables only the controls listed in
        // lockedWhenInUse.
        const bool lockedByUse =
            usage.InUse() && std::find(m_spec.lockedWhenInUse.begin(), m_spec.lockedWhenInUse.end(),
                                       control) != m_spec.lockedWhenInUse.end();
        m_edits[i]->setEnabled(!locked && !lockedByUse);
    }
    // Deleting needs a stored entry that is neither locked nor in use.
    m_delete->setEnabled(existing && !locked && !usage.InUse());
}

void CValueListDialog::FocusControl(int control) {
    for (size_t i = 0; i < m_edits.size(); ++i)
        if (m_spec.fields[i].control == control) {
            m_edits[i]->setFocus();
            m_edits[i]->selectAll();
        }
}

void CValueListDialog::Refuse(const std::string& message, int control, Refusal refusal) {
    ClearNote();
    // m_noted stays null when no field has this control; then only the note is shown.
    for (size_t i = 0; i < m_edits.size(); ++i)
        if (m_spec.fields[i].control == control)
            m_noted = m_edits[i];
    m_note->setText(Q(message).trimmed());
    m_note->show();
    if (m_noted) {
        QPalette palette = m_noted->palette();
        palette.setColor(QPalette::Text, QColor(192, 0, 0));
        m_noted->setPalette(palette);
    }
    // Only a loud refusal raises the message box and moves the focus to the field concerned.
    if (refusal == Refusal::Shown) {
        m_db.Prompt().ShowMessage(message, MsgIcon::Warning);
        FocusControl(control);
    }
}

void CValueListDialog::ClearNote() {
    if (m_noted)
        m_noted->setPalette(QPalette());
    m_noted = nullptr;
    m_note->clear();
    m_note->hide();
}

bool CValueListDialog::Commit(Refusal refusal) {
    // A reentry caused by a focus change around the message box, or a commit while the window
    // closes, counts as success, so it neither repeats nor blocks.
    if (m_committing || m_closing)
        return true;
    m_committing = true;
    // Clears m_committing on every return path below.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_committing};

    const std::vector<std::string> texts = FieldTexts();
    int field = 0;
    if (m_index >= m_draft->Count()) {
        // On the blank form, texts the draft does not count as filled leave nothing to commit.
        if (!m_draft->NewEntryFilled(texts))
            return true; // an empty new entry adds nothing
        // Check names the failing field in field, an index into m_spec.fields, which gives the
        // control to mark.
        if (EditResult checked = m_draft->Check(texts, field); !checked.Ok()) {
            Refuse(checked.message, m_spec.fields[field].control, refusal);
            return false;
        }
        // Only checked texts make a new entry, so a refused new entry never enters the draft.
        m_index = m_draft->AppendNew();
        static_cast<void>(m_draft->SetTexts(m_index, texts, field)); // Check above accepted the texts
    } else if (texts != m_draft->Texts(m_index)) {
        if (EditResult set = m_draft->SetTexts(m_index, texts, field); !set.Ok()) {
            Refuse(set.message, m_spec.fields[field].control, refusal);
            // For lists with usageOnChange, a loud refusal whose message contains VERÄNDERT puts
            // the stored texts back into the fields.
            if (refusal == Refusal::Shown && m_spec.usageOnChange &&
                set.message.find("VERÄNDERT") != std::string::npos)
                SetFieldTexts(m_draft->Texts(m_index)); // the old text comes back
            return false;
        }
    } else {
        ClearNote();
        return true;
    }
    // Redraws from the draft after a change, together with the usage and button states the change
    // may affect.
    SetFieldTexts(m_draft->Texts(m_index));
    UpdateStates();
    ClearNote();
    return true;
}

bool CValueListDialog::ValidateCurrent() {
    int focus = 0;
    // Validate reports the control to focus, not a field index, so it goes straight to Refuse.
    if (EditResult valid = m_draft->Validate(m_index, focus); !valid.Ok()) {
        Refuse(valid.message, focus, Refusal::Shown);
        return false;
    }
    return true;
}

bool CValueListDialog::UntouchedNew(int entry) const {
    // True only for an appended entry of an immediateNew list whose texts still equal the
    // new-entry defaults.
    return m_spec.immediateNew && entry < m_draft->Count() && m_draft->AddedHere(entry) &&
           m_draft->Texts(entry) == m_draft->NewEntryTexts();
}

void CValueListDialog::MoveTo(int target) {
    if (!Commit())
        return;
    if (UntouchedNew(m_index)) {
        // Nobody typed into it: it adds nothing, and is no duplicate of the blank row.
        m_draft->Remove(m_index);
        // Removal shifts later entries down. For example, moving from index 3 to target 4 makes
        // the target 3, which is the entry that followed.
        if (target > m_index)
            --target;
    } else if (!ValidateCurrent()) {
        return;
    }
    // Clamped into 0 to Count()-1. On an empty list, 0 equals Count(), so the blank form shows.
    m_index = std::clamp(target, 0, std::max(0, m_draft->Count() - 1));
    Show();
}

void CValueListDialog::OnNew() {
    if (!Commit())
        return;
    // Neu on an untouched new entry only refocuses it, so repeated clicks add no second blank
    // entry.
    if (UntouchedNew(m_index)) {
        FocusControl(m_spec.fields.front().control);
        return;
    }
    if (!ValidateCurrent())
        return;
    // immediateNew lists append the entry at once; other lists show the blank form at index
    // Count().
    m_index = m_spec.immediateNew ? m_draft->AppendNew() : m_draft->Count();
    Show();
    FocusControl(m_spec.fields.front().control);
}

void CValueListDialog::OnDelete() {
    if (m_index >= m_draft->Count())
        return;
    const auto refuseIfUsed = [this] {
        if (const SValueListUsage usage = m_draft->Usage(m_index); usage.InUse()) {
            m_db.Prompt().ShowMessage(usage.refusal, MsgIcon::Warning);
            return true;
        }
        return false;
    };
    // Lists with immediateNew refuse an entry in use before asking; the others ask first and check
    // use afterwards.
    if (m_spec.immediateNew && refuseIfUsed())
        return;
    // Any answer but Yes, including Cancel, keeps the entry.
    if (m_db.Prompt().AskDestructive("Wollen Sie den Datensatz wirklich löschen?\n",
                                     MsgButtons::YesNoCancel) != MsgAnswer::Yes)
        return;
    if (!m_spec.immediateNew && refuseIfUsed())
        return;
    m_draft->Remove(m_index);
    const int count = m_draft->Count();
    // After the last entry goes, an immediateNew list gets a fresh appended entry and the others
    // show the blank form. Otherwise the index stays or moves back: deleting index 2 of 3 shows
    // index 1.
    if (count == 0)
        m_index = m_spec.immediateNew ? m_draft->AppendNew() : 0;
    else
        m_index = std::min(m_index, count - 1);
    Show();
}

void CValueListDialog::DropBlankNewEntries() {
    // An entry that "Neu" made and nobody filled would block OK with the empty-field
    // warning; it is simply left out.
    for (int entry = m_draft->Count() - 1; entry >= 0; --entry) {
        const std::vector<std::string> texts = m_draft->Texts(entry);
        const bool blank =
            std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); });
        // Removes added entries whose texts are all empty, and untouched immediateNew entries.
        if ((blank && m_draft->AddedHere(entry)) || UntouchedNew(entry)) {
            m_draft->Remove(entry);
            // Keeps m_index on the same entry. If the shown entry itself goes, the final min
            // brings the index back into range.
            if (m_index > entry)
                --m_index;
        }
    }
    m_index = std::min(m_index, m_draft->Count());
}

void CValueListDialog::reject() {
    m_closing = true; // hiding the window ends the editing of a field without committing it
    QDialog::reject();
}

void CValueListDialog::accept() {
    if (!Commit())
        return;
    // Dropping blank entries before validation keeps them from stopping OK.
    if (m_spec.immediateNew)
        DropBlankNewEntries();
    if (!ValidateCurrent())
        return;
    CWaitCursor wait(m_db.Prompt());
    // A failed store keeps the dialog open with the draft unchanged and redraws the shown entry.
    if (EditResult stored = m_draft->Store(); !stored.Ok()) {
        m_db.Prompt().ShowMessage(stored.message, MsgIcon::Error);
        Show();
        return;
    }
    // Set before accept hides the window, whose focus loss would otherwise commit again.
    m_closing = true;
    QDialog::accept();
}

} // namespace veltrona
